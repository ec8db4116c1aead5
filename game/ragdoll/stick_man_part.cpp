// Body part: set-up, contacts, damage and tearing.

#include "game/ragdoll/stick_man_part.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/effects/particle_element.hpp"
#include "game/effects/particles_manager.hpp"
#include "game/effects/random_audio.hpp"
#include "game/ragdoll/dont_go_through_things.hpp"
#include "game/ragdoll/joint_state.hpp"
#include "game/ragdoll/name_list.hpp"
#include "game/ragdoll/rounding.hpp"
#include "game/ragdoll/sprite_tweens.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/seams/run_hooks.hpp"

namespace game {
namespace {

// Volume of a hit or break sound: `dmg` × factor relative to the break threshold. A threshold of
// 0 makes every positive hit full volume.
float volume_against(int dmg, float factor, int breakDmg) {
    if (breakDmg <= 0) return dmg > 0 ? 1.0f : 0.0f;
    // Can exceed 1, so callers clamp it. With a threshold of 60 and factor 0.6, damage 20 gives
    // 0.2.
    return static_cast<float>(dmg) * factor / static_cast<float>(breakDmg);
}

void restart_colour_tween(TweenSpriteColor& tween, engine::Color from, engine::Color to, float seconds) {
    tween.from = from;
    tween.to = to;
    tween.set_duration(seconds);
    tween.reset_to_beginning();
    tween.play_forward();
}

}  // namespace

// Has to run before the part is first enabled: set_up runs once, and without an owner it neither
// sets the hinge's break limits nor makes the tear emitters.
void StickManPart::Init(StickMan* stickMan) { _stickMan = stickMan; }

// Gives nullptr both for a part that never had a hinge and for one whose hinge has broken, so
// callers need a single test.
engine::HingeJoint* StickManPart::hinge() const {
    engine::HingeJoint* joint = _hingleJoint.get();
    return joint_exists(joint) ? joint : nullptr;
}

void StickManPart::OnEnable() {
    // Enabling again must not repeat the set-up: it would take a half-faded flash colour or a pose
    // spring as the defaults, and make a second pair of emitters.
    if (!set_up_) set_up();
}

void StickManPart::set_up() {
    set_up_ = true;
    _thisSprite = get_component<engine::SpriteRenderer>();
    if (std::optional<engine::Color> tint = drawn_tint(game_object())) _ColorDefault = *tint;
    _hingleJoint = get_component<engine::HingeJoint>();
    if (engine::HingeJoint* joint = _hingleJoint.get()) {
        // Saved before any pose changes the spring; ClearSpring returns to this copy.
        _Joint = joint->spring;
        // Stays true after the hinge breaks, which lets FixedUpdate tell a torn part from one that
        // never had a hinge.
        _IsHaveJoint = true;
        if (StickMan* owner = _stickMan.get()) {
            joint->break_torque = owner->_BreakForce;
            joint->break_force = owner->_BreakForce;
        }
    }
    _rigi = get_component<engine::Rigidbody>();
    _tweenColor = get_component<TweenSpriteColor>();
    if (engine::Renderer* bone = _bone.get()) _tweenAlphaBone = bone->get_component<TweenSpriteAlpha>();
    // Comes after the hinge lookup, because the emitters are placed by the hinge's connected body.
    make_tear_emitters();
}

// Two emitters that point away from each other across the joint, each staying with its side of
// the tear: one on this part, one on the parent part.
void StickManPart::make_tear_emitters() {
    StickMan* owner = _stickMan.get();
    engine::HingeJoint* joint = _hingleJoint.get();
    // Leaving here keeps `_tearBlood` empty, and FixedUpdate then never reports a tear for this
    // part.
    if (!owner || !joint || !owner->_TearBloodPrefabs) return;
    engine::Rigidbody* parent_body = joint->connected_body.get();
    if (!parent_body) return;
    const bool leg = _desc == "Leg";
    const engine::Vec3 at = transform().position();
    const float angle = transform().rotation();
    auto make = [&](const std::string& name, float turn, engine::GameObject& parent) -> engine::ParticleSystem* {
        engine::GameObject* copy = owner->_TearBloodPrefabs.instantiate_at(world(), at, angle + turn, &parent);
        if (!copy) return nullptr;
        copy->set_name(name);
        auto* emitter = copy->get_component_in_children<engine::ParticleSystem>(true);
        if (!emitter) return nullptr;
        // Blood only at the tear, once: never on creation, never again on its own.
        emitter->settings().looping = false;
        emitter->settings().play_on_awake = false;
        emitter->stop(true);
        return emitter;
    };
    // The two turns always differ by 180 degrees; for a leg they are swapped between the part and
    // its parent.
    _tearBlood = make("Tear Blood", leg ? 0.0f : 180.0f, game_object());
    _parentTearBlood = make(game_object().name() + " tear blood", leg ? 180.0f : 0.0f, parent_body->game_object());
}

void StickManPart::OnCollisionEnter(const engine::Collision& collision) {
    GroundCheck::OnCollisionEnter(collision);
    if (!_stickMan) return;
    // Impact speed times 1.5, with the fraction dropped: speed 7 gives 10.5 and so 10, which just
    // registers at MinDmg 10, while speed 6 gives 9 and does not.
    const int dmg = truncate_to_int(collision.relative_velocity.length() * 1.5);
    std::vector<engine::Vec3> points;
    points.reserve(collision.contacts.size());
    for (const engine::ContactPoint& contact : collision.contacts) points.push_back(contact.point);
    _TakeDamage(dmg, points, 1);
}

// Sounds, the bone break and the MinDmg test use raw damage; blood and the `_Hit` listeners get
// the weighted value. Parts listed as torn take no damage at all.
void StickManPart::_TakeDamage(int dmg, const std::vector<engine::Vec3>& Position, float bloodAmount) {
    StickMan* owner = _stickMan.get();
    if (!owner || contains(owner->TearedParts, game_object().name())) return;
    const bool showcase = run_hooks::showcase_playing(world());
    const float hit_volume = volume_against(dmg, 0.6f, owner->BreakDmg);
    // Faint contacts stay silent: with BreakDmg 60, damage 11 gives 0.11 and plays, while 9 gives
    // 0.09 and does not.
    if (hit_volume > 0.1f && !showcase && _SoundBodyHit)
        _SoundBodyHit->Play(owner->_SoundBodyHit, engine::clamp01(hit_volume));

    // Strictly above, the same test PartOnHit makes for the score; damage equal to BreakDmg breaks
    // nothing.
    if (dmg > owner->BreakDmg) {
        if (!showcase && _SoundBoneBreak)
            _SoundBoneBreak->Play(owner->_SoundBoneBreak, engine::clamp01(volume_against(dmg, 0.4f, owner->BreakDmg)));
        show_bone_break();
        if (game_object().name() == "head") owner->StopScream();
        if (Func* saved = world().instance<Func>(); saved && !showcase && run_hooks::bones_mission_counts(world(), _desc))
            saved->MissionSaveCurrentCount = saved->MissionSaveCurrentCount + 1.0f;
    }
    // Weaker contacts may have made a sound above, but they cause no flash, blood or score.
    if (dmg < owner->MinDmg) return;

    flash();
    // Halves go to the even neighbour: at multiplier 1.5, damage 15 gives 22.5 and becomes 22,
    // while 17 gives 25.5 and becomes 26.
    const int weighted = round_half_even(static_cast<double>(DmgMultiplier) * dmg);
    // Compares the weighted value, unlike the raw test above: raw 16 at multiplier 0.5 becomes 8,
    // so with MinDmg 10 the hit flashes and is announced but sprays nothing.
    if (weighted > owner->MinDmg) spray_blood(Position, weighted, bloodAmount);
    _Hit.invoke(*this, weighted);
}

void StickManPart::show_bone_break() {
    StickMan* owner = _stickMan.get();
    engine::Renderer* bone = _bone.get();
    if (!bone || !owner) return;
    bone->game_object().set_active(true);
    if (TweenSpriteAlpha* fade = _tweenAlphaBone.get()) {
        fade->set_duration(owner->BreakTweenTime);
        fade->reset_to_beginning();
        fade->play_forward();
    }
}

void StickManPart::flash() {
    StickMan* owner = _stickMan.get();
    if (!owner) return;
    if (TweenSpriteColor* tween = _tweenColor.get())
        restart_colour_tween(*tween, owner->_ColorTakeDmg, _ColorDefault, owner->HitTweenTime);
    // These sprites also fade back to this part's `_ColorDefault`, not to a tint of their own.
    for (const engine::Ref<TweenSpriteColor>& more : _ListTweenColor)
        if (TweenSpriteColor* tween = more.get())
            restart_colour_tween(*tween, owner->_ColorTakeDmg, _ColorDefault, owner->HitTweenTime);
}

void StickManPart::spray_blood(const std::vector<engine::Vec3>& points, int weighted, float bloodAmount) const {
    StickMan* owner = _stickMan.get();
    ParticleElement* blood = owner ? ParticlesManager::Get(world(), owner->BloodNameParticle) : nullptr;
    if (!blood) return;
    // The multiplier counts twice, once inside `weighted` and once here. With both blood factors
    // at 1, weighted 100 and multiplier 1 give 100 * 2 / 10000 = 0.02.
    const float strength = owner->BloodStrenght * bloodAmount * static_cast<float>(weighted) * (DmgMultiplier + 1.0f) / 10000.0f;
    // Each contact point gets the full strength; it is not shared out, so more points mean more
    // blood.
    for (const engine::Vec3& point : points) blood->Emit(point, 0, strength);
}

// A part tears off once its hinge is gone (the physics removed it when the break force or
// torque was exceeded).
void StickManPart::FixedUpdate() {
    StickMan* owner = _stickMan.get();
    // Before launch a missing hinge is not treated as a tear, and `_IsTeared` limits the report to
    // one.
    if (!owner || !owner->_IsStart || !_IsHaveJoint || _IsTeared || !_tearBlood) return;
    if (joint_exists(_hingleJoint.get())) return;
    tear_off();
}

// Uses the owner without a null test, relying on FixedUpdate having checked it in the same step.
void StickManPart::tear_off() {
    StickMan* owner = _stickMan.get();
    _IsTeared = true;
    if (auto* anti_tunnel = get_component<DontGoThroughThings>()) anti_tunnel->set_enabled(false);
    // The torn part moves directly under the stickman's object instead of staying below the part
    // it hung from.
    game_object().set_parent(&owner->game_object(), true);
    if (!owner->_TearBloodPrefabs) return;
    if (engine::ParticleSystem* emitter = _tearBlood.get()) emitter->play();
    if (engine::ParticleSystem* emitter = _parentTearBlood.get()) emitter->play();
    if (ParticleElement* blood = ParticlesManager::Get(world(), "Blood")) blood->Emit(transform().position(), 0, 0.5f);
    // The stickman's listener adds the name to TearedParts, and from then on _TakeDamage ignores
    // this part.
    Tear.invoke(*this);
}

}  // namespace game
