#pragma once
// A hinge about z through the anchor. Angles in degrees, measured as this body's turn relative
// to the connected body (or the world) since the joint was built; the angle is continuous, not
// wrapped, so the limits and the spring see whole turns.
//
// The spring is solved implicitly through the joint's motor each step, so stiff springs stay
// stable on light limbs (see docs/physics.md). When both the motor and the spring are on, the
// motor drives and the spring rests.

#include "engine/physics/joint.hpp"

namespace engine {

struct JointLimits {
    float min = 0;  // degrees
    float max = 0;  // degrees
};

struct JointSpring {
    float spring = 0;          // stiffness, N·m per radian
    float damper = 0;          // N·m per radian per second
    float target_position = 0;  // degrees
};

struct JointMotor {
    float target_velocity = 0;  // degrees per second
    float force = 0;           // the most torque it may use, N·m
    bool free_spin = false;     // only accelerates: never brakes a joint already turning faster
};

class HingeJoint : public Joint {
public:
    bool use_limits = false;
    JointLimits limits;
    bool use_spring = false;
    JointSpring spring;
    bool use_motor = false;
    JointMotor motor;

    // Current joint angle, degrees, and its rate, degrees per second.
    float angle() const;
    float velocity() const;

protected:
    b2Joint* create(b2World& world, const Frames& frames) override;
    void before_step(float dt) override;

private:
    void drive_spring(float dt);
    void drive_motor();
};

}  // namespace engine
