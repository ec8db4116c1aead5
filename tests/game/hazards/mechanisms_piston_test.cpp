// The piston: it comes back at the size it was created with each time it is enabled, and is
// ground in every other way (dust where bodies hit it, the vehicles' speed-up).
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collision.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/tweens.hpp"
#include "game/effects/particle_element.hpp"
#include "game/effects/particles_manager.hpp"
#include "game/hazards/piston.hpp"
#include "game/level/speed_up_receiver.hpp"
#include "tests/game/hazards/hazard_world.hpp"

namespace game {
namespace {

using testing::HazardWorld;

// A piston slab 4 m wide with its top at y = 0, and a dust effect whose particles stay where
// they are born.
struct PistonWorld : HazardWorld {
    engine::ParticleSystem* dust = nullptr;
    engine::GameObject& slab = world.create("Piston");
    Piston* piston = nullptr;

    explicit PistonWorld(engine::Vec3 scale = {1, 1, 1}) {
        engine::GameObject& manager = world.create("ParticlesManager");
        // Held inactive while it is put together, so that the manager first comes alive with its
        // effect child and emission count already in place.
        manager.set_active(false);
        engine::GameObject& effect = world.create("dust", &manager);
        dust = &effect.add_component<engine::ParticleSystem>();
        engine::ParticleSettings& settings = dust->settings();
        settings.shape = engine::EmitterShape::Point;
        settings.start_speed = 0.0f;
        // Far longer than the 20 steps (a third of a second) a landing is watched, so no dust dies
        // before it is checked.
        settings.start_lifetime = 10.0f;
        // With no emission over time, dust can't appear by itself and spoil the check that a soft
        // landing raises none.
        settings.rate_over_time = 0;
        settings.seed = 5;
        effect.add_component<ParticleElement>()._emissionCount = 10;
        manager.add_component<ParticlesManager>();
        manager.set_active(true);

        // The collider is 1 m high about its centre, so at unit scale half a metre down puts the
        // top at y = 0.
        slab.transform().set_position({0, -0.5f, 0});
        // The scale has to be in place before the Piston is added: the restore test reads the
        // remembered scale right after construction, without a step in between.
        slab.transform().set_local_scale(scale);
        slab.add_component<engine::BoxCollider>().size = {4, 1, 1};
        piston = &slab.add_component<Piston>();
    }
};

struct Restore {
    const char* what;
    engine::Vec3 created;  // local scale the piston is created with
    bool whole_object;     // the object is hidden and shown again; else only the piston is
};

class PistonRestores : public ::testing::TestWithParam<Restore> {};

TEST_P(PistonRestores, ItsCreatedScaleWhenEnabledAgain) {
    const Restore& c = GetParam();
    PistonWorld w(c.created);
    EXPECT_EQ(w.piston->localScaleFirt, c.created) << c.what;
    // Its animation squashes it while it runs.
    engine::TweenScale& squash = w.slab.add_component<engine::TweenScale>();
    // The tween changes the height alone: a piston created at 0.5 heads for 1.5 and is part of the
    // way there after half of its one second.
    squash.set_values(c.created, {c.created.x, c.created.y * 3, 1});
    squash.set_duration(1);
    w.run_for(0.5);
    // Without a changed scale the final comparison would pass even if nothing were restored.
    ASSERT_NE(w.slab.transform().local_scale(), c.created);
    // Stopped first, so the tween can't write the scale again and what is read at the end is the
    // piston's own doing.
    squash.set_enabled(false);
    if (c.whole_object) {
        w.slab.set_active(false);
        w.slab.set_active(true);
    } else {
        w.piston->set_enabled(false);
        w.piston->set_enabled(true);
    }
    // Compared exactly and with no step after enabling, so the scale must be back by the time the
    // enabling call returns.
    EXPECT_EQ(w.slab.transform().local_scale(), c.created) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Piston, PistonRestores,
                         ::testing::Values(Restore{"unit scale, object shown again", {1, 1, 1}, true},
                                           Restore{"a wide flat piston, object shown again", {2, 0.5f, 1}, true},
                                           Restore{"a wide flat piston, piston enabled again", {2, 0.5f, 1}, false}));

TEST(Piston, RaisesDustLikeGroundWhereABodyHitsItHard) {
    PistonWorld soft;
    // The box is 1 m across, so its underside starts 0.1 m above the slab and meets it at little
    // more than 6 m/s.
    soft.box("Body", {0, 0.6f, 0}, 10, true).set_velocity({0, -6, 0});
    soft.steps(20);
    EXPECT_TRUE(soft.dust->particles().empty()) << "a soft landing raises nothing";

    PistonWorld hard;
    // At 32 m/s it covers about 0.53 m a step and closes its 0.7 m gap during the second. Landing
    // at x = 1, off the slab's middle, tells dust at the contact from dust at the slab's origin.
    hard.box("Body", {1, 1.2f, 0}, 10, true).set_velocity({0, -32, 0});
    hard.steps(20);
    ASSERT_FALSE(hard.dust->particles().empty());
    for (const engine::Particle& particle : hard.dust->particles()) {
        // Half the box's width plus 0.1 m of slack.
        EXPECT_NEAR(particle.position.x, 1, 0.6f) << "under the body";
        EXPECT_NEAR(particle.position.y, 0, 0.1f) << "on the piston's top";
    }
}

// Accepts every speed-up and only counts the calls, so the test sees whether the piston pushes and
// not what a push does.
class Vehicle : public engine::Component, public SpeedUpReceiver {
public:
    int pushes = 0;
    bool speed_up_blocked() const override { return false; }
    void speed_up_push(float, int, float) override { ++pushes; }
};

TEST(Piston, GivesVehiclesOnItTheSpeedUpWhenSoSet) {
    for (bool speed_up : {false, true}) {
        PistonWorld w;
        w.piston->_UseSpeedUp = speed_up;
        // Its centre is half its height above the slab's top, so it rests there from the start and
        // needs no fall.
        engine::Rigidbody& car = w.box("Car", {0, 0.5f, 0}, 5, true);
        Vehicle& vehicle = car.game_object().add_component<Vehicle>();
        w.steps(10);
        if (speed_up) {
            // Half of the ten steps is enough, which leaves room for contact to settle.
            EXPECT_GE(vehicle.pushes, 5) << "a push each step it rests there";
        } else {
            EXPECT_EQ(vehicle.pushes, 0);
        }
    }
}

}  // namespace
}  // namespace game
