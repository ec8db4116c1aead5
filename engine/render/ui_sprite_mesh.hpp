#pragma once
// The triangles of a UI sprite or picture: a convex piece of the widget's rectangle (all of it,
// the part a bar fill shows, or one wedge of a clock fill) cut along the 9-slice lines, each cell
// showing its part of the art, mapped to frame pixels.
//
// Shapes are given in the widget's own space (canvas pixels, y up, pivot at the origin); the map
// to native pixels of the art is piecewise linear per axis, so 9-slicing, flips and a picture's
// uv rectangle are all the same thing: where the slice lines are and what they show.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/render/atlas.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/geometry.hpp"
#include "engine/ui/ui_sprite.hpp"

namespace engine {

// One axis of the own-space → native-pixel map: four slice lines in own space, ascending, and
// the native coordinate each shows (descending where the art runs the other way: y, which runs
// down in the art and up in the widget, and any flipped axis). Cells of zero width are skipped.
struct SliceAxis {
    std::array<float, 4> local{};
    std::array<float, 4> native{};
    // Native coordinate at `position` inside cell `cell` (0..2).
    float native_at(int cell, float position) const;
};

struct ArtMap {
    SliceAxis x, y;
};

// A sprite over `rect` (own space): 9-sliced by `borders` (native pixels, shown at one canvas
// pixel each and shrunk together when the rectangle is smaller than two of them), mirrored by
// the flips. All-zero borders stretch the whole art.
ArtMap sprite_art_map(const Rect& rect, Vec2 native_size, const SliceBorders& borders, bool flip_horizontal,
                      bool flip_vertical);
// A picture over `rect`: the `uv` part of the art (0..1, origin top-left, y down) stretched.
ArtMap picture_art_map(const Rect& rect, Vec2 native_size, const Rect& uv);

// The pieces of a clock fill: triangles from the centre of `rect`, from `start_degrees`
// (counter-clockwise from +x, y up) through `sweep_degrees` (negative: clockwise), their outer
// edges on the rectangle's border. Three points a triangle, in order.
std::vector<Vec2> radial_fill_triangles(const Rect& rect, float start_degrees, float sweep_degrees);

// The part of a convex polygon inside an axis-aligned box (Sutherland–Hodgman).
std::vector<Vec2> clip_convex(std::span<const Vec2> polygon, const Rect& box);

// Puts triangles into a draw list.
class UiMeshWriter {
public:
    // `art` null draws flat colour. `snap` rounds frame positions to whole pixels (upright
    // widgets: sharp art, no seams between cells).
    UiMeshWriter(DrawList& list, const Affine2& pixels_from_local, const AtlasSprite* art, const ArtMap& map,
                 Rgba8 colour, bool snap);

    // A convex polygon in own space, cut along the slice lines.
    void polygon(std::span<const Vec2> convex);
    void rect(const Rect& local);
    // Consecutive triples of points, each a triangle.
    void triangles(std::span<const Vec2> points);
    std::size_t triangles_written() const { return triangles_; }

private:
    void emit_cell(std::span<const Vec2> piece, int cell_x, int cell_y);

    DrawList& list_;
    Affine2 pixels_from_local_;
    const AtlasSprite* art_;
    ArtMap map_;
    Rgba8 colour_;
    bool snap_;
    std::size_t triangles_ = 0;
};

}  // namespace engine
