#include "engine/physics/hinge_joint.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/box2d_math.hpp"
#include "engine/physics/internal/joint_frames.hpp"

namespace engine {

using physics_internal::inverse_central_inertia;
using physics_internal::to_b2;

namespace {

b2RevoluteJoint& revolute(b2Joint* joint) { return *static_cast<b2RevoluteJoint*>(joint); }

// Setting a motor value wakes both bodies, which would keep a settled ragdoll from ever
// sleeping: values that barely change are left alone.
void set_motor(b2RevoluteJoint& joint, float speed, float torque) {
    joint.EnableMotor(true);
    if (std::fabs(speed - joint.GetMotorSpeed()) > 1e-4f) joint.SetMotorSpeed(speed);
    const float old_torque = joint.GetMaxMotorTorque();
    if (std::fabs(torque - old_torque) > 1e-3f * std::max(1.0f, old_torque)) joint.SetMaxMotorTorque(torque);
}

}  // namespace

float HingeJoint::angle() const { return joint_ ? revolute(joint_).GetJointAngle() * kRadToDeg : 0.0f; }

float HingeJoint::velocity() const { return joint_ ? revolute(joint_).GetJointSpeed() * kRadToDeg : 0.0f; }

b2Joint* HingeJoint::create(b2World& world, const Frames& frames) {
    b2RevoluteJointDef def;
    physics_internal::fill_frames(def, frames);
    return world.CreateJoint(&def);
}

void HingeJoint::before_step(float dt) {
    b2RevoluteJoint& joint = revolute(joint_);
    joint.EnableLimit(use_limits);
    if (use_limits) {
        const float low = std::min(limits.min, limits.max) * kDegToRad;
        const float high = std::max(limits.min, limits.max) * kDegToRad;
        if (low != joint.GetLowerLimit() || high != joint.GetUpperLimit()) joint.SetLimits(low, high);
    }
    if (use_motor)
        drive_motor();
    else if (use_spring)
        drive_spring(dt);
    else
        joint.EnableMotor(false);
}

void HingeJoint::drive_motor() {
    b2RevoluteJoint& joint = revolute(joint_);
    const float speed = motor.target_velocity * kDegToRad;
    float torque = std::max(0.0f, motor.force);
    if (motor.free_spin) {
        // Free spin only pushes: no torque once the joint turns at least as fast the same way.
        const float now = joint.GetJointSpeed();
        if (speed == 0.0f || (speed > 0.0f && now >= speed) || (speed < 0.0f && now <= speed)) torque = 0.0f;
    }
    set_motor(joint, speed, torque);
}

// The spring torque -k·e - c·ω, with the position term taken at the end of the step
// (e + h·ω'), is  τ = -k·e - (c + k·h)·ω'.  It vanishes at  ω* = -k·e / (c + k·h),  the speed
// the motor is sent to. Its torque is capped by the spring law at the speed the step starts
// with, |k·e + (c + k·h)·ω|, so a load resists the spring as much as it would a real one;
// being a velocity target, the motor can never drive past ω*, which keeps a stiff spring on a
// light limb from overshooting (docs/physics.md).
void HingeJoint::drive_spring(float dt) {
    b2RevoluteJoint& joint = revolute(joint_);
    b2Body& a = *joint.GetBodyA();
    b2Body& b = *joint.GetBodyB();
    const float k = std::max(0.0f, spring.spring), c = std::max(0.0f, spring.damper);
    const float d = c + k * dt;
    if (d <= 0.0f || inverse_central_inertia(a) + inverse_central_inertia(b) <= 0.0f) {
        joint.EnableMotor(false);
        return;
    }
    if (!a.IsAwake() && !b.IsAwake()) return;  // settled; touching the motor would wake them
    const float error = joint.GetJointAngle() - spring.target_position * kDegToRad;
    const float speed = joint.GetJointSpeed();
    const float target_speed = -k * error / d;
    set_motor(joint, target_speed, d * std::fabs(target_speed - speed));
}

}  // namespace engine
