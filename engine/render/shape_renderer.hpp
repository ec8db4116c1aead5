#pragma once
// Draws a shape built from geometry (no art): circle, capsule, rounded box, polygon or line,
// with a fill colour and a bold outline. The ragdoll's limbs and simple props use it. Shape
// coordinates are the object's local world units.

#include <utility>
#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/render/shape_geometry.hpp"

namespace engine {

class ShapeRenderer : public Renderer {
public:
    void set_circle(float radius, Vec2 centre = {});
    void set_capsule(Vec2 a, Vec2 b, float radius);
    // A box of `size` (full width and height) centred on `centre`, corners rounded by `corner`.
    void set_rounded_box(Vec2 size, float corner, Vec2 centre = {});
    // A simple polygon, either winding; concave is fine.
    void set_polygon(std::vector<Vec2> points);
    void set_line(Vec2 a, Vec2 b, float width);
    // Any shape at once (templates build it value by value).
    void set_geometry(ShapeGeometry geometry) { geometry_ = std::move(geometry); }
    const ShapeGeometry& geometry() const { return geometry_; }

    void set_fill(Color colour) { style_.fill = colour; }
    // Width in world units, centred on the shape's edge; 0 for none.
    void set_outline(Color colour, float width) {
        style_.outline = colour;
        style_.outline_width = width;
    }
    const ShapeStyle& style() const { return style_; }

    void draw(RenderContext& ctx) override;
    DrawKind draw_kind() const override { return DrawKind::Shapes; }
    std::optional<std::uint64_t> look_key() const override;
    float cull_radius() const override;

private:
    ShapeGeometry geometry_;
    ShapeStyle style_{{1, 1, 1, 1}, {0.165f, 0.133f, 0.22f, 1}, 0.05f};
};

}  // namespace engine
