#pragma once
// A world with content services reading `root` and an in-memory save store, for Func tests.

#include <string>

#include "engine/assets/assets.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/state/func.hpp"

namespace game::testing {

struct StateFixture {
    engine::MemoryPreferenceStore store;
    engine::World world;

    explicit StateFixture(const std::string& root = TW_TEST_ASSETS_DIR "/game/catalogue") {
        engine::install_preferences(&store);
        engine::Assets::install(world, root);
    }
    ~StateFixture() { engine::install_preferences(nullptr); }

    // The game scene's first object: a Func, created and awake.
    Func& create_func() { return world.create("Func").add_component<Func>(); }
};

}  // namespace game::testing
