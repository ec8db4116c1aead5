// The window's keys as the frame loop hands them on: F11 toggles fullscreen; Escape, the "back"
// action, goes to a button bound to it first and otherwise leaves fullscreen.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "app/window_keys.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_key_shortcut.hpp"
#include "engine/ui/ui_sprite.hpp"

namespace {

using engine::Vec2;

struct Case {
    const char* name;
    bool fullscreen_before;
    const char* key;
    bool back_button;  // a button bound to "back" is on screen (a pause panel, one day)
    bool fullscreen_after;
    int back_clicks;
};

class WindowKeys : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        engine::DisplayOptions options;
        options.headless = true;
        display = engine::Display::open(options);
        ASSERT_NE(display, nullptr);
        SDL_ShowWindow(display->sdl_window());  // as the game's window is: SDL defers a hidden window's fullscreen
        world = std::make_unique<engine::World>(1);
        ui = &world->add_system<engine::UiInput>(*world);
    }
    void TearDown() override { world.reset(); }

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
    engine::UiInput* ui = nullptr;
    engine::Input input;
    int back_clicks = 0;
};

TEST_P(WindowKeys, TheKeyLeavesTheWindowAsItShould) {
    const Case& c = GetParam();
    const Vec2 windowed = display->window_size();
    if (c.back_button) add_back_button();
    display->set_fullscreen(c.fullscreen_before);
    ASSERT_EQ(display->fullscreen(), c.fullscreen_before);
    press(c.key);
    EXPECT_EQ(display->fullscreen(), c.fullscreen_after);
    EXPECT_EQ(back_clicks, c.back_clicks);
    if (!c.fullscreen_after) {
        EXPECT_EQ(display->window_size(), windowed) << "the window is not back at its windowed size";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeys,
    ::testing::Values(Case{"F11GoesFullscreen", false, "F11", false, true, 0},
                      Case{"F11AgainComesBack", true, "F11", false, false, 0},
                      Case{"EscapeLeavesFullscreen", true, "Escape", false, false, 0},
                      Case{"EscapeInAWindowDoesNothing", false, "Escape", false, false, 0},
                      Case{"AButtonBoundToBackTakesEscapeFirst", true, "Escape", true, true, 1},
                      Case{"OtherKeysLeaveFullscreenAlone", true, "Space", false, true, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
