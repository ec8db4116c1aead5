// The shipped contact props as the player places them: each stands on the ground of its slot
// and does its job on the shipped stickman, crates and vehicles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/physics/collider.hpp"
#include "engine/physics/colliders.hpp"
#include "game/hazards/saw.hpp"
#include "game/hazards/speed_bost.hpp"
#include "game/level/prop.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/vehicle/vehicle.hpp"
#include "tests/game/hazards/contact_world.hpp"

namespace game {
namespace {

using engine::Vec3;
using testing::ContactWorld;

// The slot's ground: top 0.5 m below the prop's origin, which stands at (0, 0.5).
struct PropWorld : ContactWorld {
    static constexpr float kGroundTop = 0;
    engine::GameObject& ground = wall("Ground", {0, kGroundTop - 0.5f, 0}, {400, 1, 1});

    engine::GameObject& place(const std::string& path, float x = 0) {
        engine::GameObject* copy = templates().instantiate(path, world);
        EXPECT_NE(copy, nullptr) << path;
        if (copy) copy->transform().set_position({x, kGroundTop + 0.5f, 0});
        return *copy;
    }
    StickMan& stickman(Vec3 hips) {
        engine::GameObject* copy = templates().load("StickMan/Stickman")->instantiate_at(world, hips, 0);
        StickMan& made = *copy->get_component<StickMan>();
        made._ArrowEnd->set_active(false);
        made._AddArowForce(0);  // launched where it stands
        return made;
    }
    static void throw_body(StickMan& body, Vec3 velocity) {
        for (auto& [name, part] : body._AllStickPart) part->_rigi->set_velocity(velocity);
    }
};

TEST(ContactProps, EveryContactHazardIsRegistered) {
    PropWorld w;
    EXPECT_TRUE(w.registry.problems().empty());
    for (const char* type : {"Saw", "SlowOnHit", "SoundHit", "Bouncy", "SpeedBost", "Steam", "Conveyor"})
        EXPECT_NE(w.registry.find(type), nullptr) << type;
    EXPECT_NE(w.registry.find_enum(typeid(engine::ForceMode)), nullptr);
}

TEST(ContactProps, EachStandsOnTheSlotGround) {
    for (const char* path : {"Props/Saw", "Props/DoubleSaw", "Props/BouncePad", "Props/SteamVent", "Props/Conveyor"}) {
        SCOPED_TRACE(path);
        PropWorld w;
        engine::GameObject& prop = w.place(path);
        EXPECT_NE(prop.get_component<Prop>(), nullptr);
        w.step();
        float lowest = std::numeric_limits<float>::infinity();
        for (engine::Collider* shape : prop.get_components_in_children<engine::Collider>())
            if (!shape->is_trigger) lowest = std::min(lowest, shape->bounds().min().y);
        EXPECT_NEAR(lowest, PropWorld::kGroundTop, 0.02f);
    }
    PropWorld w;
    EXPECT_NE(w.place("Props/Booster").get_component<Prop>(), nullptr);
}

// A body thrown into the saw at 20 m/s breaks bones (the cut is over the body's break damage)
// and loses a limb (the cut goes through a joint).
TEST(ContactProps, SawCutsAThrownBody) {
    PropWorld w;
    engine::GameObject& saw = w.place("Props/Saw", 3);
    StickMan& body = w.stickman({0, 1.2f, 0});
    w.step();
    PropWorld::throw_body(body, {20, 0, 0});
    w.run_for(1.0);
    std::printf("[props] a body thrown into the saw at 20 m/s: %d bones broken, %zu hits scored\n", body._TotalBoneBreak,
                w.run.scores.size());
    EXPECT_GE(body._TotalBoneBreak, 1);
    EXPECT_FALSE(body.TearedParts.empty()) << "the saw tears a limb off";
    EXPECT_FALSE(w.run.scores.empty());
    EXPECT_NE(saw.find("Blade")->transform().local_rotation(), 0.0f) << "it spins";
}

// Thrown down onto the blades at 15 m/s, a body is cut and the cut goes through a joint.
TEST(ContactProps, DoubleSawTakesALimbOffAHardLanding) {
    PropWorld w;
    w.place("Props/DoubleSaw");
    StickMan& body = w.stickman({0, 2.5f, 0});
    w.step();
    PropWorld::throw_body(body, {0, -15, 0});
    w.run_for(1.0);
    EXPECT_GE(body._TotalBoneBreak, 1);
    EXPECT_FALSE(body.TearedParts.empty()) << "the blades take a limb off";
}

// A crate dropped on the pad from 1 m goes up far higher than it fell.
TEST(ContactProps, BouncePadThrowsACrateUp) {
    PropWorld w;
    w.place("Props/BouncePad");
    engine::Rigidbody& crate = *w.templates().instantiate("Props/Crate", w.world)->get_component<engine::Rigidbody>();
    crate.set_position({0, 1.7f, 0});
    float highest = 0;
    for (int i = 0; i < 120; ++i) {
        w.step();
        highest = std::max(highest, crate.position().y);
    }
    std::printf("[props] a crate dropped 1 m onto the bounce pad rises to %.1f m\n", highest);
    EXPECT_GT(highest, 3.0f);
}

TEST(ContactProps, SteamVentLiftsACrateOutOfItsColumn) {
    PropWorld w;
    w.place("Props/SteamVent");
    engine::Rigidbody& crate = *w.templates().instantiate("Props/Crate", w.world)->get_component<engine::Rigidbody>();
    crate.set_position({0, 1.5f, 0});
    float highest = 0;
    for (int i = 0; i < 120; ++i) {
        w.step();
        highest = std::max(highest, crate.position().y);
    }
    EXPECT_GT(highest, 4.0f);
}

TEST(ContactProps, ConveyorCarriesACrateForward) {
    PropWorld w;
    w.place("Props/Conveyor");
    engine::Rigidbody& crate = *w.templates().instantiate("Props/Crate", w.world)->get_component<engine::Rigidbody>();
    crate.set_position({-0.4f, 1.2f, 0});
    w.steps(20);
    EXPECT_NEAR(crate.velocity().x, 8, 0.01f);
    w.steps(40);
    EXPECT_GT(crate.position().x, 1.5f) << "carried off the far end";
}

// Two go-karts rolling along the ground at 5 m/s: the one that rolls over the strip is faster
// afterwards. (Woken by hand rather than launched: no rider, no engine, nothing else pushes.)
TEST(ContactProps, BoosterSpeedsUpAVehicle) {
    float speeds[2] = {};
    for (int boosted = 0; boosted < 2; ++boosted) {
        PropWorld w;
        if (boosted) w.place("Props/Booster", 3);
        engine::GameObject* kart = w.templates().instantiate("Vehicle/GoKart", w.world);
        ASSERT_NE(kart, nullptr);
        w.step();
        Vehicle& vehicle = *kart->get_component<Vehicle>();
        for (engine::Rigidbody* body : kart->get_components_in_children<engine::Rigidbody>()) {
            body->is_kinematic = false;
            body->apply();
        }
        // Set down on the ground, rolling forward.
        float lowest = std::numeric_limits<float>::infinity();
        for (engine::Collider* shape : kart->get_components_in_children<engine::Collider>())
            if (!shape->is_trigger) lowest = std::min(lowest, shape->bounds().min().y);
        kart->transform().translate({0, PropWorld::kGroundTop + 0.01f - lowest, 0});
        for (engine::Rigidbody* body : kart->get_components_in_children<engine::Rigidbody>()) body->set_velocity({5, 0, 0});
        w.steps(90);
        ASSERT_GT(vehicle._pushBody->position().x, 4.0f) << "it rolled past the strip";
        speeds[boosted] = vehicle._pushBody->velocity().x;
    }
    std::printf("[props] a go-kart rolling at 5 m/s: %.1f m/s later without the strip, %.1f with\n", speeds[0], speeds[1]);
    EXPECT_GT(speeds[1], speeds[0] + 1.0f) << speeds[0] << " m/s without, " << speeds[1] << " with";
}

TEST(ContactProps, MovingBoosterTravelsItsWaypoints) {
    PropWorld w;
    engine::GameObject* copy = w.templates().instantiate("Props/Parts/MovingBooster", w.world);
    ASSERT_NE(copy, nullptr);
    engine::GameObject& strip = *copy->find("Strip");
    const float w0 = copy->find("W0")->transform().local_position().x;
    const float w1 = copy->find("W1")->transform().local_position().x;
    w.steps(88);  // nearly the whole first leg of 1.5 s
    EXPECT_NEAR(strip.transform().local_position().x, w1, 0.05f);
    w.steps(6);  // the leg has ended: back to W0 at once and on towards W1 again
    EXPECT_NEAR(strip.transform().local_position().x, w0, 0.05f);
    EXPECT_GT(strip.transform().local_position().x, w0);
    EXPECT_EQ(strip.get_component<SpeedBost>()->i, 1);
}

}  // namespace
}  // namespace game
