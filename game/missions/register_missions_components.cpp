/*
 * Ties text names to MissionSet so that data can refer to it: field names go into the component
 * registry passed in, and operation names go into the engine's shared table of UI messages.
 */
#include "game/missions/register_missions_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_messages.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/missions/mission_set.hpp"

namespace game {

void register_missions_components(engine::ComponentRegistry& registry) {
    registry.add<MissionSet>("MissionSet")
        .field("_TxtMission", &MissionSet::_TxtMission)
        .field("_TxtCount", &MissionSet::_TxtCount)
        .field("_TxtRewardCoin", &MissionSet::_TxtRewardCoin)
        .field("_PanelFillEnd", &MissionSet::_PanelFillEnd)
        .field("BtnReceive", &MissionSet::BtnReceive)
        .field("BtnX2CoinCompleteMission", &MissionSet::BtnX2CoinCompleteMission)
        .field("_TxtX2Coin", &MissionSet::_TxtX2Coin)
        .field("_SpriteCoin", &MissionSet::_SpriteCoin)
        .field("_TxtMissionStartGame", &MissionSet::_TxtMissionStartGame)
        .field("_TxtCountStartGame", &MissionSet::_TxtCountStartGame)
        .field("_PanelFillStart", &MissionSet::_PanelFillStart)
        .field("_PnlMissionStart", &MissionSet::_PnlMissionStart);
    // This table is global, not part of the registry argument, so a second call with another
    // registry would add the same three messages to it again.
    engine::UiMessages& messages = engine::UiMessages::global();
    messages.add<MissionSet>("Receive", &MissionSet::Receive);
    messages.add<MissionSet>("ClickX2Coin", &MissionSet::ClickX2Coin);
    // The strings are lookup keys, separate from the C++ names. Renaming a method leaves its key
    // as it was.
    messages.add<MissionSet>("BreakMisson", &MissionSet::BreakMisson);
}

}  // namespace game
