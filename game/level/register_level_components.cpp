/*
 * Ties each level component to the name that templates use for it, and each loadable member to a
 * field name. The registrations do not depend on one another, and ground adds its own through a
 * separate function. State that a component works out while running is left off the lists.
 */
#include "game/level/register_level_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/level/background_quad.hpp"
#include "game/level/effect_coin.hpp"
#include "game/level/ground.hpp"
#include "game/level/map.hpp"
#include "game/level/particle_element.hpp"
#include "game/level/particles_manager.hpp"
#include "game/level/prop.hpp"
#include "game/level/random_audio.hpp"

namespace game {

// The quoted names are plain text matched against data, so the compiler cannot check them:
// renaming a member breaks the build here, but changing a string only shows up when a template is
// read.
void register_level_components(engine::ComponentRegistry& registry) {
    registry.add<ParticlesManager>("ParticlesManager");
    registry.add<ParticleElement>("ParticleElement")
        .field("_emissionCount", &ParticleElement::_emissionCount)
        .field("_maxStrength", &ParticleElement::_maxStrength)
        .field("_affectCount", &ParticleElement::_affectCount)
        .field("_affectLifeTime", &ParticleElement::_affectLifeTime)
        .field("_affectSpeed", &ParticleElement::_affectSpeed)
        .field("_affectSize", &ParticleElement::_affectSize);
    // The cached audio source is not a field, because `_AudioSorce` finds it on first use. A list
    // left empty makes Play do nothing.
    registry.add<RandomAudio>("RandomAudio").field("_AudioClip", &RandomAudio::_AudioClip);
    // The menu looks for this type on the coins it makes from its prefab, and warns when the
    // prefab has none.
    registry.add<EffectCoin>("EffectCoin")
        .field("tweenScale", &EffectCoin::tweenScale)
        .field("tweenPosition", &EffectCoin::tweenPosition)
        .field("_AudioCoin", &EffectCoin::_AudioCoin)
        .field("_SpriteCoin", &EffectCoin::_SpriteCoin);
    register_ground_component(registry);
    registry.add<AutoTweenEnable>("AutoTweenEnable")
        .field("twas", &AutoTweenEnable::twas)
        .field("twss", &AutoTweenEnable::twss)
        .field("twps", &AutoTweenEnable::twps);
    // Has no fields, but must be known by name so that a template root can carry it; otherwise
    // `prop_of_copy` adds one and warns.
    registry.add<Prop>("Prop");
    // A template can preset the chosen prop, yet loading it places nothing: a copy appears only
    // when Reset(false) runs, directly or through GetProp. `_PropCurrent` is left out because
    // Reset sets it.
    registry.add<PropHolder>("PropHolder").field("_PropPrefabs", &PropHolder::_PropPrefabs);
    // The lists the map fills itself (PropPlaceholders, _AllProp, _AllArrowShotZone) are not
    // read from files.
    registry.add<Map>("Map")
        .field("ID", &Map::ID)
        .field("_CameraPropPosi", &Map::_CameraPropPosi)
        .field("_CameraPropOrthoSize", &Map::_CameraPropOrthoSize)
        .field("_ZoonBornQuadBG", &Map::_ZoonBornQuadBG)
        .field("_PropPrefabs", &Map::_PropPrefabs)
        .field("_ListTranForm", &Map::_ListTranForm)
        .field("_PosiCenterToCreateBG", &Map::_PosiCenterToCreateBG);
    registry.add<BackgroundQuad>("BackgroundQuad")
        .field("_Sprites", &BackgroundQuad::_Sprites)
        .field("_Tints", &BackgroundQuad::_Tints)
        .field("_MinScale", &BackgroundQuad::_MinScale)
        .field("_MaxScale", &BackgroundQuad::_MaxScale)
        .field("_RandomFlip", &BackgroundQuad::_RandomFlip);
}

}  // namespace game
