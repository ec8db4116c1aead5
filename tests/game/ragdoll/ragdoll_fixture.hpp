#pragma once
// A small world for the ragdoll tests: real physics at 60 steps a second, silent audio with the
// body's clips made in code, an in-memory save with Func, a stand-in run controller that writes
// down every call, the "Blood" effect, and the tear-blood emitter template.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/assets/template_ref.hpp"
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
#include "game/level/ground.hpp"
#include "game/ragdoll/ground_check.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/ragdoll/stickman_body.hpp"
#include "game/ragdoll/vehicle_grip.hpp"
#include "game/seams/run_control.hpp"
#include "game/state/func.hpp"

namespace game::testing {

constexpr double kStep = 1.0 / 60.0;

// The run controller as the body sees it, writing down every call.
class FakeRun : public RunControl {
public:
    std::vector<std::pair<int, ScoreEnum>> scores;
    int ends = 0;
    int stop_ends = 0;
    std::vector<bool> ejects;
    bool showcase = false;

    void AddScore(int amount, ScoreEnum type) override { scores.emplace_back(amount, type); }
    void _End() override { ++ends; }
    void StopEnd() override { ++stop_ends; }
    void EnableEject(bool enable) override { ejects.push_back(enable); }
    bool showcase_plays() const override { return showcase; }

    std::vector<int> of(ScoreEnum type) const {
        std::vector<int> amounts;
        for (const auto& [amount, kind] : scores)
            if (kind == type) amounts.push_back(amount);
        return amounts;
    }
};

// A vehicle part as the body sees it: a ground probe that belongs to a vehicle.
class FakeVehiclePart : public GroundCheck, public VehicleGrip {
public:
    int vehicle_id = 0;
    int grip_vehicle_id() const override { return vehicle_id; }
};

class RagdollTest : public ::testing::Test {
public:  // the cases' arrange steps reach the world too
    RagdollTest()
        : physics(engine::PhysicsWorld::of(world)),
          audio(world.add_system<engine::AudioSystem>(
              world, engine::AudioSettings{engine::AudioOutput::Silent, 64, "/nonexistent-sound-folder"})) {
        world.time().set_fixed_delta(kStep);
        engine::install_preferences(&store);
        for (const char* name : {"hit_1", "hit_2", "hit_3", "hit_4", "bone_1", "bone_2", "bone_3", "ouch_1", "ouch_2",
                                 "ouch_3"})
            audio.clips().add(clip(name, 0.3));
        audio.clips().add(clip("scream", 3.0));
        registry.add<engine::ParticleSystem>("ParticleSystem");
        // Empty content tables and the tear-blood emitter.
        engine::Assets::install(world, TW_TEST_ASSETS_DIR "/ragdoll", registry);
        func = &world.create("Func").add_component<Func>();
        blood = make_effect("Blood");
        world.install_instance<RunControl>(run);
    }

    ~RagdollTest() override {
        if (game::RunControl* stand_in = world.instance<game::RunControl>()) world.uninstall_instance(*stand_in);
        engine::install_preferences(nullptr);
    }

    static std::shared_ptr<const engine::AudioClip> clip(const std::string& name, double seconds) {
        const auto frames = static_cast<std::size_t>(seconds * 1000);
        return std::make_shared<engine::AudioClip>(name, 1000, 1, std::vector<std::int16_t>(frames, 1000));
    }

    // An effect under an effect registry, as the game scene holds them.
    ParticleElement* make_effect(const std::string& name) {
        world.begin_construction();
        engine::GameObject& manager = world.create("Particles");
        manager.add_component<ParticlesManager>();
        engine::GameObject& effect = world.create(name, &manager);
        auto& particles = effect.add_component<engine::ParticleSystem>();
        particles.settings().looping = false;
        particles.settings().rate_over_time = 0;
        auto& element = effect.add_component<ParticleElement>();
        world.end_construction(manager);
        return &element;
    }

    engine::TemplateRef tear_blood() { return engine::TemplateRef("TearBlood", engine::Assets::of(world).templates()); }

    StickMan& stickman(engine::Vec3 at = {0, 20, 0}, std::function<void(StickMan&)> configure = {}) {
        StickmanBuild build;
        build.position = at;
        build.configure = std::move(configure);
        return build_stickman(world, build);
    }

    // Launched where it stands: dynamic, no push.
    static void launch_in_place(StickMan& stick) {
        stick._ArrowEnd->set_active(false);
        stick._AddArowForce(0);
    }

    static StickManPart& part(StickMan& stick, const std::string& name) {
        StickManPart* found = stick.part(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Every part of the body moving together (not spinning).
    static void set_body_velocity(StickMan& stick, engine::Vec3 velocity) {
        for (auto& [name, each] : stick._AllStickPart) {
            each->_rigi->set_velocity(velocity);
            each->_rigi->set_angular_velocity(0);
        }
    }
    // Weightless: the body keeps whatever motion it is given.
    static void float_free(StickMan& stick) {
        for (auto& [name, each] : stick._AllStickPart) each->_rigi->use_gravity = false;
        set_body_velocity(stick, {});
    }

    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.tick(kStep);
    }

    // A static slab carrying a Ground, centred at `centre`.
    engine::GameObject& ground(engine::Vec3 centre, engine::Vec2 size = {40, 1}) {
        engine::GameObject& slab = world.create("ground");
        slab.transform().set_position(centre);
        slab.add_component<engine::BoxCollider>().size = {size.x, size.y, 1};
        slab.add_component<Ground>();
        return slab;
    }

    // A body of a vehicle: a box with a vehicle part, built as a template would be.
    FakeVehiclePart& vehicle_body(const std::string& name, engine::Vec3 at, engine::Vec2 size, int vehicle_id,
                                  bool kinematic = true) {
        world.begin_construction();
        engine::GameObject& object = world.create(name);
        object.transform().set_position(at);
        auto& body = object.add_component<engine::Rigidbody>();
        body.is_kinematic = kinematic;
        body.mass = 20;
        object.add_component<engine::BoxCollider>().size = {size.x, size.y, 1};
        auto& vehicle_part = object.add_component<FakeVehiclePart>();
        vehicle_part.vehicle_id = vehicle_id;
        world.end_construction(object);
        return vehicle_part;
    }

    engine::ComponentRegistry registry;
    engine::MemoryPreferenceStore store;
    engine::World world{7};
    engine::PhysicsWorld& physics;
    engine::AudioSystem& audio;
    FakeRun run;
    Func* func = nullptr;
    ParticleElement* blood = nullptr;
};

}  // namespace game::testing
