/*
 * Connects the run screen's button operations, by name, to methods of the run controller and the
 * main menu. Two helpers each store a small handler for `RunScreen` under the operation's name.
 * When an operation fires, its handler looks for the target in that screen's own world, so the
 * global table holds no pointer to a controller or menu.
 */
#include "game/run/run_screen.hpp"

#include <functional>
#include <string>

#include "engine/core/world.hpp"
#include "engine/ui/ui_messages.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/seams/menu_services.hpp"

namespace game {
namespace {

// The handler copies only the member pointer `call`, so no controller has to exist at
// registration. Looking it up on each press also lets the controller be replaced between presses.
void forward(const std::string& operation, void (GamePlayCTL::*call)()) {
    engine::UiMessages::global().add<RunScreen>(operation, std::function<void(RunScreen&)>([call](RunScreen& screen) {
        if (GamePlayCTL* run = screen.world().instance<GamePlayCTL>()) (run->*call)();
    }));
}

// The run screen's buttons that belong to the main menu (pause, back to level select).
void forward_to_menu(const std::string& operation, void (MenuServices::*call)()) {
    // `call` points to a virtual method of the interface, and calling through it still dispatches
    // to the installed implementation.
    engine::UiMessages::global().add<RunScreen>(operation, std::function<void(RunScreen&)>([call](RunScreen& screen) {
        if (MenuServices* menu = screen.world().instance<MenuServices>()) (menu->*call)();
    }));
}

}  // namespace

// A method must take no arguments and return void to fit either helper.
void register_run_screen_operations() {
    forward_to_menu("ActivePause", &MenuServices::ActivePause);
    forward_to_menu("BackToMenu", &MenuServices::BackToMenu);
    forward("ClickForce", &GamePlayCTL::ClickForce);
    forward("UnClick", &GamePlayCTL::UnClick);
    forward("Eject", &GamePlayCTL::Eject);
    forward("ReplayGame", &GamePlayCTL::ReplayGame);
    forward("X2Coin", &GamePlayCTL::X2Coin);
    forward("Get100Coin", &GamePlayCTL::Get100Coin);
    forward("WatchVideo", &GamePlayCTL::WatchVideo);
    forward("LaterRate", &GamePlayCTL::LaterRate);
    forward("_NextPos", &GamePlayCTL::_NextPos);
    forward("_PrePos", &GamePlayCTL::_PrePos);
    forward("ShowPnlVehicle", &GamePlayCTL::ShowPnlVehicle);
    forward("ShowStickShop", &GamePlayCTL::ShowStickShop);
    forward("ClickPropBt", &GamePlayCTL::ClickPropBt);
    forward("DoneProp", &GamePlayCTL::DoneProp);
    forward("UnActivePnlProp", &GamePlayCTL::UnActivePnlProp);
}

}  // namespace game
