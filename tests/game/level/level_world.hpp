#pragma once
// A world that runs a shipped level as the game does: every engine and game component
// registered, the game's own assets and effects, real physics at 60 steps a
// second, silent audio, an in-memory save store and a stand-in run controller that says the run
// is launched. The level is a copy of Level/<name> at the origin, where the run puts it; the
// stickman stands where every level expects it, hips at (0, 0).
// Used by the shipped levels test and the levels screenshot program.

#include <cstdint>
#include <memory>
#include <string>

#include "app/register_components.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/assets/template.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/level/map.hpp"
#include "game/level/particles_manager.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/run/run_control.hpp"

namespace game::testing {

class LaunchedRun : public RunControl {
public:
    void AddScore(int, ScoreEnum) override {}
    void _End() override {}
    void StopEnd() override {}
    void EnableEject(bool) override {}
    bool ShowcasePlays() const override { return false; }
    bool IsStartGame() const override { return true; }
};

class LevelWorld {
public:
    static constexpr double kStep = 1.0 / 60.0;

    explicit LevelWorld(std::uint32_t seed) : world(seed) {
        engine::install_preferences(&store);
        world.time().set_fixed_delta(kStep);
        engine::register_engine_components(registry);
        register_game_components(registry);
        engine::PhysicsWorld::of(world);
        world.add_system<engine::AudioSystem>(world, engine::AudioSettings{engine::AudioOutput::Silent, 32});
        engine::Assets::install(world, engine::Resources::built_in_root(), registry);
        RunControl::current = &run;
    }
    ~LevelWorld() {
        RunControl::current = nullptr;
        engine::install_preferences(nullptr);
    }
    LevelWorld(const LevelWorld&) = delete;
    LevelWorld& operator=(const LevelWorld&) = delete;

    engine::TemplateLibrary& templates() { return engine::Assets::of(world).templates(); }

    // The game's effects, found by name as in the game scene, then a copy of Level/<name>;
    // null when the level does not load. (Not the whole game scene: its run controller would
    // run the level itself.)
    Map* load(const std::string& name) {
        engine::GameObject& effects = world.create("ParticlesManager");
        effects.set_active(false);
        for (const char* effect : {"Effects/Blood", "Effects/dust", "Effects/wheeldust", "Effects/Crash", "Effects/TearBlood"})
            templates().instantiate(effect, world, &effects);
        effects.add_component<ParticlesManager>();
        effects.set_active(true);
        engine::GameObject* copy = templates().instantiate("Level/" + name, world);
        return copy ? copy->get_component<Map>() : nullptr;
    }

    // The stickman standing at the start: hips at (0, 0), facing +x, soles 0.95 m below.
    StickMan* spawn_stickman(const std::string& path = "StickMan/Stickman") {
        std::shared_ptr<const engine::Template> loaded = templates().load(path);
        engine::GameObject* copy = loaded ? loaded->instantiate_at(world, {0, 0, 0}, 0) : nullptr;
        return copy ? copy->get_component<StickMan>() : nullptr;
    }

    // Frames of 1/60 s until `seconds` more of game time have passed (slow motion stretches them).
    void run_for(double seconds) {
        const double until = world.time().time() + seconds;
        while (world.time().time() < until - 1e-9) world.tick(kStep);
    }

    // Declared before the world: the world's systems hold on to them.
    engine::MemoryPreferenceStore store;
    engine::ComponentRegistry registry;
    engine::World world;
    LaunchedRun run;
};

}  // namespace game::testing
