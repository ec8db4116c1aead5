/*
 * Presses the start shortcut once kPressAt has passed, tries again next frame if the press is
 * refused, and releases it when the bar reaches the fill.
 */
#include "app/auto_launch.hpp"

#include "engine/ui/ui_input.hpp"
#include "game/run/force_bar.hpp"
#include "game/run/game_play_ctl.hpp"

namespace app {

void AutoLaunch::frame_end() {
    engine::UiInput* input = world_.system<engine::UiInput>();
    game::GamePlayCTL* run = world_.instance<game::GamePlayCTL>();
    game::ForceBar* bar = run ? run->_forceBar.get() : nullptr;
    if (released_ || !input || !bar) return;
    if (!pressed_) {
        if (world_.time().real_time() < kPressAt) return;
        pressed_ = input->action_down("start");
        return;
    }
    // Within half a step counts as reached.
    if (bar->Value() + game::ForceBar::kStep / 2 < fill_) return;
    input->action_up("start");
    released_ = true;
}

}  // namespace app
