#pragma once
// The base of the test worlds that run the game's shipped content as the game does: every engine
// and game component registered, the game's own assets, real physics at 60 steps a second,
// silent audio and an in-memory save store. The world that derives from it installs its own
// stand-in run controller in the world (World::install_instance<RunControl>) in its constructor;
// this base takes it away again before the world goes.

#include <cstdint>
#include <utility>
#include <vector>

#include "app/register_components.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/assets/resources.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/seams/run_control.hpp"

namespace tw_test_support {

// A stand-in run controller for bodies and vehicles: it writes down every score.
class ScoreRecorder : public game::RunControl {
public:
    std::vector<std::pair<int, game::ScoreEnum>> scores;

    void AddScore(int amount, game::ScoreEnum type) override { scores.emplace_back(amount, type); }
    void _End() override {}
    void StopEnd() override {}
    void EnableEject(bool) override {}
    bool showcase_plays() const override { return false; }

    std::vector<int> of(game::ScoreEnum type) const {
        std::vector<int> amounts;
        for (const auto& [amount, kind] : scores)
            if (kind == type) amounts.push_back(amount);
        return amounts;
    }
};

class ShippedContentWorld {
public:
    static constexpr double kStep = 1.0 / 60.0;

    explicit ShippedContentWorld(std::uint32_t seed) : world(seed) {
        engine::install_preferences(&store);
        world.time().set_fixed_delta(kStep);
        engine::register_engine_components(registry);
        game::register_game_components(registry);
        engine::PhysicsWorld::of(world);
        world.add_system<engine::AudioSystem>(world, engine::AudioSettings{engine::AudioOutput::Silent, 32});
        engine::Assets::install(world, engine::Resources::built_in_root(), registry);
    }
    ~ShippedContentWorld() {
        // The stand-in goes before this base does; nothing may reach it while the world ends.
        if (game::RunControl* stand_in = world.instance<game::RunControl>()) world.uninstall_instance(*stand_in);
        engine::install_preferences(nullptr);
    }
    ShippedContentWorld(const ShippedContentWorld&) = delete;
    ShippedContentWorld& operator=(const ShippedContentWorld&) = delete;

    engine::TemplateLibrary& templates() { return engine::Assets::of(world).templates(); }

    // Frames of 1/60 s until `seconds` more of game time have passed (slow motion stretches them).
    void run_for(double seconds) {
        const double until = world.time().time() + seconds;
        while (world.time().time() < until - 1e-9) world.tick(kStep);
    }

    // Declared before the world: the world's systems hold on to them.
    engine::MemoryPreferenceStore store;
    engine::ComponentRegistry registry;
    engine::World world;
};

}  // namespace tw_test_support
