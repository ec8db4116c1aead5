#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/assets/game_files.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the temp folder, removed afterwards.
struct Scratch {
    fs::path root = fs::temp_directory_path() / ("tw_game_files_" + std::to_string(std::random_device{}()));
    Scratch() { fs::create_directories(root); }
    ~Scratch() { fs::remove_all(root); }
    void write(const fs::path& relative, const std::string& text = "{}") const {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
};

constexpr const char* kNote = "assets=/src/assets\natlas=/b/assets/atlas\nsound=/b/sound\n";

struct Layout {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // path under the scratch folder, text
    const char* program;                                     // under the scratch folder
    const char* assets;  // expected, relative to the scratch folder unless absolute; "" when not found
    const char* atlas;
};

class Layouts : public ::testing::TestWithParam<Layout> {};

TEST_P(Layouts, FindTheGamesFiles) {
    const Scratch scratch;
    for (const auto& [path, text] : GetParam().files) scratch.write(path, text);
    const GameFiles files = locate_game_files(scratch.root / GetParam().program);
    if (std::string(GetParam().assets).empty()) {
        EXPECT_FALSE(files.found()) << files.found_in;
        return;
    }
    ASSERT_TRUE(files.found());
    auto expected = [&](const char* path) { return fs::path(path).is_absolute() ? fs::path(path) : scratch.root / path; };
    EXPECT_EQ(files.assets, expected(GetParam().assets));
    EXPECT_EQ(files.atlas, expected(GetParam().atlas));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Layouts,
    ::testing::Values(
        Layout{"Installed", {{"usr/share/tumblewreck/Scenes/build.json", "{}"}}, "usr/bin/tumblewreck",
               "usr/share/tumblewreck", "usr/share/tumblewreck/atlas"},
        Layout{"BuildFolder", {{"build/tumblewreck-build-tree.txt", kNote}}, "build/app/tumblewreck", "/src/assets", "/b/assets/atlas"},
        Layout{"DeepInTheBuild", {{"build/tumblewreck-build-tree.txt", kNote}}, "build/tests/game/run/run_tests", "/src/assets",
               "/b/assets/atlas"},
        // A prefix installed inside a build folder reads what was installed, not the build.
        Layout{"PrefixInsideABuild",
               {{"build/tumblewreck-build-tree.txt", kNote}, {"build/stage/share/tumblewreck/Scenes/build.json", "{}"}},
               "build/stage/bin/tumblewreck", "build/stage/share/tumblewreck", "build/stage/share/tumblewreck/atlas"},
        // A share folder without the scenes' build list is someone else's.
        Layout{"EmptyShareFolder", {{"usr/share/tumblewreck/readme.txt", "hi"}}, "usr/bin/tumblewreck", "", ""},
        Layout{"NoteMissingAFolder", {{"build/tumblewreck-build-tree.txt", "assets=/src/assets\natlas=/b/atlas\n"}},
               "build/app/tumblewreck", "", ""},
        Layout{"Nothing", {}, "opt/games/tumblewreck", "", ""}),
    [](const ::testing::TestParamInfo<Layout>& info) { return info.param.name; });

TEST(GameFiles, ThisProgramFindsTheBuildsFiles) {
    // The tests run from the build folder: the note leads to the real scenes, atlas and sounds.
    const GameFiles& files = game_files();
    ASSERT_TRUE(files.found());
    EXPECT_TRUE(fs::is_regular_file(files.assets / "Scenes" / "build.json")) << files.assets;
    EXPECT_TRUE(fs::is_regular_file(files.atlas / "atlas.json")) << files.atlas;
    EXPECT_TRUE(fs::is_regular_file(files.sound / "manifest.txt")) << files.sound;
}

}  // namespace
}  // namespace engine
