/*
 * Builds a complete stickman as a tree of game objects from constant tables, and checks any
 * stickman against those same tables. The builder walks the part table in order, giving each part
 * its body, collider, hinge, drawing and sounds, then adds grips, arrow and standing pose and
 * hands the references to the StickMan component. Parts are found by name in a map of those
 * already made, so a parent must be listed before its children. All of it happens between
 * begin_construction and end_construction. The checker changes nothing and returns its findings as
 * text.
 */
#include "game/ragdoll/stickman_body.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/shape_renderer.hpp"
#include "game/effects/random_audio.hpp"
#include "game/ragdoll/dont_go_through_things.hpp"
#include "game/ragdoll/sprite_tweens.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/ragdoll/stick_man_part.hpp"

namespace game {
namespace {

using engine::Vec2;

// About two metres from heel to crown, 6.6 kg. The weight sits at the waist, where the launch
// arrow pushes (spine1 and spine2), so the push does not yank the chest, arms or legs hard
// enough to tear them, while a bomb's blast can tear the light limbs off; the feet are heavy,
// like boots, so the legs do not whip when the body braces for a landing (docs/content.md).
// Limits leave room for every spring target of the pose tables.
constexpr std::array<BodyPartLayout, 14> kBody{{
    {"spine1", "", "Spine", {0, 0}, PartShape::Box, {0.26f, 0.30f}, {0, 0.05f}, 1.1f, {0, 0}, 1.0f},
    {"spine2", "spine1", "Spine", {0, 0.20f}, PartShape::Box, {0.24f, 0.24f}, {0, 0.12f}, 1.8f, {-40, 30}, 1.0f},
    {"spine3", "spine2", "Spine", {0, 0.24f}, PartShape::Box, {0.28f, 0.26f}, {0, 0.13f}, 0.45f, {-40, 30}, 1.0f},
    {"head", "spine3", "Head", {0, 0.27f}, PartShape::Circle, {0.17f, 0}, {0, 0.19f}, 0.35f, {-50, 50}, 1.5f},
    {"armLU", "spine3", "Arm", {0, 0.22f}, PartShape::Capsule, {0.06f, 0.36f}, {0, -0.15f}, 0.16f, {-170, 170}, 0.8f},
    {"armLL", "armLU", "Arm", {0, -0.30f}, PartShape::Capsule, {0.055f, 0.34f}, {0, -0.14f}, 0.1f, {-10, 160}, 0.8f},
    {"armRU", "spine3", "Arm", {0, 0.22f}, PartShape::Capsule, {0.06f, 0.36f}, {0, -0.15f}, 0.16f, {-170, 170}, 0.8f},
    {"armRL", "armRU", "Arm", {0, -0.30f}, PartShape::Capsule, {0.055f, 0.34f}, {0, -0.14f}, 0.1f, {-10, 160}, 0.8f},
    {"legLU", "spine1", "Leg", {-0.06f, -0.06f}, PartShape::Capsule, {0.075f, 0.48f}, {0, -0.20f}, 0.35f, {-60, 140}, 0.8f},
    {"legLL", "legLU", "Leg", {0, -0.42f}, PartShape::Capsule, {0.065f, 0.46f}, {0, -0.19f}, 0.4f, {-150, 10}, 0.8f},
    {"footL", "legLL", "Leg", {0, -0.40f}, PartShape::Box, {0.22f, 0.08f}, {0.06f, -0.03f}, 0.45f, {-45, 45}, 0.6f},
    {"legRU", "spine1", "Leg", {0.06f, -0.06f}, PartShape::Capsule, {0.075f, 0.48f}, {0, -0.20f}, 0.35f, {-60, 140}, 0.8f},
    {"legRL", "legRU", "Leg", {0, -0.42f}, PartShape::Capsule, {0.065f, 0.46f}, {0, -0.19f}, 0.4f, {-150, 10}, 0.8f},
    {"footR", "legRL", "Leg", {0, -0.40f}, PartShape::Box, {0.22f, 0.08f}, {0.06f, -0.03f}, 0.45f, {-45, 45}, 0.6f},
}};

constexpr std::array<GripLayout, 4> kGrips{{
    {"HolderHandL", "armLL", {0, -0.30f}, false},
    {"HolderHandR", "armRL", {0, -0.30f}, false},
    {"HolderFootL", "footL", {0.06f, -0.03f}, true},
    {"HolderFootR", "footR", {0.06f, -0.03f}, true},
}};

constexpr engine::Color kSkin{0.97f, 0.97f, 0.97f, 1};
constexpr engine::Color kBoneColour{1.0f, 0.96f, 0.84f, 1};
constexpr float kOutline = 0.03f;

// Everything solid to a fast part: the level, not the body itself, the UI (5) or the backdrops
// (30, 31).
constexpr engine::LayerMask kSolidLayers = engine::kAllLayers & ~engine::layer_bit(kRagdollLayer) &
                                           ~engine::layer_bit(5) & ~engine::layer_bit(30) & ~engine::layer_bit(31);

// The collider is shifted by `centre` instead of moving the object, since the object's origin has
// to stay on the joint where the hinge turns.
void add_collider(engine::GameObject& object, const BodyPartLayout& part) {
    const engine::Vec3 centre{part.centre.x, part.centre.y, 0};
    switch (part.shape) {
        case PartShape::Box: {
            auto& box = object.add_component<engine::BoxCollider>();
            box.size = {part.size.x, part.size.y, 1};
            box.center = centre;
            break;
        }
        case PartShape::Circle: {
            auto& circle = object.add_component<engine::CircleCollider>();
            circle.radius = part.size.x;
            circle.center = centre;
            break;
        }
        case PartShape::Capsule: {
            auto& capsule = object.add_component<engine::CapsuleCollider>();
            capsule.radius = part.size.x;
            // This is the whole length with both round ends, which is why the drawing code takes
            // the radius off half of it.
            capsule.height = part.size.y;
            capsule.center = centre;
            break;
        }
    }
}

// The drawn shape follows the collider; the art of the shipped stickmen replaces it.
void add_shape(engine::ShapeRenderer& shape, const BodyPartLayout& part) {
    switch (part.shape) {
        // The rounding of 0.04 is half the height of the foot boxes (0.08), the thinnest boxes in
        // the table.
        case PartShape::Box: shape.set_rounded_box(part.size, 0.04f, part.centre); break;
        case PartShape::Circle: shape.set_circle(part.size.x, part.centre); break;
        case PartShape::Capsule: {
            // Distance from the middle to the centre of each round end. For an upper arm it is
            // 0.36 / 2 - 0.06 = 0.12; the 0.06 radius beyond that brings each half to 0.18, the
            // collider's full 0.36.
            const float reach = part.size.y * 0.5f - part.size.x;
            shape.set_capsule(part.centre + Vec2{0, reach}, part.centre - Vec2{0, reach}, part.size.x);
            break;
        }
    }
}

// The bone is a child object of its own, so it can be shown or hidden without touching the part's
// skin, and it moves with the part.
void add_bone(engine::GameObject& object, StickManPart& owner, const BodyPartLayout& part) {
    engine::GameObject& bone = object.world().create("bone", &object);
    bone.set_layer(kRagdollLayer);
    bone.set_active(false);  // shown on a break
    auto& shape = bone.add_component<engine::ShapeRenderer>();
    // In a capsule the bone runs between the centres of the round ends; in a box it covers 0.3 of
    // the height each way, so for spine1 0.30 * 0.3 = 0.09 up and down from the centre.
    const float reach = part.shape == PartShape::Capsule ? part.size.y * 0.5f - part.size.x : part.size.y * 0.3f;
    shape.set_line(part.centre + Vec2{0, reach}, part.centre - Vec2{0, reach}, 0.035f);
    shape.set_fill(kBoneColour);
    shape.set_sorting_order(1);
    // The fade is attached but switched off, so it does nothing until other code enables it.
    bone.add_component<TweenSpriteAlpha>().set_enabled(false);
    owner._bone = &shape;
}

// Makes one part under `parent` and returns its StickManPart. A null `parent_body` marks the top
// part, which gets no hinge; check_part expects exactly that.
StickManPart& add_part(engine::World& world, engine::GameObject& parent, const BodyPartLayout& part,
                       engine::Rigidbody* parent_body) {
    engine::GameObject& object = world.create(std::string(part.name), &parent);
    object.set_layer(kRagdollLayer);
    // The joint is given in the parent part's frame, so the part must be created under its parent
    // for this local position to land in the right place.
    object.transform().set_local_position({part.joint.x, part.joint.y, 0});
    auto& body = object.add_component<engine::Rigidbody>();
    body.mass = part.mass;
    body.is_kinematic = true;  // the animator holds the body until launch
    add_collider(object, part);
    if (parent_body) {
        auto& hinge = object.add_component<engine::HingeJoint>();
        hinge.connected_body = parent_body;
        hinge.use_limits = true;
        hinge.limits = part.limits;
    }
    auto& shape = object.add_component<engine::ShapeRenderer>();
    add_shape(shape, part);
    shape.set_fill(kSkin);
    // The current outline is read back and passed in again, so only the width changes.
    shape.set_outline(shape.style().outline, kOutline);
    object.add_component<TweenSpriteColor>().set_enabled(false);
    object.add_component<engine::AudioSource>();
    auto& sounds = object.add_component<RandomAudio>();
    object.add_component<DontGoThroughThings>().layerMask = static_cast<int>(kSolidLayers);
    auto& stick_part = object.add_component<StickManPart>();
    stick_part._desc = std::string(part.kind);
    stick_part.DmgMultiplier = part.dmg_multiplier;
    // Hits and breaks share the one RandomAudio on this part; a change to that component affects
    // both sounds.
    stick_part._SoundBodyHit = &sounds;
    stick_part._SoundBoneBreak = &sounds;
    add_bone(object, stick_part, part);
    return stick_part;
}

std::vector<engine::ClipRef> clips(std::initializer_list<const char*> names) {
    std::vector<engine::ClipRef> out;
    for (const char* name : names) out.emplace_back(name);
    return out;
}

// Adds a state with one zero rotation for each path, so no part is left out of the pose. The paths
// have to follow the object tree, which is why they are collected while the parts are built.
void add_stand_pose(engine::Animator& animator, const std::map<std::string, std::string>& paths) {
    engine::AnimatorState stand{std::string(kStandPose), {}, 0.2f};
    for (const auto& [name, path] : paths) stand.rotations.push_back({path, 0});
    animator.add_state(std::move(stand));
}

}  // namespace

// Both spans view constant tables that live as long as the program, so callers may keep them.
std::span<const BodyPartLayout> stickman_body_layout() { return kBody; }
std::span<const GripLayout> stickman_grip_layout() { return kGrips; }
// From here to the tip is 0.35 across and 0.30 up, so the arrow points forward and about 41
// degrees upward.
engine::Vec2 stickman_arrow_start() { return {-0.55f, -0.10f}; }
// The height of 0.20 is the seam between the two lower boxes: spine1's spans -0.10 to 0.20 and
// spine2's 0.20 to 0.44. Moving either box in the table means moving this point too.
engine::Vec2 stickman_arrow_end() { return {-0.2f, 0.20f}; }

StickMan& build_stickman(engine::World& world, const StickmanBuild& build) {
    // The StickMan component is added before its parts exist and gets its references only further
    // down, so nothing may wake until end_construction.
    world.begin_construction();
    engine::GameObject& root = world.create(build.name, build.parent);
    root.transform().set_position(build.position);
    auto& stick_man = root.add_component<StickMan>();
    auto& animator = root.add_component<engine::Animator>();
    auto& scream = root.add_component<engine::AudioSource>();
    // Without an audio system the scream source simply has no clip, and the build goes on.
    if (auto* sound = world.system<engine::AudioSystem>()) scream.set_clip(sound->clip("scream"));
    // The root's audio source belongs to the scream, so the ouch sounds get a source on a child
    // object.
    engine::GameObject& voice = world.create("Voice", &root);
    voice.add_component<engine::AudioSource>();
    auto& ouch = voice.add_component<RandomAudio>();

    // The transparent comparison lets `find` take the layout's string_view directly; `paths` lacks
    // it and needs a std::string key.
    std::map<std::string, StickManPart*, std::less<>> parts;
    std::map<std::string, std::string> paths;  // animator paths below the root
    for (const BodyPartLayout& layout : kBody) {
        // The top part's empty parent name matches no entry, so it hangs from the root with no
        // parent body. A part listed ahead of its parent would silently be treated the same way.
        auto parent = parts.find(layout.parent);
        engine::GameObject& under = parent == parts.end() ? root : parent->second->game_object();
        engine::Rigidbody* parent_body = parent == parts.end() ? nullptr : parent->second->get_component<engine::Rigidbody>();
        StickManPart& made = add_part(world, under, layout, parent_body);
        const std::string name(layout.name);
        // Extends the parent's path by one name; legLL, for example, becomes "spine1/legLU/legLL".
        paths[name] = parent == parts.end() ? name : paths[std::string(layout.parent)] + "/" + name;
        parts[name] = &made;
    }
    for (const GripLayout& grip : kGrips) {
        engine::GameObject& point = world.create(std::string(grip.name), &parts.find(grip.part)->second->game_object());
        point.transform().set_local_position({grip.at.x, grip.at.y, 0});
        (grip.foot ? stick_man._HolderFoot : stick_man._Holder).emplace_back(point);
    }
    // The arrow's ends hang from the root, not from spine1, because their coordinates are in the
    // stickman's frame.
    engine::GameObject& arrow_start = world.create("ArrowStart", &root);
    arrow_start.transform().set_local_position({stickman_arrow_start().x, stickman_arrow_start().y, 0});
    engine::GameObject& arrow_end = world.create("ArrowEnd", &root);
    arrow_end.transform().set_local_position({stickman_arrow_end().x, stickman_arrow_end().y, 0});
    add_stand_pose(animator, paths);

    // The lookup is not checked, so renaming "spine2" in the table means changing it here as well.
    stick_man._TargetFollowCam = &parts.find("spine2")->second->game_object();
    stick_man._ArrowStart = &arrow_start;
    stick_man._ArrowEnd = &arrow_end;
    stick_man._Animator = &animator;
    stick_man._AudioScream = &scream;
    stick_man._SoundOuch = &ouch;
    stick_man._SoundBodyHit = clips({"hit_1", "hit_2", "hit_3", "hit_4"});
    stick_man._SoundBoneBreak = clips({"bone_1", "bone_2", "bone_3"});
    stick_man._SoundOuchHit = clips({"ouch_1", "ouch_2", "ouch_3"});
    // Runs after the defaults above are set, so the caller can replace any of them.
    if (build.configure) build.configure(stick_man);
    world.end_construction(root);
    return stick_man;
}

namespace {

// Appends one line per difference. A missing part ends the check at once, since nothing else about
// it can be read.
void check_part(const StickMan& stick, const BodyPartLayout& layout, std::vector<std::string>& out) {
    const std::string name(layout.name);
    const StickManPart* found = stick.part(name);
    auto say = [&](const std::string& what) { out.push_back(name + ": " + what); };
    if (!found) return say("missing");
    if (found->Desc() != layout.kind) say("kind \"" + found->Desc() + "\", not \"" + std::string(layout.kind) + "\"");
    if (found->game_object().layer() != kRagdollLayer) say("not on the ragdoll layer");
    const engine::GameObject* above = found->game_object().parent();
    // The top part must hang from the stickman's own object, whatever that is named, so renamed
    // copies still match.
    const std::string expected_parent = layout.parent.empty() ? stick.game_object().name() : std::string(layout.parent);
    if (!above || above->name() != expected_parent)
        say("hangs from " + (above ? above->name() : std::string("nothing")) + ", not " + expected_parent);
    const auto* body = found->get_component<engine::Rigidbody>();
    if (!body) say("no rigid body");
    else if (std::fabs(body->mass - layout.mass) > 1e-4f) say("mass " + std::to_string(body->mass));
    const auto* hinge = found->get_component<engine::HingeJoint>();
    // The top part has no parent body to be tied to, so its check ends here and a hinge on it
    // counts as a difference.
    if (layout.parent.empty()) {
        if (hinge) say("the top part has a hinge");
        return;
    }
    const StickManPart* parent = stick.part(std::string(layout.parent));
    if (!hinge) return say("no hinge");
    // The hinge is compared with the parent's actual body, not by name, so a hinge tied to another
    // stickman's like-named part is reported.
    if (!parent || hinge->connected_body.get() != parent->get_component<engine::Rigidbody>())
        say("hinge not tied to " + std::string(layout.parent));
    // Limits are compared exactly, unlike the mass, which may be off by 0.0001.
    if (!hinge->use_limits || hinge->limits.min != layout.limits.min || hinge->limits.max != layout.limits.max)
        say("hinge limits differ");
}

}  // namespace

std::vector<std::string> body_layout_mismatches(const StickMan& stick) {
    std::vector<std::string> out;
    for (const BodyPartLayout& layout : kBody) check_part(stick, layout, out);
    for (const GripLayout& grip : kGrips) {
        // Hand and foot grips are separate lists, so a foot grip filed among the hands is
        // reported.
        const auto& list = grip.foot ? stick._HolderFoot : stick._Holder;
        // Looks for the grip by its name and its parent's name anywhere in the list; order does
        // not matter and empty references are skipped.
        const bool listed = std::any_of(list.begin(), list.end(), [&](const engine::Ref<engine::GameObject>& point) {
            return point && point->name() == grip.name && point->parent() &&
                   point->parent()->name() == grip.part;
        });
        if (!listed) out.push_back(std::string(grip.name) + ": not a grip point on " + std::string(grip.part));
    }
    return out;
}

}  // namespace game
