#pragma once
// The collider shapes. Sizes are in the object's local units (the object's scale applies);
// `center` offsets the shape from the object's origin, local units. z is ignored.

#include <vector>

#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};  // full width and height; z is ignored (see Collider::depth)
    Vec3 center{};

protected:
    void build(physics_internal::ShapeBuilder& shapes) const override;
    void signature(std::vector<float>& out) const override;
    Vec2 local_extent() const override { return {size.x, size.y}; }
};

// A disc; the game's rules call it a sphere.
class CircleCollider : public Collider {
public:
    float radius = 0.5f;
    Vec3 center{};

protected:
    void build(physics_internal::ShapeBuilder& shapes) const override;
    void signature(std::vector<float>& out) const override;
    Vec2 local_extent() const override { return {2 * radius, 2 * radius}; }
};
using SphereCollider = CircleCollider;

// A rounded bar along x or y: `height` is its full length, ends included. Along z (direction 2)
// it is seen end on, as a disc. Scale it uniformly: the ends take the larger scale.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0: along x, 1: along y, 2: along z
    Vec3 center{};

protected:
    void build(physics_internal::ShapeBuilder& shapes) const override;
    void signature(std::vector<float>& out) const override;
    Vec2 local_extent() const override;
};

// A convex outline, local units, any winding. More than eight points are split into a fan of
// convex pieces; a concave outline is replaced by its hull (with a warning).
class PolygonCollider : public Collider {
public:
    std::vector<Vec2> points;
    Vec3 center{};

protected:
    void build(physics_internal::ShapeBuilder& shapes) const override;
    void signature(std::vector<float>& out) const override;
    Vec2 local_extent() const override;
};

// A polyline for level ground and walls, solid from both sides; `loop` closes it. It has no
// area, so on a body it adds no mass.
class EdgeCollider : public Collider {
public:
    std::vector<Vec2> points;
    bool loop = false;
    Vec3 center{};

protected:
    void build(physics_internal::ShapeBuilder& shapes) const override;
    void signature(std::vector<float>& out) const override;
    Vec2 local_extent() const override;
};

}  // namespace engine
