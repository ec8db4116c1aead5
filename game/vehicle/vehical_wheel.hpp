#pragma once
// A driven wheel: a vehicle part on a hinge whose motor the launch starts, raising dust while it
// spins against the ground faster than it rolls.

#include <string>

#include "engine/base/handle.hpp"
#include "game/vehicle/vehicle_part.hpp"

namespace engine {
class CircleCollider;
class HingeJoint;
}  // namespace engine

namespace game {

class VehicalWheel : public VehiclePart {
public:
    float _Torque = 0;  // motor torque factor; 0 or less: the wheel is not driven
    engine::Ref<engine::HingeJoint> _hingeJoint;         // its own hinge, taken when it starts
    engine::Ref<engine::CircleCollider> _sphereCollider; // its own circle, taken when it starts
    std::string _particleName = "wheeldust";

    // Motor on: most torque `_Torque × torque` N·m, aiming at (0 − speed) × 60 degrees per
    // second (forward, clockwise, for a positive speed), free spin. Nothing for an undriven
    // wheel or one without a hinge.
    void SetMotor(float torque, float speed);
    // Motor off: the wheel rolls freely (the engine has stalled).
    void stop_motor();
    // The wheel's spin, radians per second about z (0 without a body).
    float AngularSpeed() const;
    // The speed its motor aims at, degrees per second (0 without a hinge).
    float motor_target_speed() const;

    // A wheel links its probe when it starts, not when created.
    void Awake() override;
    void Start() override;
    void OnCollisionStay(const engine::Collision& collision) override;
};

}  // namespace game
