#include "app/assets_folder.hpp"

#include <system_error>

#include "engine/assets/resources.hpp"

namespace app {

std::optional<std::string> assets_folder_problem(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return "there is no folder there";
    // The build list names the scenes; the content tables are what every scene reads first.
    const engine::Resources resources(folder);
    for (const char* needed : {"Scenes/build", "Data/Map"}) {
        if (!resources.exists(needed))
            return std::string("it holds no game resources (no ") + needed +
                   ".json); --assets takes the folder with Data/, Level/, Scenes/ and the rest";
    }
    return std::nullopt;
}

}  // namespace app
