#pragma once
// Conversions between our vectors and Box2D's. Internal to the physics room.

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "engine/base/math.hpp"

namespace engine::physics_internal {

inline b2Vec2 to_b2(Vec3 v) { return {v.x, v.y}; }
inline b2Vec2 to_b2(Vec2 v) { return {v.x, v.y}; }
inline Vec3 to_vec3(b2Vec2 v) { return {v.x, v.y, 0}; }
inline Vec2 to_vec2(b2Vec2 v) { return {v.x, v.y}; }

// An angle brought into [-pi, pi], radians.
inline float wrap_radians(float radians) { return std::remainder(radians, 2.0f * std::numbers::pi_v<float>); }

inline bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Rotational inertia about the centre of mass, inverted; 0 for bodies that do not turn.
inline float inverse_central_inertia(const b2Body& body) {
    if (body.GetType() != b2_dynamicBody || body.IsFixedRotation()) return 0.0f;
    const b2Vec2 c = body.GetLocalCenter();
    const float central = body.GetInertia() - body.GetMass() * b2Dot(c, c);
    return central > 1e-9f ? 1.0f / central : 0.0f;
}

}  // namespace engine::physics_internal
