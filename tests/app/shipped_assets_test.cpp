// Every file the game ships under assets/ loads cleanly: a broken scene, template or table
// fails here rather than in front of a player.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/register_components.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/assets/json_document.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template_library.hpp"

namespace {

namespace fs = std::filesystem;

// "Scenes/Game.json" → "Scenes/Game"
std::string resource_path_of(const fs::path& file, const fs::path& root) {
    // Library paths are relative to the assets root and carry no extension, so both are stripped
    // here.
    fs::path relative = fs::relative(file, root);
    relative.replace_extension();
    // Gives forward slashes on every platform, which the folder split at '/' below depends on.
    return relative.generic_string();
}

TEST(ShippedAssets, EverySceneTemplateAndTableLoads) {
    const fs::path root = engine::Resources::built_in_root();
    engine::Resources resources(root);
    engine::ComponentRegistry registry;
    engine::register_engine_components(registry);
    game::register_game_components(registry);
    engine::TemplateLibrary library(resources, registry);
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string path = resource_path_of(entry.path(), root);
        // For a file directly in the root find() returns npos and the whole path becomes the
        // folder, so the file is loaded as a template.
        const std::string folder = path.substr(0, path.find('/'));
        SCOPED_TRACE(path);
        if (folder == "Scenes" && path != "Scenes/build") {
            EXPECT_NE(library.load_scene(path), nullptr);
        } else if (folder == "Data" || path == "Scenes/build") {
            auto text = resources.load_text(path);
            // Stops here when the text is missing, because the next check dereferences it.
            ASSERT_TRUE(text.has_value());
            EXPECT_TRUE(engine::parse_json(*text).has_value());
        } else if (folder != "art" && folder != "sound") {
            EXPECT_NE(library.load(path), nullptr);
        }
        for (const std::string& error : library.last_errors()) ADD_FAILURE() << error;
        // JSON under art and sound is counted too, although no branch above loads it.
        ++checked;
    }
    // Guards against a wrong or nearly empty root, where the loop would find nothing to fail on
    // and the test would pass.
    EXPECT_GE(checked, 3);
}

}  // namespace
