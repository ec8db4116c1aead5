#pragma once
// The spring tables of the pose states. Angles in degrees, springs in N·m per radian.

#include <span>
#include <string_view>

#include "engine/physics/hinge_joint.hpp"

namespace game::pose_springs {

// Fly: each limb cycles between two targets, half a second each; left and right in opposite
// phase, so arms and legs windmill.
struct FlailRow {
    std::string_view part;
    float spring, damper;
    float first_target, second_target;
};
inline constexpr float kFlailStepSeconds = 0.5f;

// Defend and Fly's spine: a fixed spring per part.
struct FixedRow {
    std::string_view part;
    engine::JointSpring spring;
};

// OnVehicle: hold whatever angle the part has now, stiffly.
struct HoldRow {
    std::string_view part;
    float spring, damper;
};

std::span<const FlailRow> fly_flail();
std::span<const FixedRow> fly_fixed();
std::span<const FixedRow> defend();
std::span<const HoldRow> on_vehicle();

}  // namespace game::pose_springs
