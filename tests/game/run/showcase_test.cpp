// The showcase behind the main menu, in the shipped game scene: what each start leaves in the
// world, and that nothing of its crash reaches the save.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "game/level/prop.hpp"
#include "game/missions/mission_set.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/vehicle/vehicle.hpp"
#include "tests/game/run/run_fixture.hpp"

namespace game {
namespace {

using testing::RunFixture;

constexpr int kBicycle = 3;
const int kShowcaseIds[] = {13, 14, 15, 17};

// Every key of the store with its value read each way, so a changed or added key shows.
using StoreView = std::map<std::string, std::tuple<std::string, int, float>>;
StoreView view_of(const engine::MemoryPreferenceStore& store) {
    StoreView view;
    for (const std::string& key : store.keys())
        view[key] = {store.get_string(key), store.get_int(key), store.get_float(key)};
    return view;
}

// Showcase objects still in the world, shown or not.
template <class T>
int count_under(engine::GameObject* root) {
    return root ? static_cast<int>(root->get_components_in_children<T>(true).size()) : 0;
}

TEST(RunShowcase, TwoStartsInARowLeaveOneStickmanOneVehicleAndOneProp) {
    RunFixture f;
    ASSERT_TRUE(f.loaded);
    GamePlayCTL& run = f.run();
    run.AnimShowMainMenu();
    const StickMan* first_rider = run._StickManMainMenu.get();
    const Vehicle* first_vehicle = run._CurrentVehicleMainMenu.get();
    const Prop* first_prop = run._PropNowAnimMainMenu.get();
    ASSERT_TRUE(first_rider && first_vehicle && first_prop);
    f.frames(30);  // launched and flying when the panel opens again
    run.AnimShowMainMenu();
    f.frames(1);

    EXPECT_FALSE(run._StickManMainMenu.get() == first_rider);
    EXPECT_FALSE(run._CurrentVehicleMainMenu.get() == first_vehicle);
    EXPECT_FALSE(run._PropNowAnimMainMenu.get() == first_prop);
    engine::GameObject* showcase = f.object("Showcase");
    ASSERT_NE(showcase, nullptr);
    EXPECT_EQ(static_cast<int>(f.world.find_objects_of_type<StickMan>(true).size()), 1);
    EXPECT_EQ(count_under<StickMan>(showcase), 1);
    EXPECT_EQ(count_under<Vehicle>(showcase), 1);
    ASSERT_TRUE(run._CurrentVehicleMainMenu);
    EXPECT_NE(std::find(std::begin(kShowcaseIds), std::end(kShowcaseIds), run._CurrentVehicleMainMenu->ID),
              std::end(kShowcaseIds));
    // The scenes' own props are theirs; the showcase adds exactly one beside them.
    int props_directly_under_showcase = 0;
    for (std::size_t i = 0; i < showcase->child_count(); ++i)
        if (showcase->child(i).get_component<Prop>()) ++props_directly_under_showcase;
    EXPECT_EQ(props_directly_under_showcase, 1);
    int scenes_shown = 0;
    for (const auto& scene : run._MapAnim) scenes_shown += scene && scene->active_self() ? 1 : 0;
    EXPECT_EQ(scenes_shown, 1);
}

TEST(RunShowcase, ACrashLeavesBestScoreMissionProgressAndTheWholeStoreUnchanged) {
    // A table of seeds so every scene and vehicle crashes at least once.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        RunFixture f(seed);
        ASSERT_TRUE(f.loaded);
        f.saved().SetBestScore(1, 5);
        f.store.commit();
        const StoreView before = view_of(f.store);
        const std::size_t commits = f.store.commits();
        MissionSet* missions = MissionSet::_instance.get();
        const float progress = missions ? missions->progress() : 0.0f;

        f.run().AnimShowMainMenu();
        ASSERT_TRUE(f.run()._StickManMainMenu && f.run()._StickManMainMenu->_TargetFollowCam);
        const engine::Ref<engine::GameObject> body = f.run()._StickManMainMenu->_TargetFollowCam;
        const engine::Vec3 start = body->transform().position();
        f.seconds(6);
        // It did launch and crash: the body is far from where it sat.
        ASSERT_TRUE(body);
        EXPECT_GT((body->transform().position() - start).length(), 3.0f);

        EXPECT_TRUE(f.run()._IsAnimMainMenuIsPlay);
        EXPECT_EQ(f.run().Score, 0);
        EXPECT_FALSE(f.run().is_start_game());
        EXPECT_EQ(f.saved().GetBestScore(1), 5);
        if (missions) {
            EXPECT_EQ(missions->progress(), progress);
        }
        EXPECT_EQ(view_of(f.store), before);
        EXPECT_FALSE(f.store.has_pending());
        EXPECT_EQ(f.store.commits(), commits);
    }
}

TEST(RunShowcase, StartingItDestroysTheRunsVehicleAndARunStartClearsIt) {
    RunFixture f;
    f.open(1, kBicycle);
    ASSERT_TRUE(f.run()._CurrentVehicle);
    const Vehicle* bicycle = f.run()._CurrentVehicle.get();
    f.run().AnimShowMainMenu();
    f.frames(1);
    EXPECT_FALSE(f.run()._CurrentVehicle);
    for (Vehicle* vehicle : f.world.find_objects_of_type<Vehicle>(true)) EXPECT_NE(vehicle, bicycle);

    f.run().StartGame();
    f.frames(1);
    EXPECT_FALSE(f.run()._IsAnimMainMenuIsPlay);
    EXPECT_FALSE(f.run()._StickManMainMenu);
    EXPECT_FALSE(f.run()._CurrentVehicleMainMenu);
    EXPECT_FALSE(f.run()._PropNowAnimMainMenu);
    for (const auto& scene : f.run()._MapAnim) EXPECT_FALSE(scene && scene->active_self());
}

// A scene shown again is a fresh copy, not the wreck the last crash left in it.
TEST(RunShowcase, ASceneShownAgainIsAFreshCopy) {
    RunFixture f;
    GamePlayCTL& run = f.run();
    std::map<int, engine::Ref<engine::GameObject>> last_shown;
    bool repeated = false;
    for (int i = 0; i < 12 && !repeated; ++i) {
        run.AnimShowMainMenu();
        const int k = run.showcase_scene();
        ASSERT_GE(k, 0);
        engine::Ref<engine::GameObject> shown = run._MapAnim[static_cast<std::size_t>(k)];
        ASSERT_TRUE(shown && shown->active_self());
        f.seconds(2);  // crashed into
        if (last_shown.count(k)) {
            repeated = true;
            EXPECT_FALSE(last_shown[k]) << "the crashed copy of scene " << k << " is gone";
        }
        last_shown[k] = shown;
    }
    EXPECT_TRUE(repeated);
    EXPECT_EQ(run._MapAnim.size(), 3u);
}

// The showcase picks from a stream of its own: the world's stream is where it was.
TEST(RunShowcase, LeavesTheWorldsRandomStreamAlone) {
    RunFixture with(11), without(11);
    with.run().AnimShowMainMenu();
    EXPECT_EQ(with.world.random().bits(), without.world.random().bits());
}

// What plays behind the menu draws from the world's stream too (the crash's sounds and effects),
// for as long as the player stays there; a game's stream starts afresh when it starts, so the
// same seed plays the same run whatever the menu showed.
TEST(RunShowcase, ARunPlaysTheSameHoweverLongTheMenuPlayedBeforeIt) {
    auto score_after_menu = [](double menu_seconds) {
        RunFixture f(11);
        f.run().AnimShowMainMenu();
        f.seconds(menu_seconds);
        f.open(1);
        f.press_start();
        f.frames(25);  // a full bar
        f.release_start();
        f.seconds(6);
        return f.run().Score;
    };
    const auto quick = score_after_menu(0.1);
    EXPECT_GT(quick, 0);
    EXPECT_EQ(quick, score_after_menu(3));
}

}  // namespace
}  // namespace game
