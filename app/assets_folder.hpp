#pragma once
// Whether a folder given with --assets holds the game's packaged resources, so a wrong folder is
// told as such at start-up instead of as a scene that cannot be found.

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What is wrong with `folder` as the game's resources ("it has no Scenes/build.json"), or none.
std::optional<std::string> assets_folder_problem(const std::filesystem::path& folder);

}  // namespace app
