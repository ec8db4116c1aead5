/*
 * Binds the template names of the arrow, the bow turret, the arrow zone and the spawner to their
 * members. Each chain pairs a key with a member pointer, so the key is the contract with the
 * templates and the member may be called something else.
 */
#include "game/hazards/register_hazard_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "game/effects/random_audio.hpp"
#include "game/hazards/arrow.hpp"
#include "game/hazards/arrow_shot_zone.hpp"
#include "game/hazards/bow_turret.hpp"
#include "game/hazards/spawner.hpp"

namespace game {

// The running state (a turret's loaded arrow and shot sequence, a zone's set, a spawner's
// dropped bodies and sequence) is not read from files.
void register_shooters_hazards(engine::ComponentRegistry& registry) {
    // Five keys differ from their members: `_Sparks`, `_SparkCount`, `_Sound`, `_AudioShot` and
    // `_AudioHit`. Change a member's name freely, but keep its key, or existing templates no
    // longer match it.
    registry.add<Arrow>("Arrow")
        .field("_isFlying", &Arrow::_isFlying)
        .field("_speed", &Arrow::_speed)
        .field("_damage", &Arrow::_damage)
        .field("_Force", &Arrow::_Force)
        .field("_ShotPosition", &Arrow::_ShotPosition)
        .field("_collider", &Arrow::_collider)
        .field("_Rigi", &Arrow::_Rigi)
        .field("_Sparks", &Arrow::spark_effect)
        .field("_SparkCount", &Arrow::spark_count)
        .field("_Sound", &Arrow::sound_player)
        .field("_AudioShot", &Arrow::audio_shot)
        .field("_AudioHit", &Arrow::audio_hit);
    registry.add<BowTurret>("BowTurret")
        .field("_ArrowPrefabs", &BowTurret::_ArrowPrefabs)
        .field("_ArrowPos", &BowTurret::_ArrowPos)
        .field("_NumArrowCanShot", &BowTurret::_NumArrowCanShot)
        .field("_radius", &BowTurret::_radius)
        .field("TimeReload", &BowTurret::TimeReload);
    registry.add<ArrowShotZone>("ArrowShotZone")
        .field("_ArrowPrefabs", &ArrowShotZone::_ArrowPrefabs)
        .field("_ArrowAngle", &ArrowShotZone::_ArrowAngle)
        .field("_TargetZone", &ArrowShotZone::_TargetZone)
        .field("Zone", &ArrowShotZone::Zone)
        .field("_TimeDelayShot", &ArrowShotZone::_TimeDelayShot)
        .field("_ArrowCount", &ArrowShotZone::_ArrowCount);
    // The min and max pairs are the bounds of random draws made for each drop. With the class
    // defaults, 10 bodies and waits of 0 to 1 s, a launch takes about 5 s on average. An `_amount`
    // of 0 or less drops nothing, and so does an empty `_PrefabsSpawner`.
    registry.add<Spawner>("Spawner")
        .field("_zone", &Spawner::_zone)
        .field("_amount", &Spawner::_amount)
        .field("_PrefabsSpawner", &Spawner::_PrefabsSpawner)
        .field("_minDelay", &Spawner::_minDelay)
        .field("_maxDelay", &Spawner::_maxDelay)
        .field("_minStartSpeed", &Spawner::_minStartSpeed)
        .field("_maxStartSpeed", &Spawner::_maxStartSpeed);
}

}  // namespace game
