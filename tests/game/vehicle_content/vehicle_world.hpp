#pragma once
// A world that runs the shipped vehicles and stickmen as the game does: every engine and game
// component registered, the game's own assets (templates, effects, sprites, sounds), real
// physics at 60 steps a second, silent audio, an in-memory save store and a stand-in run
// controller that writes down every score. The start as a run has it: the stickman's hips at
// (0, 0), the ground's top at y = -1 (a Ground, flat for 400 m) and, when asked, a wall ahead.
// (Modelled on tests/game/ragdoll/shipped_world.hpp, which keeps its ground at y = 0.)

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/assets/template.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/level/ground.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/seams/run_control.hpp"
#include "game/vehicle/vehicle.hpp"
#include "tests/support/shipped_content_world.hpp"

namespace game::testing {


class VehicleWorld : public tw_test_support::ShippedContentWorld {
public:
    static constexpr float kGroundTop = -1.0f;  // the start platform's top; the hips are at (0, 0)

    explicit VehicleWorld(std::uint32_t seed) : ShippedContentWorld(seed) {
        world.install_instance<RunControl>(run);
        ground = &add_ground();
    }

    // 2 km of flat ground from x = -100, its top at kGroundTop (a vehicle that keeps driving for the
    // longest ride, 30 s, stays on it).
    engine::GameObject& add_ground() {
        engine::GameObject& slab = world.create("Ground");
        slab.transform().set_position({900, kGroundTop - 0.5f, 0});
        slab.add_component<engine::BoxCollider>().size = {2000, 1, 1};
        slab.add_component<Ground>();
        return slab;
    }

    // A tall static wall whose face is at `face_x`: solid, not ground.
    engine::GameObject& wall(float face_x) {
        engine::GameObject& made = world.create("Wall");
        made.transform().set_position({face_x + 0.5f, 10, 0});
        made.add_component<engine::BoxCollider>().size = {1, 24, 1};
        return made;
    }

    // The vehicle template at `path`, where its file places it; null when it does not load.
    Vehicle* spawn_vehicle(const std::string& path) {
        std::shared_ptr<const engine::Template> loaded = templates().load(path);
        engine::GameObject* copy = loaded ? loaded->instantiate(world) : nullptr;
        return copy ? copy->get_component<Vehicle>() : nullptr;
    }

    // The stickman template at `path` with its hips at (0, 0); null when it does not load.
    StickMan* spawn_rider(const std::string& path) {
        std::shared_ptr<const engine::Template> loaded = templates().load(path);
        engine::GameObject* copy = loaded ? loaded->instantiate_at(world, {0, 0, 0}, 0) : nullptr;
        return copy ? copy->get_component<StickMan>() : nullptr;
    }

    void step() { world.tick(kStep); }

    tw_test_support::ScoreRecorder run;
    engine::GameObject* ground = nullptr;
};

}  // namespace game::testing
