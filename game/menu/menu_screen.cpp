#include "game/menu/menu_screen.hpp"

#include <functional>
#include <string>

#include "engine/core/world.hpp"
#include "engine/ui/ui_messages.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/run/game_play_ctl.hpp"

namespace game {
namespace {

void forward(const std::string& operation, void (MainMenuCTL::*call)()) {
    engine::UiMessages::global().add<MenuScreen>(operation, std::function<void(MenuScreen&)>([call](MenuScreen& screen) {
        if (MainMenuCTL* menu = screen.world().instance<MainMenuCTL>()) (menu->*call)();
    }));
}

}  // namespace

void register_menu_screen_operations() {
    forward("LevelSelectShow", &MainMenuCTL::LevelSelectShow);
    forward("ActivePause", &MainMenuCTL::ActivePause);
    forward("BackToMenu", &MainMenuCTL::BackToMenu);
    forward("ActiveSetting", &MainMenuCTL::ActiveSetting);
    forward("ChangeSoundOnOff", &MainMenuCTL::ChangeSoundOnOff);
    forward("ChangeSlowOnOff", &MainMenuCTL::ChangeSlowOnOff);
    forward("ChangeAnalyticsOnOff", &MainMenuCTL::ChangeAnalyticsOnOff);
    forward("AskQuit", &MainMenuCTL::AskQuit);
    forward("Quit", &MainMenuCTL::Quit);
    forward("Rate", &MainMenuCTL::Rate);
    forward("Share", &MainMenuCTL::Share);
    forward("RateEndGame", &MainMenuCTL::RateEndGame);
    // The rate panel's "later" belongs to the run, which counts the runs since the last ask.
    engine::UiMessages::global().add<MenuScreen>("LaterRate", std::function<void(MenuScreen&)>([](MenuScreen& screen) {
        if (GamePlayCTL* run = screen.world().instance<GamePlayCTL>()) run->LaterRate();
    }));
}

}  // namespace game
