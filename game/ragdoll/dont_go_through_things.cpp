#include "game/ragdoll/dont_go_through_things.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game {

void DontGoThroughThings::Awake() {
    myRigidbody = get_component<engine::Rigidbody>();
    // Without this the first step would measure its movement from the world origin.
    if (myRigidbody) previousPosition = myRigidbody->position();
    if (const auto* collider = get_component<engine::Collider>()) {
        const engine::Vec3 half = collider->bounds().extents;
        minimumExtent = std::min({half.x, half.y, half.z});
    }
    // With a smallest half-size of 0.2 and a skin of 0.1 this gives 0.18.
    partialExtent = minimumExtent * (1.0f - skinWidth);
    // Kept squared so the usual short step is dismissed without a square root.
    sqrMinimumExtent = minimumExtent * minimumExtent;
}

void DontGoThroughThings::OnEnable() {
    if (engine::Rigidbody* body = myRigidbody.get()) body->set_sweeps_itself(true);
}

// A torn part switches this off: the physics' own fast-body rule guards it again.
void DontGoThroughThings::OnDisable() {
    if (engine::Rigidbody* body = myRigidbody.get()) body->set_sweeps_itself(false);
}

void DontGoThroughThings::FixedUpdate() {
    engine::Rigidbody* body = myRigidbody.get();
    if (!body || body->is_kinematic) return;
    const engine::Vec3 movement = body->position() - previousPosition;
    const float squared = movement.sqr_length();
    if (squared > sqrMinimumExtent && squared > 0) {
        const float length = std::sqrt(squared);
        // Triggers are not solid, and the part's own colliders (already where the step left
        // them) must not stop it.
        const auto hit = engine::PhysicsWorld::of(world()).raycast(previousPosition, movement, length,
                                                                    static_cast<std::uint32_t>(layerMask),
                                                                    engine::QueryTriggers::Ignore, body);
        if (hit) {
            engine::Vec3 back = hit->point - (movement / length) * partialExtent;
            back.z = body->position().z;  // z only orders drawing
            body->set_position(back);
        }
    }
    previousPosition = body->position();
}

}  // namespace game
