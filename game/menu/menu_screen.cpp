/*
 * Turns the menu canvas's button operations into calls on the controllers that do the work.
 * Registration stores, for the MenuScreen type, a name and a small function in the global
 * UiMessages table. When an operation runs, that function finds its controller through the
 * screen's own world and calls one method on it, so MenuScreen itself holds no state.
 */
#include "game/menu/menu_screen.hpp"

#include <functional>
#include <string>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_messages.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/services/community/community_controller.hpp"

namespace game {
namespace {

// The member pointer is captured by value because the stored function outlives this call. The
// controller is looked up on each press, so no pointer to it is kept between presses.
void forward(const std::string& operation, void (MainMenuCTL::*call)()) {
    engine::UiMessages::global().add<MenuScreen>(operation, std::function<void(MenuScreen&)>([call](MenuScreen& screen) {
        if (MainMenuCTL* menu = screen.world().instance<MainMenuCTL>()) (menu->*call)();
    }));
}

// The settings panel's links belong to the community controller; the menu adds its click.
void forward_link(const std::string& operation, void (CommunityController::*call)()) {
    engine::UiMessages::global().add<MenuScreen>(operation, std::function<void(MenuScreen&)>([call](MenuScreen& screen) {
        // The click comes first and does not depend on the link service: with no
        // CommunityController the player still gets the click, and the press is logged.
        if (MainMenuCTL* menu = screen.world().instance<MainMenuCTL>()) menu->ClickButton();
        if (CommunityController* links = screen.world().instance<CommunityController>())
            (links->*call)();
        else
            engine::log::info("links: no community service here");
    }));
}

}  // namespace

void register_menu_screen_operations() {
    // This one operation goes both ways, since LevelSelectShow toggles between the main menu and
    // level select. ActivePause, ActiveSetting and AskQuit toggle too.
    forward("LevelSelectShow", &MainMenuCTL::LevelSelectShow);
    forward("ActivePause", &MainMenuCTL::ActivePause);
    forward("BackToMenu", &MainMenuCTL::BackToMenu);
    forward("ActiveSetting", &MainMenuCTL::ActiveSetting);
    forward("ChangeSoundOnOff", &MainMenuCTL::ChangeSoundOnOff);
    forward("ChangeSlowOnOff", &MainMenuCTL::ChangeSlowOnOff);
    forward("ChangeAnalyticsOnOff", &MainMenuCTL::ChangeAnalyticsOnOff);
    forward("ChangeMotionOnOff", &MainMenuCTL::ChangeMotionOnOff);
    forward("ChangeRenderScale", &MainMenuCTL::ChangeRenderScale);
    forward("AskQuit", &MainMenuCTL::AskQuit);
    forward("Quit", &MainMenuCTL::Quit);
    forward("Rate", &MainMenuCTL::Rate);
    forward("Share", &MainMenuCTL::Share);
    forward("RateEndGame", &MainMenuCTL::RateEndGame);
    forward_link("OpenFacebook", &CommunityController::OpenFacebook);
    forward_link("OpenInstagram", &CommunityController::OpenInstagram);
    forward_link("MoreGame", &CommunityController::MoreGame);
    // The rate panel's "later" belongs to the run, which counts the runs since the last ask.
    engine::UiMessages::global().add<MenuScreen>("LaterRate", std::function<void(MenuScreen&)>([](MenuScreen& screen) {
        if (GamePlayCTL* run = screen.world().instance<GamePlayCTL>()) run->LaterRate();
    }));
}

}  // namespace game
