#pragma once
// The stickman's body layout, in one place: the fourteen named parts with their kinds, joints,
// colliders, masses and hinge limits, the grip points and the launch arrow; and the builder
// that makes a complete, working stickman from it (the shipped stickman templates are built
// from the same layout; their art and poses dress it).
//
// Every part's origin is its joint with the part it hangs from, so each hinge's anchor is the
// part's own origin. "spine1" (the hips) is the top part: it hangs from nothing.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/physics/hinge_joint.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class StickMan;

// The layer every body part sits on. A stickman's parts never collide with each other (see
// StickMan::Awake), so this layer ignores itself.
constexpr int kRagdollLayer = 9;

enum class PartShape { Box, Circle, Capsule };

struct BodyPartLayout {
    std::string_view name;
    std::string_view parent;  // empty for the top part
    std::string_view kind;    // "Head", "Spine", "Arm", "Leg"
    engine::Vec2 joint;       // origin of the part in its parent part's frame, metres
    PartShape shape;
    engine::Vec2 size;        // box: width, height; circle: (radius, -); capsule: (radius, length along y)
    engine::Vec2 centre;      // collider centre in the part's frame
    float mass;               // kg
    engine::JointLimits limits;  // degrees, relative to the parent part
    float dmg_multiplier;
};

struct GripLayout {
    std::string_view name;
    std::string_view part;  // the body part it belongs to
    engine::Vec2 at;        // in that part's frame
    bool foot;              // a foot grip (`_HolderFoot`) rather than a hand grip (`_Holder`)
};

// Parents come before their children.
std::span<const BodyPartLayout> stickman_body_layout();
std::span<const GripLayout> stickman_grip_layout();
// The launch arrow's tail and tip, in the stickman's frame. The tip touches "spine1" and "spine2"
// at the small of the back and nothing else, so the push is shared by the two heaviest parts.
engine::Vec2 stickman_arrow_start();
engine::Vec2 stickman_arrow_end();
// The pose every run starts in: every part straight, as laid out.
constexpr std::string_view kStandPose = "1_Stand_NoVehicleNeck";

struct StickmanBuild {
    std::string name = "StickMan";
    engine::Vec3 position{};  // world position of the hips
    engine::GameObject* parent = nullptr;
    // Runs on the new stickman before anything in it wakes: template values go here.
    std::function<void(StickMan&)> configure;
};

// A complete stickman built as a template copy would be: parts kinematic, arrow shown, standing.
StickMan& build_stickman(engine::World& world, const StickmanBuild& build = {});

// How a stickman (a copy of a shipped template, or a built one) differs from the layout: one
// line per difference ("armLL: hangs from spine3, not armLU"); empty when it matches. Parts,
// kinds, the part tree, hinges to the parent's body with their limits, masses, the ragdoll
// layer, and the grip points.
std::vector<std::string> body_layout_mismatches(const StickMan& stick);

}  // namespace game
