// The window's keys as the frame loop hands them on: F11 toggles fullscreen; Escape, the "back"
// action, goes to a button bound to it first and otherwise leaves fullscreen.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/window_keys.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/ui_input_feed.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_key_shortcut.hpp"
#include "engine/ui/ui_sprite.hpp"

namespace {

using engine::Vec2;

// One row of the table at the end: the window and key to start from, and what has to be true after
// the key is released.
struct Case {
    // Becomes part of the test's name, so it has to be unique and may hold only letters, digits
    // and underscores.
    const char* name;
    bool fullscreen_before;
    const char* key;
    bool back_button;  // a button bound to "back" is on screen (a pause panel, one day)
    bool fullscreen_after;
    int back_clicks;
};

class WindowKeys : public ::testing::TestWithParam<Case> {
protected:
    // Sets up the window and the UI input but no canvas; a test that needs the button calls
    // add_back_button().
    void SetUp() override {
        engine::DisplayOptions options;
        options.headless = true;
        display = engine::Display::open(options);
        ASSERT_NE(display, nullptr);
        SDL_ShowWindow(display->sdl_window());  // as the game's window is: SDL defers a hidden window's fullscreen
        world = std::make_unique<engine::World>(1);
        ui = &world->add_system<engine::UiInput>(*world);
    }
    // Drops the world while the display is still open. ui points to a system of that world and is
    // not to be used after this.
    void TearDown() override { world.reset(); }

    // Makes the canvas as well as the button, so it is called at most once in a test and before
    // anything looks for "Canvas". The shortcut's action "back" is what ties the button to Escape;
    // each click is counted.
    void add_back_button() {
        engine::GameObject& root = world->create("Canvas");
        root.add_component<engine::UiCanvas>();
        engine::GameObject& object = world->create("Back", &root);
        object.add_component<engine::UiSprite>();
        auto& button = object.add_component<engine::UiButton>();
        button.on_click.add([this](engine::UiButton&) { ++back_clicks; });
        object.add_component<engine::UiKeyShortcut>().action = "back";
    }

    // The key goes down in one frame and comes up in the next.
    void press(const std::string& key) {
        input.begin_frame();
        input.key_down(key);
        app::forward_keys(input, *display, ui);
        input.begin_frame();
        input.key_up(key);
        app::forward_keys(input, *display, ui);
    }

    std::unique_ptr<engine::Display> display;
    std::unique_ptr<engine::World> world;
    // Owned by the world, set in SetUp.
    engine::UiInput* ui = nullptr;
    engine::Input input;
    int back_clicks = 0;
};

TEST_P(WindowKeys, TheKeyLeavesTheWindowAsItShould) {
    const Case& c = GetParam();
    // Read before the switch to fullscreen, as the size that the window has to return to.
    const Vec2 windowed = display->window_size();
    if (c.back_button) add_back_button();
    display->set_fullscreen(c.fullscreen_before);
    // Stops here if the window did not take the starting state; the check after the key would
    // otherwise prove nothing.
    ASSERT_EQ(display->fullscreen(), c.fullscreen_before);
    press(c.key);
    EXPECT_EQ(display->fullscreen(), c.fullscreen_after);
    EXPECT_EQ(back_clicks, c.back_clicks);
    // Applies to each case that ends in a window, also the one that never left it.
    if (!c.fullscreen_after) {
        EXPECT_EQ(display->window_size(), windowed) << "the window is not back at its windowed size";
    }
}

// The same window and back button, with a dialog over the button.
class WindowKeysUnderADialog : public WindowKeys {};

// A plain TEST_F on a fixture that can take parameters: there is no Case here, so GetParam() must
// not be called.
TEST_F(WindowKeysUnderADialog, ACoveredBackButtonTakesNoEscape) {
    add_back_button();
    // Has to come after add_back_button(), which makes the canvas. As the later child the dialog
    // lies over the button, and its sprite alone is enough to cover it.
    engine::GameObject& dialog = world->create("Dialog", world->find("Canvas"));
    dialog.add_component<engine::UiSprite>().set_size({2000, 2000});  // over the whole screen
    display->set_fullscreen(true);
    press("Escape");
    EXPECT_EQ(back_clicks, 0) << "the player cannot reach the button under the dialog";
    EXPECT_FALSE(display->fullscreen()) << "no button took Escape, so it left fullscreen";
}

// Two rows show the order of claims on Escape. Both start in fullscreen: without a button the
// window leaves it, and with one the button gets its single click and the window stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeys,
    ::testing::Values(Case{"F11GoesFullscreen", false, "F11", false, true, 0},
                      Case{"F11AgainComesBack", true, "F11", false, false, 0},
                      Case{"EscapeLeavesFullscreen", true, "Escape", false, false, 0},
                      Case{"EscapeInAWindowDoesNothing", false, "Escape", false, false, 0},
                      Case{"AButtonBoundToBackTakesEscapeFirst", true, "Escape", true, true, 1},
                      Case{"OtherKeysLeaveFullscreenAlone", true, "Space", false, true, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Tab and Enter as the frame loop hands them on: focus, then a click on the focused button; the
// mouse moving takes the focus away.
TEST(WindowKeysFocus, TabFocusesEnterClicksAndTheMouseTakesTheFocusAway) {
    engine::DisplayOptions options;
    options.headless = true;
    auto display = engine::Display::open(options);
    ASSERT_NE(display, nullptr);
    engine::World world(1);
    auto& ui = world.add_system<engine::UiInput>(world);
    engine::GameObject& root = world.create("Canvas");
    root.add_component<engine::UiCanvas>();
    // The names of the clicked buttons in order, so the checks see which button was clicked and
    // not only how often.
    std::vector<std::string> clicks;
    // Left lies at -200 and Right at 200, so Tab comes to Left first.
    for (const auto& [name, x] : {std::pair{"Left", -200.0f}, std::pair{"Right", 200.0f}}) {
        engine::GameObject& object = world.create(name, &root);
        object.transform().set_local_position({x, 0, 0});
        object.add_component<engine::UiSprite>();
        // Each handler keeps its own copy of the name, since the loop's variable is gone by the
        // time a click comes.
        object.add_component<engine::UiButton>().on_click.add([&clicks, n = std::string(name)](engine::UiButton&) { clicks.push_back(n); });
    }
    engine::Input input;
    // A whole key stroke over two frames, down in the first and up in the second, each handed on.
    auto key = [&](const char* name) {
        input.begin_frame();
        input.key_down(name);
        app::forward_keys(input, *display, &ui);
        input.begin_frame();
        input.key_up(name);
        app::forward_keys(input, *display, &ui);
    };
    // The first Tab focuses Left and the second moves on to Right, so Return clicks Right.
    key("Tab");
    key("Tab");
    key("Return");
    EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
    input.begin_frame();
    // Shift goes down before Tab and both are handed on together, so Tab steps back from Right to
    // Left. The key() helper does not fit here, as it would release Shift before Tab came.
    input.key_down("Left Shift");
    input.key_down("Tab");
    app::forward_keys(input, *display, &ui);
    input.key_up("Tab");
    input.key_up("Left Shift");
    // Space clicks the focused button just as Return does.
    key("Space");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right", "Left"}));

    // Mouse movement reaches the UI through the pointer feed and not through forward_keys.
    input.begin_frame();
    input.mouse_motion();
    engine::feed_ui_pointers(input, ui);
    EXPECT_EQ(ui.focused(), nullptr);
    // Neither button has a key shortcut, so without focus Return has nothing to click and the list
    // keeps its two names.
    key("Return");
    EXPECT_EQ(clicks.size(), 2u) << "no focus and no main button: Enter does nothing";
}

}  // namespace
