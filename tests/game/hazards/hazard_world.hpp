#pragma once
// A world for the hazards' tests: every component registered, the game's own assets, real
// physics at 60 steps a second, silent audio, an in-memory save store, and a stand-in run
// controller that counts freeze-frames, says whether the menu showcase plays and where the
// stickman's camera-follow point is. Small builders make the bodies a test throws at a hazard.

#include <cstdint>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/support/shipped_content_world.hpp"

namespace game::testing {

class HazardRun : public tw_test_support::ScoreRecorder {
public:
    int slow_time_calls = 0;
    bool showcase = false;
    bool launched = true;
    engine::GameObject* stickman_target = nullptr;

    bool showcase_plays() const override { return showcase; }
    bool is_start_game() const override { return launched; }
    void ChangeSlowTime() override { ++slow_time_calls; }
    engine::GameObject* follow_target() const override { return stickman_target; }
};

class HazardWorld : public tw_test_support::ShippedContentWorld {
public:
    explicit HazardWorld(std::uint32_t seed = 1) : ShippedContentWorld(seed) { world.install_instance<game::RunControl>(run); }

    // A dynamic box of `mass` kg, 1 m across, no gravity unless asked (so a push is all it feels).
    engine::Rigidbody& box(const std::string& name, engine::Vec3 position, float mass = 1.0f,
                           bool gravity = false, int layer = 0, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = world.create(name, parent);
        object.set_layer(layer);
        object.transform().set_position(position);
        object.add_component<engine::BoxCollider>();
        engine::Rigidbody& body = object.add_component<engine::Rigidbody>();
        body.mass = mass;
        body.use_gravity = gravity;
        body.apply();
        return body;
    }

    // A static box (no body), `size` metres, centred at `position`.
    engine::GameObject& wall(const std::string& name, engine::Vec3 position, engine::Vec3 size, int layer = 0) {
        engine::GameObject& object = world.create(name);
        object.set_layer(layer);
        object.transform().set_position(position);
        object.add_component<engine::BoxCollider>().size = size;
        return object;
    }

    // One physics step (and one frame) of 1/60 s.
    void step() { world.tick(kStep); }
    void steps(int count) {
        for (int i = 0; i < count; ++i) step();
    }

    HazardRun run;
};

}  // namespace game::testing
