#pragma once
// The shipped game scene, headless, with a run set up on map 1 (tests/game/menu/shop_world.hpp)
// and a save that already holds the mission the test names, as a player's earlier launch left
// it. Rewarded videos are granted while the world's `rewards->grant_videos` is on.

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/prefs/memory_preference_store.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/missions/mission_set.hpp"
#include "game/run/game_play_ctl.hpp"
#include "tests/game/menu/shop_world.hpp"

namespace game::testing {

struct SavedMission {
    SavedMission(std::string name_ = {}, float progress_ = 0, float target_ = 0, bool one_time_ = false,
                 std::string group_ = {}, int reward_ = 10)
        : name(std::move(name_)), progress(progress_), target(target_), one_time(one_time_), group(std::move(group_)),
          reward(reward_) {}
    std::string name;  // empty: no mission yet, one is drawn at start-up
    float progress;
    float target;
    bool one_time;
    std::string group;
    int reward;
};

class MissionWorld {
public:
    explicit MissionWorld(const SavedMission& mission = {"Score", 0, 50000, false, "", 10}, float coins = 0) {
        store.set_string("New", "Choi Lan dau ne");  // not a first launch: what follows stays
        store.set_string("Language", "English");
        store.set_float("Coin", coins);
        if (!mission.name.empty()) {
            store.set_string("MissionSaveName", mission.name);
            store.set_float("MissionSaveCurrentCount", mission.progress);
            store.set_float("MissionSaveEndCount", mission.target);
            store.set_int("OneTimeMission", mission.one_time ? 1 : -1);
            store.set_string("PartBreakBoneMission", mission.group);
            store.set_int("CoinGetAfterCompleteMission", mission.reward);
        }
        scene = std::make_unique<ShopWorld>(store);
    }

    MissionSet& missions() const { return *scene->world.instance<MissionSet>(); }
    GamePlayCTL& run() const { return scene->run(); }
    Func& saved() const { return scene->saved(); }
    std::string text(const std::string& path) const { return scene->text(path); }
    bool shown(const std::string& path) const { return scene->shown(path); }
    // Switched on itself, whether or not the end panel around it shows.
    bool on(const std::string& path) const {
        const engine::GameObject* found = scene->object(path);
        return found && found->active_self();
    }
    void seconds(double game_seconds) { scene->run_for(game_seconds); }

    // A real launch: the start button held through half a sweep of the force bar, then let go;
    // the run plays until the end panel's tally has finished.
    void play_run() {
        engine::UiInput& input = *scene->world.system<engine::UiInput>();
        input.action_down("start");
        seconds(0.5);
        input.action_up("start");
        for (int i = 0; i < 60 * 60 && !(run()._IsComplete && run().tally_done()); ++i) seconds(ShopWorld::kFrame);
        ASSERT_TRUE(run()._IsComplete) << "the run never came to rest";
        ASSERT_TRUE(run().tally_done());
        seconds(3);  // the mission bar's fill and blinks
    }
    // The end panel's replay: a new try on the same map, and the start panel.
    void replay() {
        run().ReplayGame();
        seconds(0.1);
        ASSERT_FALSE(run()._IsComplete);
    }

    engine::MemoryPreferenceStore store;  // outlives the world
    std::unique_ptr<ShopWorld> scene;
};

inline constexpr const char* kCard = "Canvas/EndGame/Mission/";
inline constexpr const char* kStart = "Canvas/Hud/MissionStart/";

}  // namespace game::testing
