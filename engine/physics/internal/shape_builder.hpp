#pragma once
// Turns a collider's outline, given in its object's local (scaled) coordinates, into Box2D shapes
// in a body's frame, or into world bounds. Invalid geometry (too small, collinear, too few
// points) is dropped with a warning instead of reaching Box2D's assertions.

#include <box2d/box2d.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/math.hpp"

namespace engine {
class Transform;
}

namespace engine::physics_internal {

class ShapeBuilder {
public:
    enum class Mode { Shapes, Bounds };

    // Local points go through `transform` to the world, then into the frame whose origin and
    // rotation (degrees) are given: the body's, for shapes; the world, for bounds.
    ShapeBuilder(const Transform& transform, Vec2 frame_origin, float frame_degrees, Mode mode, std::string owner);

    void circle(Vec2 center, float radius, float weight = 1.0f);
    // A convex outline, any winding.
    void polygon(const std::vector<Vec2>& points, Vec2 offset, float weight = 1.0f);
    void box(Vec2 center, Vec2 size);
    // Solid from both sides: two one-sided Box2D chains facing away from each other.
    void chain(const std::vector<Vec2>& points, Vec2 offset, bool loop);

    struct Piece {
        enum class Kind { Circle, Polygon, Chain };
        Kind kind = Kind::Circle;
        b2CircleShape circle;
        b2PolygonShape polygon;
        std::vector<b2Vec2> chain;
        b2Vec2 ghost_before{0, 0}, ghost_after{0, 0};
        bool loop = false;
        float weight = 1.0f;
    };
    const std::vector<Piece>& pieces() const { return pieces_; }

    // Bounds mode: the outline's world box; empty when nothing was added.
    bool has_bounds() const { return has_bounds_; }
    Vec2 bounds_min() const { return min_; }
    Vec2 bounds_max() const { return max_; }

private:
    b2Vec2 place(Vec2 local) const;
    void grow(b2Vec2 point, float radius);
    bool out_of_reach(const std::vector<b2Vec2>& placed, float radius) const;
    void add_convex(const std::vector<b2Vec2>& hull, float weight);

    const Transform& transform_;
    Vec2 frame_origin_;
    float frame_degrees_;
    Mode mode_;
    std::string owner_;
    float radius_scale_;
    std::vector<Piece> pieces_;
    bool has_bounds_ = false;
    Vec2 min_{}, max_{};
};

}  // namespace engine::physics_internal
