/*
 * Settles the data, state and cache folders, either from the XDG variables or under one override,
 * and tries to create each before returning the paths.
 */
#include "engine/platform/folders.hpp"

#include <cstdlib>
#include <system_error>

#include "engine/base/log.hpp"

namespace engine {
namespace {

std::filesystem::path from_environment(const char* variable, const char* home_fallback) {
    // A relative value counts as unset, so the folders never hang on the directory the game was
    // started in.
    if (const char* value = std::getenv(variable); value && *value && std::filesystem::path(value).is_absolute())
        return value;
    const char* home = std::getenv("HOME");
    // With HOME missing or empty the fallback lands in the temporary directory, on Linux usually
    // /tmp/.local/share/tumblewreck for the data.
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / home_fallback;
}

void make(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code form reports failure without throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(folder, error);
    if (error) log::error("cannot create the folder ", folder.string(), ": ", error.message());
}

}  // namespace

Folders Folders::resolve(const std::optional<std::filesystem::path>& data_override) {
    Folders folders;
    if (data_override) {
        folders.data = std::filesystem::absolute(*data_override);
        folders.state = folders.data;
        folders.cache = folders.data / "cache";
    } else {
        folders.data = from_environment("XDG_DATA_HOME", ".local/share") / "tumblewreck";
        folders.state = from_environment("XDG_STATE_HOME", ".local/state") / "tumblewreck";
        folders.cache = from_environment("XDG_CACHE_HOME", ".cache") / "tumblewreck";
    }
    make(folders.data);
    make(folders.state);
    make(folders.cache);
    return folders;
}

}  // namespace engine
