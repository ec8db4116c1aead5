/*
 * Describes the ragdoll's components to the registry, pairing each template key with the member or
 * accessor it sets. What is listed is the tuning and the references that templates supply; state
 * that components work out for themselves, such as part lists, links and extents, is left out.
 * Both sprite tweens pass through one helper, so their timing keys stay the same.
 */
#include "game/ragdoll/register_ragdoll_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/renderer.hpp"
#include "game/effects/random_audio.hpp"
#include "game/ragdoll/dont_go_through_things.hpp"
#include "game/ragdoll/ground_check.hpp"
#include "game/ragdoll/sprite_tweens.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/ragdoll/stick_man_part.hpp"

namespace game {
namespace {

// The timing every tween shares; its enums come with the UI's registration.
template <class T>
engine::TypeBuilder<T> with_tween_timing(engine::TypeBuilder<T> builder) {
    // Timing goes through getters and setters, not direct members. Ease needs a lambda because the
    // tween hands out a whole curve, while its setter takes the ease alone.
    builder.property("duration", &engine::Tween::duration, &engine::Tween::set_duration)
        .property("delay", &engine::Tween::start_delay, &engine::Tween::set_start_delay)
        .property("ease", [](const engine::Tween& t) { return t.curve().ease; }, &engine::Tween::set_ease)
        .property("style", &engine::Tween::style, &engine::Tween::set_style)
        .property("ignoreTimeScale", &engine::Tween::ignore_time_scale, &engine::Tween::set_ignore_time_scale);
    // Returned so that the caller can go on chaining the tween's own from and to.
    return builder;
}

}  // namespace

void register_ragdoll_components(engine::ComponentRegistry& registry) {
    // Gives names to the values of StickMan's _AnimType field, registered below.
    registry.add_enum<StickMan::Type>("StickMan.Type", {{"Fly", StickMan::Type::Fly},
                                                        {"Defend", StickMan::Type::Defend},
                                                        {"Relax", StickMan::Type::Relax},
                                                        {"OnVehicle", StickMan::Type::OnVehicle}});
    // Keys match the member names except for two: _EjectForce sets eject_force and
    // _OnVehicleSpringScale sets on_vehicle_spring_scale. Grip joints and the part map are not
    // listed, since SetHolder and Awake fill them at run time.
    registry.add<StickMan>("StickMan")
        .field("ID", &StickMan::ID)
        .field("_TargetFollowCam", &StickMan::_TargetFollowCam)
        .field("_Holder", &StickMan::_Holder)
        .field("_HolderFoot", &StickMan::_HolderFoot)
        .field("_IsUseHolderFoot", &StickMan::_IsUseHolderFoot)
        .field("_ArrowEnd", &StickMan::_ArrowEnd)
        .field("_ArrowStart", &StickMan::_ArrowStart)
        .field("_Animator", &StickMan::_Animator)
        .field("_ColorTakeDmg", &StickMan::_ColorTakeDmg)
        .field("MinDmg", &StickMan::MinDmg)
        .field("BreakDmg", &StickMan::BreakDmg)
        .field("HitTweenTime", &StickMan::HitTweenTime)
        .field("BreakTweenTime", &StickMan::BreakTweenTime)
        .field("BloodNameParticle", &StickMan::BloodNameParticle)
        .field("BloodStrenght", &StickMan::BloodStrenght)
        .field("_TearBloodPrefabs", &StickMan::_TearBloodPrefabs)
        .field("_MaxForce", &StickMan::_MaxForce)
        .field("_MinForce", &StickMan::_MinForce)
        .field("_EjectForce", &StickMan::eject_force)
        .field("_OnVehicleSpringScale", &StickMan::on_vehicle_spring_scale)
        .field("_AirScore", &StickMan::_AirScore)
        .field("_FlipScore", &StickMan::_FlipScore)
        .field("_BreakForce", &StickMan::_BreakForce)
        .field("_AnimType", &StickMan::_AnimType)
        .field("BonesToSlowmo", &StickMan::BonesToSlowmo)
        .field("_AudioScream", &StickMan::_AudioScream)
        .field("_ScreamSoundMinPitch", &StickMan::_ScreamSoundMinPitch)
        .field("_ScreamSoundMaxPitch", &StickMan::_ScreamSoundMaxPitch)
        .field("_SoundOuch", &StickMan::_SoundOuch)
        .field("_SoundBodyHit", &StickMan::_SoundBodyHit)
        .field("_SoundBoneBreak", &StickMan::_SoundBoneBreak)
        .field("_SoundOuchHit", &StickMan::_SoundOuchHit);
    // No fields, because contact flags and links come from collisions and from the joint found in
    // Awake.
    registry.add<GroundCheck>("GroundCheck");
    // The sound keys here repeat two of StickMan's, but they set separate members on the part. The
    // part's body reference and its hit and tear notifications are not template fields.
    registry.add<StickManPart>("StickManPart")
        .field("_bone", &StickManPart::_bone)
        .field("DmgMultiplier", &StickManPart::DmgMultiplier)
        .field("_ListTweenColor", &StickManPart::_ListTweenColor)
        .field("_SoundBodyHit", &StickManPart::_SoundBodyHit)
        .field("_SoundBoneBreak", &StickManPart::_SoundBoneBreak)
        .field("_desc", &StickManPart::_desc);
    // These two are the inputs; Awake derives the extents from the collider and skinWidth once, so
    // a later change to skinWidth has no effect on them. With a smallest half-size of 0.2 and
    // skinWidth 0.1, partialExtent is 0.18, the distance the part is put back from the hit point.
    // A template that omits layerMask leaves it 0, so no layer counts as solid.
    registry.add<DontGoThroughThings>("DontGoThroughThings")
        .field("layerMask", &DontGoThroughThings::layerMask)
        .field("skinWidth", &DontGoThroughThings::skinWidth);
    // Both ends default to opaque white, so a template or code has to set at least one for the
    // colour to change.
    with_tween_timing(registry.add<TweenSpriteColor>("TweenSpriteColor"))
        .field("from", &TweenSpriteColor::from)
        .field("to", &TweenSpriteColor::to);
    // Here from and to are single alpha values, not colours. The defaults 1 and 0 already give a
    // full fade-out.
    with_tween_timing(registry.add<TweenSpriteAlpha>("TweenSpriteAlpha"))
        .field("from", &TweenSpriteAlpha::from)
        .field("to", &TweenSpriteAlpha::to);
}

}  // namespace game
