#pragma once
// A small world for the vehicle tests: real physics at 60 steps a second, silent audio with a
// crash and an engine clip made in code, an in-memory save with Func, a stand-in run controller
// that writes down every call, the "Crash" and "wheeldust" effects, and builders for the bodies
// of a vehicle, put together the way a template is (all components first, then Awake).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/render/particle_system.hpp"
#include "game/effects/particle_element.hpp"
#include "game/effects/particles_manager.hpp"
#include "game/effects/random_audio.hpp"
#include "game/level/ground.hpp"
#include "game/seams/run_control.hpp"
#include "game/state/func.hpp"
#include "game/vehicle/engine_audio.hpp"
#include "game/vehicle/vehical_wheel.hpp"
#include "game/vehicle/vehicle.hpp"
#include "game/vehicle/vehicle_part.hpp"

namespace game::testing {

constexpr double kStep = 1.0 / 60.0;
constexpr float kStepF = 1.0f / 60.0f;

// The run controller as the vehicle sees it, writing down every call.
class FakeRun : public RunControl {
public:
    std::vector<std::pair<int, ScoreEnum>> scores;
    std::vector<int> mission_updates;  // every set_vehicle_mission
    int best_speed = 0;
    bool showcase = false;

    void AddScore(int amount, ScoreEnum type) override { scores.emplace_back(amount, type); }
    void _End() override {}
    void StopEnd() override {}
    void EnableEject(bool) override {}
    bool showcase_plays() const override { return showcase; }
    int vehicle_mission() const override { return best_speed; }
    void set_vehicle_mission(int speed) override {
        best_speed = speed;
        mission_updates.push_back(speed);
    }
};

// Where an effect burst: its object moves to the burst's point, and with a lifetime of 1 at
// strength 1 its `_lifeTime` reads the strength.
struct Burst {
    engine::Vec3 position;
    float strength;
};

class VehicleTest : public ::testing::Test {
public:  // the cases' arrange steps reach the world too
    static constexpr engine::Vec3 kEffectRest{-500, -500, 0};

    VehicleTest()
        : physics(engine::PhysicsWorld::of(world)),
          audio(world.add_system<engine::AudioSystem>(
              world, engine::AudioSettings{engine::AudioOutput::Silent, 64, "/nonexistent-sound-folder"})) {
        world.time().set_fixed_delta(kStep);
        engine::install_preferences(&store);
        audio.clips().add(clip("crash_1", 0.5));
        audio.clips().add(clip("engine", 2.0));
        registry.add<engine::ParticleSystem>("ParticleSystem");
        engine::Assets::install(world, TW_VEHICLE_FIXTURES_DIR, registry);
        func = &world.create("Func").add_component<Func>();
        make_effects();
        world.install_instance<RunControl>(run);
    }

    ~VehicleTest() override {
        if (game::RunControl* stand_in = world.instance<game::RunControl>()) world.uninstall_instance(*stand_in);
        engine::install_preferences(nullptr);
    }

    static std::shared_ptr<const engine::AudioClip> clip(const std::string& name, double seconds) {
        const auto frames = static_cast<std::size_t>(seconds * 1000);
        return std::make_shared<engine::AudioClip>(name, 1000, 1, std::vector<std::int16_t>(frames, 1000));
    }

    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.tick(kStep);
    }

    // The last burst of an effect since it was put back to rest, if any.
    static std::optional<Burst> burst_of(ParticleElement& effect) {
        if (effect.transform().position() == kEffectRest) return std::nullopt;
        return Burst{effect.transform().position(), effect._lifeTime};
    }
    static void rest(ParticleElement& effect) { effect.transform().set_position(kEffectRest); }

    // A vehicle root with nothing under it yet; build its bodies with the builders below, then
    // finish() it.
    Vehicle& vehicle(int id = 7) {
        world.begin_construction();
        root = &world.create("Car");
        Vehicle& made = root->add_component<Vehicle>();
        made.ID = id;
        return made;
    }
    void finish() { world.end_construction(*root); }

    // A box body with a vehicle part. Kinematic as templates hold them until launch.
    VehiclePart& part(const std::string& name, engine::Vec3 at, float mass = 4, bool kinematic = true,
                      engine::Vec2 size = {1, 0.5f}) {
        engine::GameObject& object = world.create(name, root);
        object.transform().set_position(at);
        auto& body = object.add_component<engine::Rigidbody>();
        body.mass = mass;
        body.is_kinematic = kinematic;
        object.add_component<engine::BoxCollider>().size = {size.x, size.y, 1};
        return object.add_component<VehiclePart>();
    }

    // A wheel on a hinge to `axle` (the world when none), driven with `torque`.
    VehicalWheel& wheel(const std::string& name, engine::Vec3 at, engine::Rigidbody* axle, float torque = 1,
                        float mass = 2, float radius = 0.5f) {
        engine::GameObject& object = world.create(name, root);
        object.transform().set_position(at);
        auto& body = object.add_component<engine::Rigidbody>();
        body.mass = mass;
        body.is_kinematic = true;
        object.add_component<engine::CircleCollider>().radius = radius;
        auto& hinge = object.add_component<engine::HingeJoint>();
        hinge.connected_body = axle;
        auto& made = object.add_component<VehicalWheel>();
        made._Torque = torque;
        return made;
    }

    // A body on its own, weightless and without drag, to read forces from: its velocity changes
    // by force × step / mass each step.
    engine::Rigidbody& free_body(const std::string& name, engine::Vec3 at, float mass = 2) {
        engine::GameObject& object = world.create(name, root);
        object.transform().set_position(at);
        auto& body = object.add_component<engine::Rigidbody>();
        body.mass = mass;
        body.use_gravity = false;
        body.drag = 0;
        body.angular_drag = 0;
        object.add_component<engine::BoxCollider>().size = {0.5f, 0.5f, 1};
        return body;
    }

    // A static slab carrying a Ground, top face at `top`.
    engine::GameObject& ground(float top, engine::Vec2 size = {60, 1}) {
        engine::GameObject& slab = world.create("ground");
        slab.transform().set_position({0, top - size.y / 2, 0});
        slab.add_component<engine::BoxCollider>().size = {size.x, size.y, 1};
        slab.add_component<Ground>();
        return slab;
    }

    // Velocity change of `body` over one frame (one step), m/s.
    engine::Vec3 velocity_change(engine::Rigidbody& body) {
        const engine::Vec3 before = body.velocity();
        step();
        return body.velocity() - before;
    }

    engine::ComponentRegistry registry;
    engine::MemoryPreferenceStore store;
    engine::World world{11};
    engine::PhysicsWorld& physics;
    engine::AudioSystem& audio;
    FakeRun run;
    Func* func = nullptr;
    ParticleElement* crash = nullptr;
    ParticleElement* dust = nullptr;
    engine::GameObject* root = nullptr;

private:
    ParticleElement& make_effect(engine::GameObject& manager, const std::string& name) {
        engine::GameObject& effect = world.create(name, &manager);
        effect.transform().set_position(kEffectRest);
        auto& particles = effect.add_component<engine::ParticleSystem>();
        particles.settings().looping = false;
        particles.settings().rate_over_time = 0;
        auto& element = effect.add_component<ParticleElement>();
        element._maxStrength = 1000;
        return element;
    }

    void make_effects() {
        world.begin_construction();
        engine::GameObject& manager = world.create("Particles");
        manager.add_component<ParticlesManager>();
        crash = &make_effect(manager, "Crash");
        dust = &make_effect(manager, "wheeldust");
        world.end_construction(manager);
    }
};

}  // namespace game::testing
