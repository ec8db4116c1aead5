#pragma once
// Outlines of the drawable shapes as point loops, and the meshes made from them. All of it is
// plain geometry, in whatever units the caller uses (world units or pixels).

#include <array>
#include <span>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

enum class ShapeKind { Circle, Capsule, RoundedBox, Polygon, Line };

// One shape in its local frame. Which fields count depends on the kind:
//   Circle: centre, radius.  Capsule: a, b, radius.  RoundedBox: centre, half_size, radius
//   (corner).  Polygon: points (a simple polygon, either winding).  Line: a, b, width.
struct ShapeGeometry {
    ShapeKind kind = ShapeKind::Circle;
    Vec2 centre{};
    Vec2 a{}, b{};
    Vec2 half_size{0.5f, 0.5f};
    float radius = 0.5f;
    float width = 0.1f;
    std::vector<Vec2> points;

    // The loop round the shape grown by `grow` (negative: shrunk, stopping at nothing),
    // with curves cut into segments small enough for `units_per_pixel`. Loops of the same shape
    // at different growths have the same number of points, point for point.
    std::vector<Vec2> contour(float grow, float units_per_pixel) const;
    bool convex() const { return kind != ShapeKind::Polygon || is_convex(points); }
    // Radius of a circle round the local origin that holds the shape.
    float bounding_radius() const;

    static bool is_convex(std::span<const Vec2> loop);
};

namespace geometry {

// Points along an arc, both ends included (segments + 1 points).
void append_arc(std::vector<Vec2>& out, Vec2 centre, float radius, float start_degrees, float sweep_degrees,
                int segments);
// Segments for a quarter circle of this radius in pixels: short enough that the edge looks round.
int quarter_segments(float radius_pixels);
// Positive when the loop turns anticlockwise in a y-up frame.
float signed_area(std::span<const Vec2> loop);
// The loop moved `distance` outwards (negative: inwards) along its corner bisectors; sharp
// corners are cut at 4x the distance.
std::vector<Vec2> offset_loop(std::span<const Vec2> loop, float distance);
// Triangles (indices into `loop`) covering a simple polygon of either winding (ear clipping).
std::vector<std::array<int, 3>> triangulate(std::span<const Vec2> loop);

// Meshes into a draw list, untextured. Points are frame pixels.
void fill(DrawList& list, std::span<const Vec2> loop, Rgba8 colour, bool convex);
// The band between two loops of equal length, each colour on its own edge (an outline, or a
// soft edge when the outer colour is transparent).
void fill_band(DrawList& list, std::span<const Vec2> inner, std::span<const Vec2> outer, Rgba8 inner_colour,
               Rgba8 outer_colour);

}  // namespace geometry
}  // namespace engine
