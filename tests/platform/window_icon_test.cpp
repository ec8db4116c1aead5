#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/game_files.hpp"
#include "engine/platform/display.hpp"

namespace engine {
namespace {

// The icon the build renders for the window, and what a missing or broken one does.
TEST(WindowIcon, TheGamesIconSetsAndABadOneIsRefused) {
    DisplayOptions options;
    options.headless = true;
    auto display = Display::open(options);
    ASSERT_NE(display, nullptr);
    ASSERT_FALSE(game_files().icon.empty()) << "the build note names no window icon";
    EXPECT_TRUE(display->set_icon(game_files().icon)) << game_files().icon;

    EXPECT_FALSE(display->set_icon("/nonexistent/icon.png"));
    const std::filesystem::path broken = std::filesystem::temp_directory_path() / "tw_broken_icon.png";
    std::ofstream(broken) << "not a picture";
    EXPECT_FALSE(display->set_icon(broken));
    std::filesystem::remove(broken);
}

}  // namespace
}  // namespace engine
