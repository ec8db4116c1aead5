#pragma once
// Where the game keeps its files on this device: saved data (the preference store, the window's
// size, downloads), state that is no data (the log) and a cache for throwaway files (the shared
// screenshot).

#include <filesystem>
#include <optional>

namespace engine {

struct Folders {
    std::filesystem::path data;   // persistent: $XDG_DATA_HOME/tumblewreck
    std::filesystem::path cache;  // temporary: $XDG_CACHE_HOME/tumblewreck
    std::filesystem::path state;  // the log: $XDG_STATE_HOME/tumblewreck

    // The desktop's folders, or `data_override` (holding the state itself, and a "cache"
    // subfolder) when given, as the --data-dir option asks: everything in one folder. Folders are created; a folder that cannot be created is logged and
    // the path still returned, so callers fail softly on use.
    static Folders resolve(const std::optional<std::filesystem::path>& data_override = std::nullopt);
};

}  // namespace engine
