#pragma once
// Small value types of the physics room: force modes, body constraints, layer masks, bounds and
// query results. Units: metres, kilograms, seconds; angles about z.

#include <cstdint>

#include "engine/base/math.hpp"

#include "engine/core/layer_mask.hpp"

namespace engine {

class Collider;
class Rigidbody;

// How add_force and its relatives read their argument.
enum class ForceMode {
    Force,           // newtons, spread over the next physics step: dv = F dt / m
    Acceleration,    // m/s², spread over the next step, mass ignored: dv = a dt
    Impulse,         // newton-seconds, at once: dv = J / m
    VelocityChange,  // m/s, at once, mass ignored: dv = v
};

// Which motions of a body the solver holds still. The values are those of the common 3D
// engines, so rules written for them read the same; in a side view only position x, position y
// and rotation z mean anything (FreezePositionZ, FreezeRotationX and FreezeRotationY do nothing).
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::uint32_t>(a));
}
constexpr bool has_any(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(bits)) != 0;
}

// Discrete bodies are still swept against static and kinematic geometry; Continuous (any of the
// continuous modes) also sweeps a body against other moving bodies.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Whether a query reports trigger colliders.
enum class QueryTriggers { UseGlobal, Collide, Ignore };

// A world-axis box. In the plane it is the collider's outline; along z it is the collider's
// depth, centred on its object's z.
struct ColliderBounds {
    Vec3 center{};
    Vec3 extents{};  // half sizes, metres
    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
};

struct RaycastHit {
    Vec3 point{};             // world, metres
    Vec3 normal{};            // world unit vector, facing the ray
    float distance = 0;       // metres from the ray origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body; nullptr for static colliders
};

}  // namespace engine
