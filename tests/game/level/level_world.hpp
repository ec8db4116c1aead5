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

#include "engine/assets/assets.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/assets/template.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/effects/particles_manager.hpp"
#include "game/level/map.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/seams/run_control.hpp"
#include "tests/support/shipped_content_world.hpp"

namespace game::testing {

class LaunchedRun : public RunControl {
public:
    void AddScore(int, ScoreEnum) override {}
    void _End() override {}
    void StopEnd() override {}
    void EnableEject(bool) override {}
    bool showcase_plays() const override { return false; }
    bool is_start_game() const override { return true; }
};

class LevelWorld : public tw_test_support::ShippedContentWorld {
public:

    explicit LevelWorld(std::uint32_t seed) : ShippedContentWorld(seed) {
        world.install_instance<RunControl>(run);
    }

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

    LaunchedRun run;
};

}  // namespace game::testing
