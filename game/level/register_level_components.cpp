/*
 * Tells the component registry which level components templates may name and which of their fields
 * they may set. Each string is the key used in template files and each member pointer is where the
 * value lands, so renaming a string breaks existing templates while renaming a member does not.
 */
#include "game/level/register_level_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/level/background_quad.hpp"
#include "game/level/ground.hpp"
#include "game/level/map.hpp"
#include "game/level/prop.hpp"

namespace game {

void register_level_components(engine::ComponentRegistry& registry) {
    register_ground_component(registry);
    registry.add<Prop>("Prop");
    // Only the chosen template is bound; the standing copy, _PropCurrent, is set at run time by
    // Reset().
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
    // Here the keys differ from the member names: a template's "_MinScale" fills min_scale.
    registry.add<BackgroundQuad>("BackgroundQuad")
        .field("_Sprites", &BackgroundQuad::sprites)
        .field("_Tints", &BackgroundQuad::tints)
        .field("_MinScale", &BackgroundQuad::min_scale)
        .field("_MaxScale", &BackgroundQuad::max_scale)
        .field("_RandomFlip", &BackgroundQuad::random_flip);
}

}  // namespace game
