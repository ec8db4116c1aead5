#include "game/vehicle/vehical_wheel.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/time/time.hpp"
#include "game/effects/particle_element.hpp"
#include "game/effects/particles_manager.hpp"
#include "game/level/ground.hpp"
#include "game/ragdoll/carried_by.hpp"
#include "game/ragdoll/rounding.hpp"

namespace game {
namespace {

constexpr float kMotorSpeedScale = 60;  // the game's wheel speed to degrees per second
constexpr float kMostSlipToDust = 1.5f; // rolling speed over spin speed above which no dust rises
constexpr float kDustScale = 20;

}  // namespace

void VehicalWheel::SetMotor(float torque, float speed) {
    engine::HingeJoint* hinge = _hingeJoint.get();
    if (_Torque <= 0 || !hinge) return;
    hinge->use_motor = true;
    hinge->motor.force = _Torque * torque;
    hinge->motor.target_velocity = (0 - speed) * kMotorSpeedScale;
    hinge->motor.free_spin = true;
}

void VehicalWheel::stop_motor() {
    if (engine::HingeJoint* hinge = _hingeJoint.get()) hinge->use_motor = false;
}

float VehicalWheel::AngularSpeed() const {
    const engine::Rigidbody* own = body();
    return own ? own->angular_velocity() : 0.0f;
}

float VehicalWheel::motor_target_speed() const {
    const engine::HingeJoint* hinge = _hingeJoint.get();
    return hinge ? hinge->motor.target_velocity : 0.0f;
}

void VehicalWheel::Awake() {}

void VehicalWheel::Start() {
    GroundCheck::Awake();
    _hingeJoint = get_component<engine::HingeJoint>();
    take_own_body();
    _sphereCollider = get_component<engine::CircleCollider>();
}

// Dust where a driven wheel spins against the ground: the more the spin outruns the rolling,
// the more dust. `r` is the rolling speed over the rim's speed; 1 rolls cleanly, below 1 slips.
void VehicalWheel::OnCollisionStay(const engine::Collision& collision) {
    const engine::Rigidbody* own = _rigidbody.get();
    const engine::CircleCollider* rim = _sphereCollider.get();
    if (_Torque <= 0 || collision.contacts.empty() || time().time_scale() <= 0 || !own || !rim) return;
    const float rim_speed = std::fabs(own->angular_velocity() * rim->radius);
    if (!(rim_speed > 0)) return;  // a wheel that does not turn raises none
    const float r = own->velocity().length() / rim_speed;
    if (r > kMostSlipToDust || !carried_by_other<Ground>(collision)) return;
    ParticleElement* dust = ParticlesManager::Get(world(), _particleName);
    if (!dust) return;
    const float impact = own->mass + static_cast<float>(truncate_to_int(collision.relative_velocity.length()));
    dust->Emit(collision.contacts.front().point, 0, (1 - r) * impact / kDustScale);
}

}  // namespace game
