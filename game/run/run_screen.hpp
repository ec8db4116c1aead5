#pragma once
// Sits on the run screen's canvas and hands its buttons' operations to the run controller, so
// the screen (a template of its own) needs no reference into the scene. Each operation does
// nothing while there is no run controller.

#include "engine/core/component.hpp"

namespace game {

class RunScreen : public engine::Component {};

// The operations the run screen's buttons may name: "ClickForce", "UnClick", "Eject",
// "ReplayGame", "X2Coin", "Get100Coin", "WatchVideo", "LaterRate", "_NextPos", "_PrePos",
// "ShowPnlVehicle", "ShowStickShop", "ClickPropBt", "DoneProp", "UnActivePnlProp".
void register_run_screen_operations();

}  // namespace game
