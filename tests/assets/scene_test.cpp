// Scenes from data: the build list, loading now and over frames, kept objects.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "log_capture.hpp"
#include "test_components.hpp"

namespace engine {
namespace {

using assets_test::Assets;
using assets_test::KeptSingleton;
using assets_test::Kitchen;
using assets_test::LogCapture;
using assets_test::Watcher;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Also set as the world's fixed delta, so one tick of this length covers one fixed step's worth of
// time.
constexpr double kFrame = 1.0 / 60.0;
// Positions in the fixture's build list. A scene inserted there shifts these numbers, and
// BuildListComesFromData shows the order they rely on.
constexpr int kLoading = 0, kGame = 1, kBroken = 2, kMissing = 3;

// Member order matters: the manager is installed into world and handed the library, so assets and
// world have to be constructed before the scenes reference is bound.
struct Scenes : ::testing::Test {
    Assets assets;
    World world;
    SceneManager& scenes = SceneManager::install(world, assets.library);
    std::vector<std::string> journal;

    Scenes() {
        world.time().set_fixed_delta(kFrame);
        Watcher::journal = &journal;
        // The static outlives each test's world, so it is cleared to let this test's first
        // KeptSingleton claim it.
        KeptSingleton::instance.reset();
    }
    // This body runs before the members are destroyed, and journal, declared last, goes first.
    // Clearing the pointer keeps a Watcher callback during the world's teardown from writing to a
    // dead vector.
    ~Scenes() override { Watcher::journal = nullptr; }

    std::size_t count_singletons() const { return world.find_objects_of_type<KeptSingleton>(true).size(); }
};

TEST_F(Scenes, BuildListComesFromData) {
    EXPECT_TRUE(scenes.load_scene(kLoading));
    EXPECT_THAT(scenes.build_list(), ElementsAre("Scenes/Loading", "Scenes/Game", "Scenes/Broken", "Scenes/Missing"));
    EXPECT_EQ(scenes.active_scene_index(), kLoading);
    EXPECT_EQ(scenes.active_scene_path(), "Scenes/Loading");
    EXPECT_NE(world.find("LoadingScreen"), nullptr);
}

TEST_F(Scenes, BuildListCanBeSetFromCode) {
    scenes.set_build_list({"Scenes/Game"});
    EXPECT_TRUE(scenes.load_scene(0));
    EXPECT_EQ(scenes.active_scene_path(), "Scenes/Game");
    LogCapture log;
    // With one entry only index 0 is valid, so 1 is the first index past the end.
    EXPECT_FALSE(scenes.load_scene(1));
    EXPECT_THAT(log.text(), HasSubstr("no scene at build index 1 (the build list has 1)"));
}

TEST_F(Scenes, SceneReferencesStartAtARootObject) {
    ASSERT_TRUE(scenes.load_scene(kGame));
    GameObject* player = world.find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->get_component<Kitchen>()->head.get(), player);
    EXPECT_EQ(player->get_component<Kitchen>()->spawn.path(), "Props/Spark");
    // Awake already sees its target and blade, so references have to be linked before callbacks
    // run. "template=none" means no object from the player up to its root has a template path.
    EXPECT_THAT(journal, ElementsAre("player:Awake target=Saw blade=7 template=none", "player:OnEnable"));
}

TEST_F(Scenes, AsyncLoadRisesHoldsAtReadyAndThenReplacesTheScene) {
    ASSERT_TRUE(scenes.load_scene(kLoading));
    GameObject& kept = world.create("Kept");
    kept.keep_across_loads();
    std::shared_ptr<SceneLoad> load = scenes.load_scene_async(kGame);
    // Held before the first tick, so the load has no chance to activate while its progress is
    // being sampled.
    load->set_allow_activation(false);
    EXPECT_EQ(load->progress(), 0.0f);

    std::vector<float> seen;
    for (int frame = 0; frame < 8; ++frame) {
        world.tick(kFrame);
        seen.push_back(load->progress());
        EXPECT_FALSE(load->is_done());
        EXPECT_NE(world.find("LoadingScreen"), nullptr);  // the old scene is still in place
        EXPECT_EQ(world.find("Player"), nullptr);
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.front(), 0.0f);
    EXPECT_LT(seen.front(), SceneLoad::kReadyProgress);
    EXPECT_EQ(load->progress(), 0.9f);  // exactly, for loading screens that wait for it
    // The readings are sorted and end at 0.9, so six equal ones out of eight mean that ticks 1 and
    // 2 were below it and tick 3 reached it. Splitting the load into more or fewer steps changes
    // this count.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0.9f), 6);

    // Drops the entries of the first load, so the list checked below holds just the switch between
    // scenes.
    journal.clear();
    load->set_allow_activation(true);
    world.tick(kFrame);
    EXPECT_TRUE(load->is_done());
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(world.find("LoadingScreen"), nullptr);
    EXPECT_NE(world.find("Player"), nullptr);
    // Compares addresses: the kept object itself must survive, not a rebuilt one of the same name.
    EXPECT_EQ(world.find("Kept"), &kept);
    // The order is part of the check: the old scene is disabled before the new one's Awake runs.
    EXPECT_THAT(journal, ElementsAre("loading:OnDisable", "player:Awake target=Saw blade=7 template=none",
                                     "player:OnEnable"));
    EXPECT_EQ(scenes.active_scene_index(), kGame);
    EXPECT_FALSE(scenes.busy());
}

TEST_F(Scenes, AsyncLoadAllowedFromTheStartFinishesWithinAFewFrames) {
    std::shared_ptr<SceneLoad> load = scenes.load_scene_async("Scenes/Game");
    EXPECT_EQ(load->build_index(), kGame);
    int frames = 0;
    // The limit of 10 turns a load that never finishes into a failed check instead of an endless
    // loop.
    while (!load->is_done() && frames < 10) {
        world.tick(kFrame);
        ++frames;
    }
    EXPECT_TRUE(load->is_done());
    EXPECT_GT(frames, 1);  // spread over frames, not all at once
    EXPECT_NE(world.find("Player"), nullptr);
}

TEST_F(Scenes, LoadAskedForInsideACallbackWaitsForTheFrameBoundary) {
    struct Switcher : Component {
        SceneManager* scenes = nullptr;
        // Points to a variable of the test, because the component is destroyed with the old scene
        // before the result is checked.
        bool* ran_to_end = nullptr;
        void Update() override {
            // True here means the request was accepted; the scene itself changes only after the
            // callback has returned.
            EXPECT_TRUE(scenes->load_scene(kGame));
            // Still running: neither this object nor the old scene may be torn down under us.
            *ran_to_end = world().find("Switcher") == &game_object() && world().find("LoadingScreen") != nullptr;
        }
    };
    ASSERT_TRUE(scenes.load_scene(kLoading));
    bool switcher_ran_to_end = false;
    Switcher& switcher = world.create("Switcher").add_component<Switcher>();
    switcher.scenes = &scenes;
    switcher.ran_to_end = &switcher_ran_to_end;
    bool seen_at_boundary = false;
    // Added after the fixture installed the manager, this hook records whether the new scene is
    // already in place when it runs.
    world.on_frame_end([&] { seen_at_boundary = world.find("Player") != nullptr; });
    world.tick(kFrame);
    EXPECT_TRUE(switcher_ran_to_end);
    EXPECT_NE(world.find("Player"), nullptr);
    EXPECT_EQ(world.find("Switcher"), nullptr);
    EXPECT_TRUE(seen_at_boundary);  // replaced at this frame's end, before later hooks
}

struct FailedScene {
    const char* what;
    int index;
    const char* logged;
};

// Each case is tried twice against the same current scene, at once and over frames, and both ways
// must leave it untouched.
TEST_F(Scenes, SceneThatFailsLeavesTheCurrentOneInPlace) {
    const FailedScene cases[] = {
        {"errors in the file", kBroken, "Scenes/Broken.json: /objects/1/components/0/type: no component type named \"Nope\""},
        {"no file", kMissing, "no resource \"Scenes/Missing\""},
        {"not on the list", 9, "no scene at build index 9"},
    };
    ASSERT_TRUE(scenes.load_scene(kLoading));
    for (const FailedScene& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(scenes.load_scene(c.index));
        // Even an index outside the list gives a load object, so the caller learns of the failure
        // through failed() and not from a null pointer.
        std::shared_ptr<SceneLoad> load = scenes.load_scene_async(c.index);
        for (int frame = 0; frame < 6 && !load->is_done(); ++frame) world.tick(kFrame);
        EXPECT_TRUE(load->is_done());
        EXPECT_TRUE(load->failed());
        // A failed load is done without reaching 1, so a loop that waits for full progress alone
        // would not end.
        EXPECT_LT(load->progress(), 1.0f);
        EXPECT_THAT(log.text(), HasSubstr(c.logged));
        EXPECT_NE(world.find("LoadingScreen"), nullptr);
        EXPECT_EQ(world.find("Fine"), nullptr);  // nothing of a broken scene is built
        EXPECT_EQ(scenes.active_scene_path(), "Scenes/Loading");
    }
}

// The first load's singleton claims the static and keeps its object. The second load builds
// another, whose Awake finds the static taken and destroys its own object.
TEST_F(Scenes, KeptSingletonLoadedTwiceLeavesExactlyOne) {
    ASSERT_TRUE(scenes.load_scene(kGame));
    KeptSingleton* first = KeptSingleton::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->game_object().kept_across_loads());
    // Lets a frame pass so the second load happens with the first singleton settled in the world.
    world.tick(kFrame);
    ASSERT_TRUE(scenes.load_scene(kGame));
    world.tick(kFrame);  // the newcomer destroyed its own object; gone at the frame's end
    EXPECT_EQ(count_singletons(), 1u);
    EXPECT_EQ(KeptSingleton::instance.get(), first);
    ASSERT_TRUE(scenes.load_scene(kLoading));
    world.tick(kFrame);
    EXPECT_EQ(count_singletons(), 1u);  // and it outlives scenes without it
    EXPECT_EQ(world.find("Player"), nullptr);
}

TEST_F(Scenes, AsyncLoadsRunInTheOrderAsked) {
    std::shared_ptr<SceneLoad> game = scenes.load_scene_async(kGame);
    std::shared_ptr<SceneLoad> loading = scenes.load_scene_async(kLoading);
    game->set_allow_activation(false);
    for (int frame = 0; frame < 8; ++frame) world.tick(kFrame);
    // This load was never held itself; eight ticks without progress show that it has not started.
    EXPECT_EQ(loading->progress(), 0.0f);  // waits behind the held load
    game->set_allow_activation(true);
    for (int frame = 0; frame < 8 && !loading->is_done(); ++frame) world.tick(kFrame);
    EXPECT_TRUE(game->is_done());
    EXPECT_TRUE(loading->is_done());
    // The later request finishes last, so its scene is the one left active.
    EXPECT_EQ(scenes.active_scene_path(), "Scenes/Loading");
}

}  // namespace
}  // namespace engine
