// The window opens as the player left it: its size and fullscreen come back from window.json,
// a size on the command line wins, and a file that is damaged or out of bounds is no window.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/window_state.hpp"
#include "tests/support/temp_folder.hpp"

namespace app {
namespace {

// The two saved states differ in every field, so the second load can only pass if the new values
// took the place of the old. The first load runs before anything is written, which pins that an
// absent file gives an empty optional.
TEST(WindowState, WhatIsSavedComesBackAndASecondSaveReplacesIt) {
    tw_test_support::TempFolder folder{"window"};
    const auto file = window_state_file(folder.path());
    EXPECT_FALSE(load_window_state(file)) << "nothing saved yet";
    ASSERT_TRUE(save_window_state(file, WindowState{1600, 900, true}));
    auto loaded = load_window_state(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 1600);
    EXPECT_EQ(loaded->height, 900);
    EXPECT_TRUE(loaded->fullscreen);
    ASSERT_TRUE(save_window_state(file, WindowState{800, 600, false}));
    loaded = load_window_state(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 800);
    EXPECT_FALSE(loaded->fullscreen);
    // The name checked is the state file's own path with ".new" added; after two successful saves
    // nothing may be left under it.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new")) << "no half-written file is left behind";
}

TEST(WindowState, ADamagedOrImpossibleFileIsNoWindow) {
    // The last entry needs a range check made before narrowing: -4294966000 + 4294967296 is 1296,
    // so a 32-bit int would hold a believable width.
    const char* const files[] = {
        "",
        "{\"width\": 1600, \"height\": 9",                       // cut short
        "[1600, 900]",
        "{\"height\": 900}",
        "{\"width\": \"1600\", \"height\": 900}",
        "{\"width\": 1600.5, \"height\": 900}",
        "{\"width\": 1600, \"height\": 900, \"fullscreen\": 1}",
        "{\"width\": 100, \"height\": 900}",                     // smaller than any window
        "{\"width\": 1600, \"height\": 90000}",
        "{\"width\": -4294966000, \"height\": 900}",             // wraps into range as an int
    };
    tw_test_support::TempFolder folder{"window"};
    const auto file = window_state_file(folder.path());
    // Each text replaces the one before. The unnamed stream closes at the end of its statement, so
    // the load reads a finished file.
    for (const char* text : files) {
        { std::ofstream(file, std::ios::binary) << text; }
        EXPECT_FALSE(load_window_state(file)) << text;
    }
    { std::ofstream(file, std::ios::binary) << "{\"width\": 320, \"height\": 240}"; }
    // Fullscreen may be missing and reads as false, while a missing width was refused above.
    const auto smallest = load_window_state(file);
    ASSERT_TRUE(smallest) << "the smallest window --size allows, without fullscreen named";
    EXPECT_FALSE(smallest->fullscreen);
    EXPECT_FALSE(save_window_state(file, WindowState{0, 0, false})) << "a window that never had a size";
}

TEST(WindowState, TheCommandLinesSizeWinsAndFullscreenStaysRemembered) {
    struct Case {
        const char* what;
        std::optional<WindowState> saved;
        bool size_asked;
        int width, height;
        bool fullscreen;
    };
    const Case cases[] = {
        {"nothing saved: the default", std::nullopt, false, 1280, 720, false},
        {"nothing saved, a size asked", std::nullopt, true, 640, 480, false},
        {"the saved window", WindowState{1600, 900, true}, false, 1600, 900, true},
        {"a size asked over the saved one", WindowState{1600, 900, true}, true, 640, 480, true},
    };
    for (const Case& c : cases) {
        // Without a request the defaults 1280x720 are still passed in, so only the flag tells them
        // from a real request. In the third case they must lose to the saved 1600x900; in the
        // fourth 640x480 wins, yet fullscreen stays true from the saved state.
        const int asked_width = c.size_asked ? 640 : 1280, asked_height = c.size_asked ? 480 : 720;
        const WindowState open = window_to_open(c.saved, c.size_asked, asked_width, asked_height);
        EXPECT_EQ(open.width, c.width) << c.what;
        EXPECT_EQ(open.height, c.height) << c.what;
        EXPECT_EQ(open.fullscreen, c.fullscreen) << c.what;
    }
}

}  // namespace
}  // namespace app
