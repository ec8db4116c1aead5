#pragma once
// The window as the player left it, opened so again next time: its size (the windowed one, when
// it was left fullscreen) and whether it was fullscreen. Kept in window.json in the data folder,
// apart from the save: it is the desktop's business, not the game's progress.
//
//   {"width": 1600, "height": 900, "fullscreen": true}

#include <filesystem>
#include <optional>

namespace app {

struct WindowState {
    int width = 1280, height = 720;  // window points
    bool fullscreen = false;
};

// The same bounds as --size: a window smaller or larger is no window a player left.
constexpr int kLeastWindowWidth = 320, kLeastWindowHeight = 240, kMostWindowSide = 8192;

std::filesystem::path window_state_file(const std::filesystem::path& data_folder);

// The state saved in `file`; none when there is none, or it is damaged or out of bounds (logged:
// the window then opens at its default).
std::optional<WindowState> load_window_state(const std::filesystem::path& file);
// Writes the state whole or not at all (a new file moved over the old). False, logged, on failure.
bool save_window_state(const std::filesystem::path& file, const WindowState& state);

// The window to open: a size asked on the command line (--size) wins over the saved one, and
// fullscreen is still remembered; with neither, the default.
WindowState window_to_open(const std::optional<WindowState>& saved, bool size_asked, int width, int height);

}  // namespace app
