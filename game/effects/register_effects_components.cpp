/*
 * Registers the effect components by name and binds the members that a template may set. State
 * that the components work out while running is left unbound.
 */
#include "game/effects/register_effects_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/effects/effect_coin.hpp"
#include "game/effects/particle_element.hpp"
#include "game/effects/particles_manager.hpp"
#include "game/effects/random_audio.hpp"

namespace game {

void register_effects_components(engine::ComponentRegistry& registry) {
    // No fields: the manager's map is rebuilt from its children on Awake.
    registry.add<ParticlesManager>("ParticlesManager");
    // The original lifetime, speed and size are not bound because Awake reads them from the
    // particle system.
    registry.add<ParticleElement>("ParticleElement")
        .field("_emissionCount", &ParticleElement::_emissionCount)
        .field("_maxStrength", &ParticleElement::_maxStrength)
        .field("_affectCount", &ParticleElement::_affectCount)
        .field("_affectLifeTime", &ParticleElement::_affectLifeTime)
        .field("_affectSpeed", &ParticleElement::_affectSpeed)
        .field("_affectSize", &ParticleElement::_affectSize);
    registry.add<RandomAudio>("RandomAudio").field("_AudioClip", &RandomAudio::_AudioClip);
    // The field name tweenPosition differs from its member tween_position; templates must use the
    // former. The take-coin callback is set in code by the coin's owner.
    registry.add<EffectCoin>("EffectCoin")
        .field("tweenScale", &EffectCoin::tweenScale)
        .field("tweenPosition", &EffectCoin::tween_position)
        .field("_AudioCoin", &EffectCoin::_AudioCoin)
        .field("_SpriteCoin", &EffectCoin::_SpriteCoin);
    registry.add<AutoTweenEnable>("AutoTweenEnable")
        .field("twas", &AutoTweenEnable::twas)
        .field("twss", &AutoTweenEnable::twss)
        .field("twps", &AutoTweenEnable::twps);
}

}  // namespace game
