/*
 * Start fills in a missing body once; setting the rate anew each step overrides what collisions
 * did to the spin.
 */
#include "game/vehicle/velocity_angle.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game {

void VelocityAngle::Start() {
    if (!_rigidbody) _rigidbody = get_component<engine::Rigidbody>();
}

void VelocityAngle::FixedUpdate() {
    if (engine::Rigidbody* body = _rigidbody.get()) body->set_angular_velocity(_velocity);
}

}  // namespace game
