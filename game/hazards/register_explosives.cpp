/*
 * Gives the bomb, brick wall and chain ball their template names and lists which of their members
 * a template can fill. Tuning numbers, object references and state flags all go through the same
 * field calls, so a flag such as `_IsBum` can be given a starting value as well.
 */
#include "engine/assets/component_registry.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hazards/bomb.hpp"
#include "game/hazards/brick_wall.hpp"
#include "game/hazards/chain_ball.hpp"
#include "game/hazards/register_hazard_components.hpp"

namespace game {

void register_explosives_hazards(engine::ComponentRegistry& registry) {
    // The references found when a bomb starts are readable too; Start finds them again.
    registry.add<Bomb>("Bomb")
        .field("_IsBum", &Bomb::_IsBum)
        .field("_triggerForce", &Bomb::_triggerForce)
        .field("_blowForce", &Bomb::_blowForce)
        .field("_blowRadius", &Bomb::_blowRadius)
        .field("_blowTime", &Bomb::_blowTime)
        .field("_blowDelay", &Bomb::_blowDelay)
        .field("_radius", &Bomb::_radius)
        .field("_force", &Bomb::_force)
        .field("_blowParticles", &Bomb::_blowParticles)
        .field("_Spriterenderer", &Bomb::_Spriterenderer)
        .field("_collider", &Bomb::_collider)
        .field("_rigi", &Bomb::_rigi)
        .field("_audioSource", &Bomb::_audioSource)
        .field("_pos", &Bomb::_pos)
        .field("_BombChild", &Bomb::_BombChild)
        .field("_RocketChild", &Bomb::_RocketChild);
    // `_isHit` is a state flag, yet it is readable too, so a template value replaces the one the
    // class starts with.
    registry.add<BrickWall>("BrickWall").field("_rigi", &BrickWall::_rigi).field("_isHit", &BrickWall::_isHit);
    registry.add<ChainBall>("ChainBall").field("_rigi", &ChainBall::_rigi);
}

}  // namespace game
