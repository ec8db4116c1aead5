/*
 * Keeps the window's size and fullscreen flag in a small JSON file between runs. Loading checks
 * types and bounds before anything is used and gives no state when a check fails; saving refuses a
 * size that loading would reject. The last function merges the loaded state with the size from the
 * command line.
 */
#include "app/window_state.hpp"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "engine/base/log.hpp"

namespace app {
namespace {

bool in_bounds(int width, int height) {
    return width >= kLeastWindowWidth && height >= kLeastWindowHeight && width <= kMostWindowSide &&
           height <= kMostWindowSide;
}

}  // namespace

std::filesystem::path window_state_file(const std::filesystem::path& data_folder) {
    return data_folder / "window.json";
}

std::optional<WindowState> load_window_state(const std::filesystem::path& file) {
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Text that does not parse gives a discarded value instead of an exception. That is not an
    // object, so the check below turns it away, as it does an empty file.
    const nlohmann::json saved = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // Each key is looked for before it is read, since reading a missing one from a const object is
    // not allowed. "fullscreen" may be absent, but not of another type.
    if (!saved.is_object() || !saved.contains("width") || !saved.contains("height") ||
        !saved["width"].is_number_integer() || !saved["height"].is_number_integer() ||
        (saved.contains("fullscreen") && !saved["fullscreen"].is_boolean())) {
        engine::log::warn("window: ", file.string(), " is not a window's size; the window opens at its default");
        return std::nullopt;
    }
    // Read as 64 bits so that the bounds see the real number: 4294968576 cut to 32 bits would pass
    // as 1280.
    const auto width = saved["width"].get<std::int64_t>(), height = saved["height"].get<std::int64_t>();
    if (width < kLeastWindowWidth || height < kLeastWindowHeight || width > kMostWindowSide ||
        height > kMostWindowSide) {
        engine::log::warn("window: the saved size ", width, "x", height, " is out of bounds; the window opens at its default");
        return std::nullopt;
    }
    WindowState state;
    state.width = static_cast<int>(width);
    state.height = static_cast<int>(height);
    state.fullscreen = saved.value("fullscreen", false);
    return state;
}

bool save_window_state(const std::filesystem::path& file, const WindowState& state) {
    if (!in_bounds(state.width, state.height)) return false;
    const nlohmann::ordered_json saved = {{"width", state.width}, {"height", state.height}, {"fullscreen", state.fullscreen}};
    std::filesystem::path fresh = file;
    // "window.json.new" lies beside the old file, so the rename stays within one folder.
    fresh += ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << saved.dump() << '\n';
        // Flushing brings out write errors while the old file is still untouched; the block's end
        // then closes the stream before the rename.
        if (!out.flush()) {
            engine::log::warn("window: cannot write ", fresh.string());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(fresh, file, error);
    if (error) {
        engine::log::warn("window: cannot keep the window's size in ", file.string(), ": ", error.message());
        std::filesystem::remove(fresh, error);
        return false;
    }
    return true;
}

WindowState window_to_open(const std::optional<WindowState>& saved, bool size_asked, int width, int height) {
    WindowState open = saved.value_or(WindowState{});
    // Just the size is replaced: with 1600x900 fullscreen saved, asking for 800x600 opens 800x600,
    // still fullscreen.
    if (size_asked || !saved) {
        open.width = width;
        open.height = height;
    }
    return open;
}

}  // namespace app
