/*
 * Sends key actions straight to the input and records what the buttons bound to them report. Each
 * button carries a shortcut component naming its action, and its press, release and click handlers
 * write to one shared journal. A down has to be followed by its up, or by the button going away,
 * before the same action can press again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_key_shortcut.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using testing::UiWorld;

struct Shortcuts : UiWorld {
    std::vector<std::string> journal;
    UiButton& bound(const std::string& name, const std::string& action, Vec2 position = {0, 0}) {
        auto& button = add_button<UiButton>(root, name, {100, 60}, position);
        button.game_object().add_component<UiKeyShortcut>().action = action;
        button.on_press.add([this, name](UiButton&) { journal.push_back(name + ":press"); });
        button.on_release.add([this, name](UiButton&) { journal.push_back(name + ":release"); });
        button.on_click.add([this, name](UiButton&) { journal.push_back(name + ":click"); });
        return button;
    }
};

TEST_F(Shortcuts, AnActionHoldsAndReleasesItsButtonLikeAPointer) {
    bound("Start", "start");
    bound("Eject", "eject", {300, 0});
    EXPECT_TRUE(input.action_down("start"));
    EXPECT_TRUE(input.action_down("start") == false) << "a held key does not press again";
    EXPECT_TRUE(input.action_up("start"));
    // No button carries this action and it was never pressed, so the up is not taken.
    EXPECT_FALSE(input.action_up("jump"));
    EXPECT_EQ(journal, (std::vector<std::string>{"Start:press", "Start:release", "Start:click"}));
}

TEST_F(Shortcuts, HiddenOrDisabledButtonsIgnoreTheirKeys) {
    UiButton& start = bound("Start", "start");
    start.set_is_enabled(false);
    EXPECT_FALSE(input.action_down("start"));
    start.set_is_enabled(true);
    EXPECT_TRUE(input.action_down("start"));
    start.game_object().set_active(false);  // hidden while held: the button lets go, no click
    // False, because hiding the button had already ended the hold and the up finds nothing to
    // release.
    EXPECT_FALSE(input.action_up("start"));
    EXPECT_EQ(journal, (std::vector<std::string>{"Start:press"}));
    start.game_object().set_active(true);
    EXPECT_TRUE(input.action_down("start")) << "the key is free to press it again";
}

}  // namespace
}  // namespace engine
