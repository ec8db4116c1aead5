/*
 * Holds one shape in the object's local units and has the canvas draw it with a fill and an
 * outline. Each shape setter here replaces the geometry whole, and drawing, culling and the look
 * hash all read that geometry and the one style.
 */
#include "engine/render/shape_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/look_hash.hpp"

namespace engine {

// Starting from a blank geometry clears what an earlier kind left behind; look_key hashes fields
// of every kind, so leftovers would give equal circles different keys.
void ShapeRenderer::set_circle(float radius, Vec2 centre) {
    geometry_ = {};
    geometry_.kind = ShapeKind::Circle;
    geometry_.radius = radius;
    geometry_.centre = centre;
}

void ShapeRenderer::set_capsule(Vec2 a, Vec2 b, float radius) {
    geometry_ = {};
    geometry_.kind = ShapeKind::Capsule;
    geometry_.a = a;
    geometry_.b = b;
    geometry_.radius = radius;
}

void ShapeRenderer::set_rounded_box(Vec2 size, float corner, Vec2 centre) {
    geometry_ = {};
    geometry_.kind = ShapeKind::RoundedBox;
    // A negative size gives the same box as a positive one: {-4, 2} is kept as half sizes {2, 1}.
    geometry_.half_size = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    geometry_.radius = corner;
    geometry_.centre = centre;
}

void ShapeRenderer::set_polygon(std::vector<Vec2> points) {
    geometry_ = {};
    geometry_.kind = ShapeKind::Polygon;
    geometry_.points = std::move(points);
}

void ShapeRenderer::set_line(Vec2 a, Vec2 b, float width) {
    geometry_ = {};
    geometry_.kind = ShapeKind::Line;
    geometry_.a = a;
    geometry_.b = b;
    geometry_.width = width;
}

void ShapeRenderer::draw(RenderContext& ctx) {
    ctx.canvas.set_transform(ctx.frame_from_world * world_from_local());
    ctx.canvas.shape(geometry_, style_);
}

float ShapeRenderer::cull_radius() const {
    const Vec3 scale = transform().lossy_scale();
    // The outline straddles the edge, so adding its full width leaves some margin. Radius 0.5
    // round the origin, outline 0.05 and scale {-2, 1} give 0.55 * 2 = 1.1.
    return (geometry_.bounding_radius() + style_.outline_width) * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

std::optional<std::uint64_t> ShapeRenderer::look_key() const {
    const ShapeGeometry& g = geometry_;
    LookHash hash;
    // A new field that affects the picture must be hashed too, or a cached layer would go on
    // showing the old one.
    hash.add(static_cast<int>(g.kind)).add(g.centre).add(g.a).add(g.b).add(g.half_size).add(g.radius).add(g.width);
    hash.add(std::span<const Vec2>(g.points));
    hash.add(style_.fill).add(style_.outline).add(style_.outline_width);
    return hash.value();
}

}  // namespace engine
