#pragma once
// Sits on the menu canvas and hands its buttons' operations to the main menu (and the rate
// panel's "later" to the run controller), so the menu screens (a template of their own) need no
// reference into the scene. Each operation does nothing while its controller is missing.

#include "engine/core/component.hpp"

namespace game {

class MenuScreen : public engine::Component {};

// The operations the menu screens' buttons may name: "LevelSelectShow", "ActivePause",
// "BackToMenu", "ActiveSetting", "ChangeSoundOnOff", "ChangeSlowOnOff", "AskQuit", "Quit",
// "Rate", "Share", "RateEndGame", "LaterRate".
void register_menu_screen_operations();

}  // namespace game
