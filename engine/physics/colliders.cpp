/*
 * Each shape here answers three questions for the Collider base. build() hands the geometry to the
 * ShapeBuilder, signature() flattens the numbers that define it into floats so that a change can
 * be noticed, and local_extent() gives its size in the plane. A number that build() reads has to
 * appear in signature() too, or an edit to it would go unseen.
 */
#include "engine/physics/colliders.hpp"

#include <algorithm>

#include "engine/physics/internal/shape_builder.hpp"

namespace engine {
namespace {

// z is left out because the shapes are built from center.xy() and size.xy(); a change in z alone
// leaves the signature as it was.
void push(std::vector<float>& out, Vec3 v) {
    out.push_back(v.x);
    out.push_back(v.y);
}

void push(std::vector<float>& out, const std::vector<Vec2>& points) {
    out.push_back(static_cast<float>(points.size()));
    for (Vec2 p : points) {
        out.push_back(p.x);
        out.push_back(p.y);
    }
}

Vec2 extent_of(const std::vector<Vec2>& points) {
    // With no points the extent is zero, and front() is not reached. Points (-1, 0) and (3, 2)
    // give (4, 2).
    if (points.empty()) return {};
    Vec2 low = points.front(), high = points.front();
    for (Vec2 p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return high - low;
}

}  // namespace

void BoxCollider::build(physics_internal::ShapeBuilder& shapes) const { shapes.box(center.xy(), size.xy()); }

void BoxCollider::signature(std::vector<float>& out) const {
    push(out, size);
    push(out, center);
}

void CircleCollider::build(physics_internal::ShapeBuilder& shapes) const { shapes.circle(center.xy(), radius); }

void CircleCollider::signature(std::vector<float>& out) const {
    out.push_back(radius);
    push(out, center);
}

// A bar with two round ends: the ends' discs overlap the bar by half each, so each counts half
// towards the mass, which leaves the area of the true capsule.
void CapsuleCollider::build(physics_internal::ShapeBuilder& shapes) const {
    // With height 2 and radius 0.5 this is 0.5: a bar 1 long with discs centred 0.5 either side of
    // the middle, 2 from tip to tip. At height 1 or less no bar is left, so a single disc stands
    // in.
    const float half_bar = height * 0.5f - radius;
    if (direction == 2 || half_bar <= 0.0f) {
        shapes.circle(center.xy(), radius);
        return;
    }
    const Vec2 axis = direction == 0 ? Vec2{1, 0} : Vec2{0, 1};
    const Vec2 c = center.xy();
    const Vec2 bar_size = direction == 0 ? Vec2{2 * half_bar, 2 * radius} : Vec2{2 * radius, 2 * half_bar};
    shapes.box(c, bar_size);
    shapes.circle(c + axis * half_bar, radius, 0.5f);
    shapes.circle(c - axis * half_bar, radius, 0.5f);
}

void CapsuleCollider::signature(std::vector<float>& out) const {
    out.push_back(radius);
    out.push_back(height);
    out.push_back(static_cast<float>(direction));
    push(out, center);
}

Vec2 CapsuleCollider::local_extent() const {
    // Never shorter than the diameter, to agree with the disc build() falls back to.
    const float length = std::max(height, 2 * radius);
    if (direction == 2) return {2 * radius, 2 * radius};
    return direction == 0 ? Vec2{length, 2 * radius} : Vec2{2 * radius, length};
}

void PolygonCollider::build(physics_internal::ShapeBuilder& shapes) const { shapes.polygon(points, center.xy()); }

void PolygonCollider::signature(std::vector<float>& out) const {
    push(out, points);
    push(out, center);
}

Vec2 PolygonCollider::local_extent() const { return extent_of(points); }

void EdgeCollider::build(physics_internal::ShapeBuilder& shapes) const { shapes.chain(points, center.xy(), loop); }

void EdgeCollider::signature(std::vector<float>& out) const {
    push(out, points);
    out.push_back(loop ? 1.0f : 0.0f);
    push(out, center);
}

Vec2 EdgeCollider::local_extent() const { return extent_of(points); }

}  // namespace engine
