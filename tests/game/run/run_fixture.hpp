#pragma once
// The shipped game scene in a headless world, undrawn and silent, with an in-memory save store:
// the run controller, its run screen and the content exactly as the game has them. Tests open a
// run (map, stickman, vehicle) and step 1/60 s frames.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "app/game_setup.hpp"
#include "app/quick_run.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/state/func.hpp"

namespace game::testing {

class RunFixture {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit RunFixture(std::uint32_t seed = 7) : world(seed) {
        engine::install_preferences(&store);
        app::install_game_systems(world, store, app::GameSetup{engine::Resources::built_in_root(), true, nullptr});
        loaded = engine::Assets::of(world).scenes().load_scene(app::kGameSceneIndex);
        world.tick(kFrame);
    }
    ~RunFixture() { engine::install_preferences(nullptr); }
    RunFixture(const RunFixture&) = delete;
    RunFixture& operator=(const RunFixture&) = delete;

    GamePlayCTL& run() { return *GamePlayCTL::_instance; }
    Func& saved() { return *Func::_instance; }

    // Opens a run as the menus would; fails the test when it cannot.
    void open(int map = 1, int vehicle = 0, int stickman = 1) {
        ASSERT_TRUE(loaded);
        auto error = app::start_run(world, app::RunChoice{map, stickman, vehicle, {}});
        ASSERT_FALSE(error) << error->message;
        world.tick(kFrame);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) world.tick(kFrame);
    }
    void seconds(double game_seconds) { frames(static_cast<int>(game_seconds / kFrame + 0.5)); }

    engine::GameObject* object(const std::string& path) { return world.find(path); }
    bool shown(const std::string& path) {
        engine::GameObject* found = object(path);
        return found && found->active_in_hierarchy();
    }
    std::string text(const std::string& path) {
        engine::GameObject* found = object(path);
        auto* label = found ? found->get_component<engine::UiLabel>() : nullptr;
        return label ? label->text() : "<no label at " + path + ">";
    }

    // The start button through its keyboard shortcut, as the player holds Space.
    void press_start() { world.system<engine::UiInput>()->action_down("start"); }
    void release_start() { world.system<engine::UiInput>()->action_up("start"); }

    engine::MemoryPreferenceStore store;
    engine::World world;
    bool loaded = false;
};

}  // namespace game::testing
