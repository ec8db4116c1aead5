// Worlds of one process that share a parse cache read each template and scene file once between
// them, yet each builds objects of its own that start as the file has them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/parse_cache.hpp"
#include "engine/assets/scene_load.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/core/game_object.hpp"
#include "log_capture.hpp"
#include "test_components.hpp"
#include "tests/support/temp_folder.hpp"

namespace engine {
namespace {

using assets_test::Kitchen;
using assets_test::LogCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Makes the parent folders first, since opening a stream does not create them. Opening truncates,
// so writing the same path again replaces the file, and the unnamed stream is closed before the
// function returns.
void write_file(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A crate with a field of every kind a run might change, a nested spark and a spawnable one.
void write_crate(const std::filesystem::path& root, const std::string& label = "crate") {
    // The crate reaches Props/Spark in two ways: the child Inner nests it, so it is read along
    // with the crate, and the spawn field only names it for later. Head and the row's marker both
    // point to Lid, which lets a test check references at the top level and inside a struct. The
    // label is pasted in unescaped and must not need JSON escapes.
    write_file(root / "Props/Crate.json", R"({"name": "Crate", "position": [1, 2, 0],
        "components": [{"type": "Kitchen", "fields": {"label": ")" + label + R"(", "counts": [1, 2],
            "row": {"damage": 3, "tags": ["wood"], "marker": "Lid"}, "head": "Lid", "spawn": "Props/Spark"}}],
        "children": [{"name": "Lid"}, {"template": "Props/Spark", "name": "Inner"}]})");
    write_file(root / "Props/Spark.json", R"({"name": "Spark", "components": [{"type": "Kitchen", "fields": {"label": "spark"}}]})");
}

// What one run has of its own: the resources, the library and the world.
struct RunWorld {
    // The order of the members matters: the library is built from the resources, so they come
    // first, and destruction runs backwards, taking the world and its objects before the library
    // and the resources.
    Resources resources;
    TemplateLibrary library;
    World world;
    RunWorld(const std::filesystem::path& root, const ComponentRegistry& registry, ParseCache* shared)
        : resources(root), library(resources, registry, shared) {}
};

// The registry is declared before the cache because the cache is constructed from it, and so it
// also outlives the cache. Both last for the whole test, longer than the runs that a test creates
// and drops.
struct SharedParses : ::testing::Test {
    tw_test_support::TempFolder folder{"parse-cache"};
    ComponentRegistry registry;
    ParseCache cache{registry};
    // The component types are registered after the cache has been given the registry, but before
    // any test body parses a file.
    SharedParses() { assets_test::register_test_components(registry); }

    // Held by pointer so that a test can end a run by leaving a scope, while the cache and the
    // files stay.
    std::unique_ptr<RunWorld> run_world(const std::filesystem::path& root) {
        return std::make_unique<RunWorld>(root, registry, &cache);
    }
    std::unique_ptr<RunWorld> run_world() { return run_world(folder.path()); }
};

TEST_F(SharedParses, TheSecondWorldReadsNoFileAndItsFieldsLoadThroughItsOwnLibrary) {
    write_crate(folder.path());
    {
        std::unique_ptr<RunWorld> first = run_world();
        ASSERT_NE(first->library.instantiate("Props/Crate", first->world), nullptr);
        // Shows that the first run really read from disk; otherwise the zero expected of the
        // second run would prove nothing.
        EXPECT_EQ(first->resources.files_read(), 2u);  // the crate and the spark nested in it
    }
    std::unique_ptr<RunWorld> second = run_world();  // the first world and its library are gone
    GameObject* crate = second->library.instantiate("Props/Crate", second->world);
    ASSERT_NE(crate, nullptr);
    Kitchen* kitchen = crate->get_component<Kitchen>();
    // Resolving the field needs a library, and the first run's is already destroyed. A parsed
    // field still tied to that library would fail here, so the copy must be bound to the second
    // one.
    ASSERT_NE(kitchen->spawn.get(), nullptr);
    GameObject* spark = kitchen->spawn.instantiate(second->world);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->get_component<Kitchen>()->label, "spark");
    EXPECT_EQ(second->resources.files_read(), 0u);
    EXPECT_EQ(cache.size(), 2u);
}

// The first run changes plain fields, lists, a nested struct, a template reference, the position
// and the tree itself. The second run must find each as the files have it, so a copy that shared
// any of this with the cached parse would show up.
TEST_F(SharedParses, WhatARunDoesToItsCopiesNeverReachesTheNextRunsStart) {
    write_crate(folder.path());
    {
        std::unique_ptr<RunWorld> first = run_world();
        GameObject* crate = first->library.instantiate("Props/Crate", first->world);
        ASSERT_NE(crate, nullptr);
        Kitchen* kitchen = crate->get_component<Kitchen>();
        ASSERT_NE(kitchen->spawn.get(), nullptr);  // fills the field's loaded template
        kitchen->label = "burnt";
        kitchen->counts.push_back(9);
        kitchen->row.damage = 0;
        kitchen->row.tags.clear();
        kitchen->spawn = TemplateRef();
        crate->transform().set_local_position({50, 60, 0});
        crate->find("Inner")->get_component<Kitchen>()->label = "spent";
        first->world.create("Extra", crate);
        first->world.destroy(*crate->find("Lid"));
        first->world.tick(1.0 / 60);
    }
    std::unique_ptr<RunWorld> second = run_world();
    GameObject* crate = second->library.instantiate("Props/Crate", second->world);
    ASSERT_NE(crate, nullptr);
    const Kitchen& kitchen = *crate->get_component<Kitchen>();
    EXPECT_EQ(kitchen.label, "crate");
    EXPECT_THAT(kitchen.counts, ElementsAre(1, 2));
    EXPECT_EQ(kitchen.row.damage, 3);
    EXPECT_THAT(kitchen.row.tags, ElementsAre("wood"));
    EXPECT_EQ(kitchen.spawn.path(), "Props/Spark");
    EXPECT_EQ(crate->transform().local_position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(crate->find("Inner")->get_component<Kitchen>()->label, "spark");
    EXPECT_EQ(crate->find("Extra"), nullptr);
    // References point into this copy.
    GameObject* lid = crate->find("Lid");
    ASSERT_NE(lid, nullptr);
    // Both references must lead to the Lid of the second world. The first world destroyed its own,
    // so a pointer kept from that copy would be wrong.
    EXPECT_EQ(kitchen.head.get(), lid);
    EXPECT_EQ(kitchen.row.marker.get(), lid);
}

// A failed parse is shared just as a good one is: later runs get null and the same error without
// reading the file, both when they load it directly and when another template nests it.
TEST_F(SharedParses, AFailedFileStaysFailedAndIsNotReadAgain) {
    write_file(folder / "Broken/Bad.json", R"({"name": "Bad", "components": [{"type": "Kitchen", "fields": {"nope": 1}}]})");
    write_file(folder / "Props/UsesBad.json", R"({"name": "Uses", "children": [{"template": "Broken/Bad"}]})");
    const std::string why = R"(Broken/Bad.json: /components/0/fields/nope: Kitchen has no field "nope")";
    {
        std::unique_ptr<RunWorld> first = run_world();
        EXPECT_EQ(first->library.load("Broken/Bad"), nullptr);
        EXPECT_EQ(first->resources.files_read(), 1u);
    }
    std::unique_ptr<RunWorld> second = run_world();
    // The capture starts after the first run has logged its failure, so the text found below has
    // to come from the second load.
    LogCapture log;
    EXPECT_EQ(second->library.load("Broken/Bad"), nullptr);
    EXPECT_THAT(second->library.last_errors(), ElementsAre(why));
    EXPECT_THAT(log.text(), HasSubstr(why));  // each world's log tells why, as if it had read the file
    EXPECT_EQ(second->resources.files_read(), 0u);

    std::unique_ptr<RunWorld> third = run_world();
    EXPECT_EQ(third->library.load("Props/UsesBad"), nullptr);
    EXPECT_THAT(third->library.last_errors(), ::testing::Contains(why));
    EXPECT_EQ(third->resources.files_read(), 1u);  // the file nesting it, not the broken one
}

TEST_F(SharedParses, DifferentFoldersAndRegistriesNeverShare) {
    tw_test_support::TempFolder other{"parse-cache-other"};
    write_crate(folder.path(), "here");
    write_crate(other.path(), "there");
    struct Case {
        const std::filesystem::path root;
        const char* label;
    };
    // The third root is the first one with a trailing separator. It must find the entries already
    // made for that folder, which is why three runs leave four entries and not six.
    for (const Case& c : {Case{folder.path(), "here"}, Case{other.path(), "there"}, Case{folder.path() / "", "here"}}) {
        SCOPED_TRACE(c.root.string());
        std::unique_ptr<RunWorld> run = run_world(c.root);
        GameObject* crate = run->library.instantiate("Props/Crate", run->world);
        ASSERT_NE(crate, nullptr);
        EXPECT_EQ(crate->get_component<Kitchen>()->label, c.label);
    }
    EXPECT_EQ(cache.size(), 4u);  // two files in each folder; "folder/" is the same folder

    // A library checking with another registry cannot use trees checked with this one.
    ComponentRegistry own;
    assets_test::register_test_components(own);
    // Same folder and same cache, but another registry. The two files read show that the cached
    // trees were passed over, although both registries hold the same types.
    RunWorld apart(folder.path(), own, &cache);
    ASSERT_NE(apart.library.load("Props/Crate"), nullptr);
    EXPECT_EQ(apart.resources.files_read(), 2u);
}

// The error spells out the cycle from the template that was asked for, so a result kept from A
// would give the wrong chain to a run starting at B. Neither file is therefore left in the cache,
// and the size stays 0.
TEST_F(SharedParses, AFailureMetInACycleIsReadAgainFromWhereTheNextWorldStarts) {
    write_file(folder / "Cycle/A.json", R"({"name": "A", "children": [{"template": "Cycle/B"}]})");
    write_file(folder / "Cycle/B.json", R"({"name": "B", "children": [{"template": "Cycle/A"}]})");
    // Loading may report several errors, so this picks the first that mentions a cycle. It returns
    // an empty text if there is none, and the HasSubstr check then fails.
    const auto cycle_error = [](const TemplateLibrary& library) {
        for (const std::string& line : library.last_errors())
            if (line.find("cycle") != std::string::npos) return line;
        return std::string();
    };
    std::unique_ptr<RunWorld> first = run_world();
    EXPECT_EQ(first->library.load("Cycle/A"), nullptr);
    EXPECT_THAT(cycle_error(first->library), HasSubstr("Cycle/A -> Cycle/B -> Cycle/A"));
    std::unique_ptr<RunWorld> second = run_world();
    EXPECT_EQ(second->library.load("Cycle/B"), nullptr);
    EXPECT_THAT(cycle_error(second->library), HasSubstr("Cycle/B -> Cycle/A -> Cycle/B"));
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(SharedParses, ASharedSceneTakesTheSameFramesToLoadAndIsBuiltAfresh) {
    write_crate(folder.path());
    write_file(folder / "Scenes/Yard.json", R"({"objects": [{"name": "Yard",
        "components": [{"type": "Kitchen", "fields": {"label": "yard", "spawn": "Props/Crate"}}]}]})");
    // Ticks the world until the load is done and returns how many ticks that took. The cap of 20
    // keeps a load that never finishes from hanging the test.
    auto frames_to_load = [](RunWorld& run) {
        SceneManager& scenes = SceneManager::install(run.world, run.library);
        std::shared_ptr<SceneLoad> load = scenes.load_scene_async("Scenes/Yard");
        int frames = 0;
        while (!load->is_done() && frames < 20) {
            run.world.tick(1.0 / 60);
            ++frames;
        }
        EXPECT_FALSE(load->failed());
        return frames;
    };
    int first_frames = 0;
    {
        std::unique_ptr<RunWorld> first = run_world();
        first_frames = frames_to_load(*first);
        first->world.find("Yard")->get_component<Kitchen>()->label = "trampled";
    }
    std::unique_ptr<RunWorld> second = run_world();
    // Taking the parses from the cache saves the reading but must not make the scene arrive in an
    // earlier frame than it did in the first run.
    EXPECT_EQ(frames_to_load(*second), first_frames);
    EXPECT_EQ(second->resources.files_read(), 0u);  // the scene and the templates it warms
    GameObject* yard = second->world.find("Yard");
    ASSERT_NE(yard, nullptr);
    EXPECT_EQ(yard->get_component<Kitchen>()->label, "yard");
    // The spawn field has to work in the second world too, with the first run and its library
    // gone.
    EXPECT_NE(yard->get_component<Kitchen>()->spawn.instantiate(second->world), nullptr);
}

}  // namespace
}  // namespace engine
