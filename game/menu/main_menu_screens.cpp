// The main menu's screens: which panels show as the player moves between the main menu, level
// select and a run.

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/services/bridge_controller.hpp"

namespace game {
namespace {

void set_shown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) target->set_active(shown);
}

}  // namespace

void MainMenuCTL::ShowGamePlay() {
    set_shown(_PnlGamePlay, true);
    set_shown(_PnlUiGamePlay, true);
    set_shown(_PnlSelectStage, false);
    set_shown(_PnlAnimShowMainMenu, false);
    set_shown(_PnlMainMenu, false);
    PlayTween(_AnimGamePlay);
    if (GamePlayCTL* run = world().instance<GamePlayCTL>()) run->StartGame();
    ClickButton();
    bridge::load_native(world(), 1);
}

}  // namespace game
