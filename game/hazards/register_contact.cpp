/*
 * Ties the value names used in level and prop templates to members of the contact hazards. Each
 * add call names a component type, and the field calls chained to it list the members a template
 * may set. A member left out here, such as the saw's jam state, keeps the value its class gives
 * it.
 */
#include "engine/assets/component_registry.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/ui/tweens.hpp"
#include "game/hazards/bouncy.hpp"
#include "game/hazards/conveyor.hpp"
#include "game/hazards/register_hazard_components.hpp"
#include "game/hazards/saw.hpp"
#include "game/hazards/slow_on_hit.hpp"
#include "game/hazards/sound_hit.hpp"
#include "game/hazards/speed_bost.hpp"
#include "game/hazards/steam.hpp"

namespace game {
void register_contact_hazards(engine::ComponentRegistry& registry) {
    // Three keys differ from their members: `_maxDragSpeed`, `_maxTwistSpeed` and `_cutThrough`.
    // Left unset, those limits stay infinite. A `time` above 0 makes the blade start with its
    // clips held for that many seconds.
    registry.add<Saw>("Saw")
        .field("_force", &Saw::_force)
        .field("_maxDragSpeed", &Saw::max_drag_speed)
        .field("_maxTwistSpeed", &Saw::max_twist_speed)
        .field("_cutThrough", &Saw::cut_through_damage)
        .field("_rotateSpeed", &Saw::_rotateSpeed)
        .field("_Damage", &Saw::_Damage)
        .field("_audioSource", &Saw::_audioSource)
        .field("_Pitch", &Saw::_Pitch)
        .field("time", &Saw::time)
        .field("_IdleAudio", &Saw::_IdleAudio)
        .field("ActiveAudio", &Saw::ActiveAudio)
        .field("ActiveSoundTime", &Saw::ActiveSoundTime);
    registry.add<SlowOnHit>("SlowOnHit");
    // `_AudioClip` is inherited from RandomAudio; the two speeds are SoundHit's own.
    registry.add<SoundHit>("SoundHit")
        .field("_AudioClip", &SoundHit::_AudioClip)
        .field("_minForceToSound", &SoundHit::_minForceToSound)
        .field("_maxForceToSound", &SoundHit::_maxForceToSound);
    registry.add<Bouncy>("Bouncy")
        .field("_BounceForce", &Bouncy::_BounceForce)
        .field("_ForceMode", &Bouncy::_ForceMode)
        .field("_BounceFrames", &Bouncy::_BounceFrames);
    registry.add<SpeedBost>("SpeedBost")
        .field("_force", &SpeedBost::_force)
        .field("transforms", &SpeedBost::transforms)
        .field("_TransMove", &SpeedBost::_TransMove)
        .field("i", &SpeedBost::i);
    // The key strings are what templates spell, so renaming a member such as `_SteamFoece` must
    // leave its key alone.
    registry.add<Steam>("Steam")
        .field("_SteamFoece", &Steam::_SteamFoece)
        .field("_ForceMode", &Steam::_ForceMode)
        .field("_BounceFrames", &Steam::_BounceFrames)
        .field("VectorForce", &Steam::VectorForce)
        .field("_isSlow", &Steam::_isSlow);
    registry.add<Conveyor>("Conveyor").field("_Dir", &Conveyor::_Dir).field("_Force", &Conveyor::_Force);
}

}  // namespace game
