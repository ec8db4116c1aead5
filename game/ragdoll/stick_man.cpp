// Stickman: part registry, launch, vehicle holders, eject and the scream.

#include "game/ragdoll/stick_man.hpp"

#include <algorithm>
#include <memory>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/animator.hpp"
#include "game/ragdoll/carried_by.hpp"
#include "game/ragdoll/joint_state.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/ragdoll/vehicle_grip.hpp"
#include "game/seams/run_hooks.hpp"

namespace game {

StickManPart* StickMan::part(const std::string& name) const {
    auto found = _AllStickPart.find(name);
    return found == _AllStickPart.end() ? nullptr : found->second.get();
}

void StickMan::Awake() {
    _IsGround = true;
    register_parts(game_object());
    for (auto& [name, ref] : _AllStickPart) {
        StickManPart* registered = ref.get();
        if (!registered) continue;
        Subscription subscription{ref};
        subscription.hit = registered->_Hit.add([this](StickManPart& hit, int damage) { PartOnHit(hit, damage); });
        subscription.tear = registered->Tear.add([this](StickManPart& torn) { PartOnTear(torn); });
        subscriptions_.push_back(subscription);
        registered->Init(this);
    }
    keep_parts_apart();
    spine1_ = part("spine1");
    head_ = part("head");
}

// In a side view every part shares one plane, so the parts of a body would wedge into each
// other at every joint; the layer they sit on ignores itself. The default layer is left alone
// (the whole level lives there), and a template that puts parts on it is told.
void StickMan::keep_parts_apart() {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(world());
    for (auto& [name, ref] : _AllStickPart) {
        const StickManPart* registered = ref.get();
        if (!registered) continue;
        const int layer = registered->game_object().layer();
        if (layer != 0) {
            physics.ignore_layer_collision(layer, layer);
        } else if (!warned_default_layer_) {
            engine::log::warn("stickman '", game_object().name(), "': part \"", name,
                              "\" is on the default layer, where body parts collide with each other");
            warned_default_layer_ = true;
        }
    }
}

// Children in order; a child with a part is registered and its own children walked. Children
// without a part are not entered.
void StickMan::register_parts(engine::GameObject& under) {
    for (std::size_t i = 0; i < under.child_count(); ++i) {
        engine::GameObject& child = under.child(i);
        auto* found = child.get_component<StickManPart>();
        if (!found) continue;
        if (!_AllStickPart.emplace(child.name(), found).second)
            engine::log::error("stickman '", game_object().name(), "' has two parts named \"", child.name(),
                               "\"; keeping the first");
        register_parts(child);
    }
}

void StickMan::OnDestroy() {
    for (const Subscription& subscription : subscriptions_) {
        if (StickManPart* registered = subscription.part.get()) {
            registered->_Hit.remove(subscription.hit);
            registered->Tear.remove(subscription.tear);
        }
    }
    subscriptions_.clear();
}

void StickMan::SetPose(const std::string& name) {
    if (engine::Animator* animator = _Animator.get())
        if (!animator->play(name)) engine::log::warn("stickman '", game_object().name(), "' has no pose \"", name, "\"");
}

void StickMan::SetPartKinematic(bool kinematic) {
    for (auto& [name, ref] : _AllStickPart) {
        StickManPart* registered = ref.get();
        engine::Rigidbody* body = registered ? registered->_rigi.get() : nullptr;
        if (!body) continue;
        body->is_kinematic = kinematic;
        body->apply();  // at once: the launch impulse follows in the same call
    }
}

void StickMan::_AddArowForce(float amount) {
    _IsStart = true;
    if (engine::Animator* animator = _Animator.get()) animator->set_enabled(false);
    SetPartKinematic(false);
    SetHolder();
    engine::GameObject* tip = _ArrowEnd.get();
    if (!tip || !tip->active_in_hierarchy()) return;
    launch_along_arrow(amount);
    tip->set_active(false);  // the arrow shows only before launch
}

// The impulse along the arrow, shared among everything at its tip. The direction is not
// normalised: the distance between the two markers scales the push.
void StickMan::launch_along_arrow(float amount) {
    const engine::Vec3 tip = _ArrowEnd->transform().position();
    const std::vector<engine::Collider*> found = engine::PhysicsWorld::of(world()).overlap_sphere(tip, 0.1f);
    if (found.empty()) return;
    const float r = random().range(0.9f, 1.1f);
    const float force = engine::lerp(static_cast<float>(_MinForce), static_cast<float>(_MaxForce), engine::clamp01(amount));
    const float share = r * force / static_cast<float>(found.size());
    const engine::Vec3 tail = _ArrowStart ? _ArrowStart->transform().position() : tip;
    const engine::Vec3 impulse = (tip - tail) * share * 2.0f;
    for (engine::Collider* collider : found) {
        StickManPart* hit = carried_by<StickManPart>(*collider);
        engine::Rigidbody* body = hit ? hit->_rigi.get() : nullptr;
        if (body) body->add_force_at_position(impulse, tip, engine::ForceMode::Impulse);
    }
}

float StickMan::hand_hold_strength(int vehicleId) { return vehicleId == 18 ? 4500.0f : 3000.0f; }

void StickMan::SetHolder() {
    grip(_Holder, false);
    if (_IsUseHolderFoot) grip(_HolderFoot, true);
}

// Each grip point holds on to the first vehicle collider within 0.15 of it with a breakable weld
// on the body part it belongs to. On foot (no vehicle near the grips) nothing is made.
void StickMan::grip(const std::vector<engine::Ref<engine::GameObject>>& points, bool feet) {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(world());
    for (const engine::Ref<engine::GameObject>& ref : points) {
        engine::GameObject* point = ref.get();
        if (!point || !point->parent()) continue;
        VehicleGrip* vehicle_part = nullptr;
        engine::Collider* held = nullptr;
        for (engine::Collider* collider : physics.overlap_sphere(point->transform().position(), 0.15f)) {
            if ((vehicle_part = vehicle_part_of(*collider))) {
                held = collider;
                break;
            }
        }
        engine::Rigidbody* vehicle_body = held ? held->attached_rigidbody() : nullptr;
        if (!vehicle_body) continue;
        if (auto* owner = vehicle_body->game_object().get_component<VehicleGrip>()) vehicle_part = owner;
        const float strength = feet ? kFootHoldStrength : hand_hold_strength(vehicle_part->grip_vehicle_id());
        auto& joint = point->parent()->add_component<engine::FixedJoint>();
        joint.anchor = point->transform().local_position();
        joint.connected_body = vehicle_body;
        joint.break_force = strength;
        joint.break_torque = strength;
        link_grip_for_ground_search(joint, *point->parent(), *vehicle_body);
        if (feet) {
            _HolderJoinFoot.emplace_back(joint);
        } else {
            _HolderJoint.emplace_back(joint);
            _IsHolderVehicle = true;
        }
    }
}

// A rider's parts pass through the vehicle he sits in, so the touch that would tell the ground
// search "carried by something on the ground" never comes; the grip itself stands for it, as a
// link between the part's probe and the vehicle part's, broken when the grip breaks. Without it
// a rider rolling along on his vehicle scores air time and lets go with his feet.
void StickMan::link_grip_for_ground_search(engine::FixedJoint& grip, engine::GameObject& part_object,
                                           engine::Rigidbody& vehicle_body) {
    GroundCheck* probe = part_object.get_component<GroundCheck>();
    GroundCheck* vehicle_probe = vehicle_body.game_object().get_component<GroundCheck>();
    if (!probe || !vehicle_probe || probe == vehicle_probe) return;
    auto link = std::make_shared<GroundCheck::GdLink>(&grip, vehicle_probe, probe);
    probe->_links.push_back(link);
    vehicle_probe->_links.push_back(link);
}

bool StickMan::_CheckHolder() const {
    return std::any_of(_HolderJoint.begin(), _HolderJoint.end(), [](const auto& j) { return joint_exists(j.get()); });
}

bool StickMan::_CheckHolderFoot() const {
    return std::any_of(_HolderJoinFoot.begin(), _HolderJoinFoot.end(),
                       [](const auto& j) { return joint_exists(j.get()); });
}

void StickMan::destroy_holder_joints(std::vector<engine::Ref<engine::FixedJoint>>& joints) {
    for (const engine::Ref<engine::FixedJoint>& ref : joints)
        if (engine::FixedJoint* joint = ref.get(); joint_exists(joint)) destroy_joint(*joint);
}

void StickMan::_BreakJoinFoot() {
    if (_IsUseHolderFoot && _CheckHolderFoot()) destroy_holder_joints(_HolderJoinFoot);
}

void StickMan::Eject() {
    if (_CheckHolder()) {
        destroy_holder_joints(_HolderJoint);
        if (StickManPart* spine1 = part("spine1"))
            if (engine::Rigidbody* body = spine1->_rigi.get()) body->add_force({eject_force.x, eject_force.y, 0}, engine::ForceMode::Force);
    }
    _BreakJoinFoot();
}

namespace {

bool grips(const engine::FixedJoint& joint, const engine::GameObject& vehicle) {
    const engine::Rigidbody* body = joint.connected_body.get();
    for (const engine::GameObject* at = body ? &body->game_object() : nullptr; at; at = at->parent())
        if (at == &vehicle) return true;
    return false;
}

}  // namespace

bool StickMan::let_go_of(const engine::GameObject& vehicle) {
    bool let_go = false;
    for (auto* joints : {&_HolderJoint, &_HolderJoinFoot})
        for (const engine::Ref<engine::FixedJoint>& ref : *joints)
            if (engine::FixedJoint* joint = ref.get(); joint_exists(joint) && grips(*joint, vehicle)) {
                destroy_joint(*joint);
                let_go = true;
            }
    return let_go;
}

bool StickMan::holds(const engine::GameObject& vehicle) const {
    for (const auto* joints : {&_HolderJoint, &_HolderJoinFoot})
        for (const engine::Ref<engine::FixedJoint>& ref : *joints)
            if (const engine::FixedJoint* joint = ref.get(); joint_exists(joint) && grips(*joint, vehicle)) return true;
    return false;
}

void StickMan::Scream(float pitch) {
    engine::AudioSource* scream = _AudioScream.get();
    if (!scream || run_hooks::sound_off(world()) || run_hooks::showcase_playing(world()) || scream->is_playing() || _IsScreamPlay) return;
    scream->set_volume(0.4f);
    _IsScreamPlay = true;
    _screamPitch = pitch;
    scream->set_pitch(time().time_scale() * _screamPitch);
    scream->play();
}

void StickMan::StopScream() {
    engine::AudioSource* scream = _AudioScream.get();
    if (scream && !run_hooks::sound_off(world()) && scream->is_playing()) scream->stop();
}

// A scream slows down with slow motion; a body whose hand joints are all gone no longer holds.
void StickMan::Update() {
    if (engine::AudioSource* scream = _AudioScream.get()) {
        const float pitch = std::clamp(time().time_scale() * _screamPitch, engine::kMinPitch, engine::kMaxPitch);
        if (scream->pitch() != pitch) scream->set_pitch(pitch);
    }
    if (_IsStart && _IsHolderVehicle && !_CheckHolder()) _IsHolderVehicle = false;
}

}  // namespace game
