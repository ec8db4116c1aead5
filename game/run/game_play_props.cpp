#include "engine/core/game_object.hpp"
#include "game/level/prop.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/run/services.hpp"

// Prop placement before a launch: the prop button shows the map's slots, a tapped slot opens the
// prop panel, and an owned prop chosen there goes into that slot.

namespace game {

void GamePlayCTL::_CrePop(const engine::TemplateRef& prop) {
    if (engine::GameObject* panel = _PnlProp.get()) panel->set_active(!panel->active_self());
    if (PropHolder* slot = _PropCurrent.get()) slot->GetProp(prop);
    run_services::click_button(world());
}

}  // namespace game
