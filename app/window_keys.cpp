/*
 * Passes one frame's key actions to the display and the UI input. Focus moves before the other
 * presses are handed on, and releases come last, so a key pressed and released within one frame
 * arrives in that order.
 */
#include "app/window_keys.hpp"

#include <string>

#include "engine/platform/display.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/ui_input.hpp"

namespace app {
namespace {

// Actions the window and the focus answer themselves; no button is bound to them.
bool answered_here(const std::string& action) {
    return action == "fullscreen" || action == "focus_next" || action == "focus_prev";
}

}  // namespace

void forward_keys(const engine::Input& input, engine::Display& display, engine::UiInput* ui) {
    if (input.action_pressed("fullscreen")) display.toggle_fullscreen();
    bool back_taken = false;
    if (ui) {
        if (input.action_pressed("focus_next")) ui->focus_next();
        if (input.action_pressed("focus_prev")) ui->focus_previous();
        for (const std::string& action : input.actions_pressed()) {
            if (answered_here(action)) continue;
            const bool taken = ui->action_down(action);
            // Remembers whether a button used "back", so one key press does not also leave
            // fullscreen.
            if (action == "back") back_taken = taken;
        }
        for (const std::string& action : input.actions_released())
            if (!answered_here(action)) ui->action_up(action);
    }
    // Without a UI input nothing can take "back", and it still leaves fullscreen.
    if (input.action_pressed("back") && !back_taken && display.fullscreen()) display.set_fullscreen(false);
}

}  // namespace app
