#include "app/window_keys.hpp"

#include <string_view>

#include "engine/platform/display.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/ui_input.hpp"

namespace app {

void forward_keys(const engine::Input& input, engine::Display& display, engine::UiInput* ui) {
    if (input.action_pressed("fullscreen")) display.toggle_fullscreen();
    bool back_taken = false;
    if (ui) {
        for (const char* action : {"start", "eject", "back"}) {
            if (input.action_pressed(action)) {
                const bool taken = ui->action_down(action);
                if (std::string_view(action) == "back") back_taken = taken;
            }
            if (input.action_released(action)) ui->action_up(action);
        }
    }
    // No button wants "back" yet (the pause panel will): in fullscreen it means "let me out".
    if (input.action_pressed("back") && !back_taken && display.fullscreen()) display.set_fullscreen(false);
}

}  // namespace app
