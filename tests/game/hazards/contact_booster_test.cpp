// The speed strip: which touches push a vehicle, how hard, and how a moving strip travels its
// waypoints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/colliders.hpp"
#include "engine/ui/tweens.hpp"
#include "game/hazards/speed_bost.hpp"
#include "game/vehicle/vehicle.hpp"
#include "game/vehicle/vehicle_part.hpp"
#include "tests/game/hazards/contact_world.hpp"

namespace game {
namespace {

using engine::Vec3;
using testing::ContactWorld;

constexpr float kStep = 1.0f / 60.0f;
constexpr float kForce = 120;
// One push: 120 N on ten steps falling from all of it to a tenth: 5.5 steps' worth.
constexpr float kOnePush = kForce * kStep * 5.5f;  // N·s

struct BoosterWorld : ContactWorld {
    // The shipped sled, its bodies woken up (dynamic, weightless, no drag), so every push shows
    // whole in the vehicle's momentum.
    Vehicle& sled() {
        engine::GameObject* copy = templates().instantiate("Vehicle/Sled", world);
        EXPECT_NE(copy, nullptr);
        step();  // the vehicle starts and takes its parts in
        for (engine::Rigidbody* body : copy->get_components_in_children<engine::Rigidbody>()) {
            body->is_kinematic = false;
            body->use_gravity = false;
            body->drag = 0;
            body->apply();
        }
        return *copy->get_component<Vehicle>();
    }
    // A strip whose trigger covers `size` metres round `at`.
    SpeedBost& strip(Vec3 at, Vec3 size) {
        engine::GameObject& object = world.create("Booster");
        object.transform().set_position(at);
        auto& zone = object.add_component<engine::BoxCollider>();
        zone.size = size;
        zone.is_trigger = true;
        SpeedBost& made = object.add_component<SpeedBost>();
        made._force = kForce;
        return made;
    }
    static Vec3 momentum(const engine::GameObject& root) {
        Vec3 sum{};
        for (engine::Rigidbody* body : root.get_components_in_children<engine::Rigidbody>())
            sum += body->velocity() * body->simulated_mass();
        return sum;
    }
    static float momentum_x(const engine::GameObject& root) { return momentum(root).x; }
    // The vehicle's solid colliders that belong to an unbroken part (on the part's object or on
    // a child of it): each one entering the strip is one push.
    static int pushing_colliders(const engine::GameObject& root) {
        int count = 0;
        for (engine::Collider* shape : root.get_components_in_children<engine::Collider>()) {
            if (shape->is_trigger) continue;
            engine::GameObject& object = shape->game_object();
            VehiclePart* part = object.get_component<VehiclePart>();
            if (!part && object.parent()) part = object.parent()->get_component<VehiclePart>();
            if (part && !part->_IsBroken) ++count;
        }
        return count;
    }
};

// A strip laid over the whole sled: every collider of its two parts enters in the same step and
// each gives the push body its own push, falling over ten steps.
TEST(ContactSpeedBost, PushesTheVehicleOncePerEnteringPartCollider) {
    struct Case {
        const char* name;
        bool break_runners, drop_push_body;
    };
    for (const Case& c : {Case{"whole", false, false}, Case{"runners broken", true, false},
                          Case{"no push body", false, true}}) {
        SCOPED_TRACE(c.name);
        BoosterWorld w;
        Vehicle& vehicle = w.sled();
        engine::GameObject& root = vehicle.game_object();
        VehiclePart& runners = *root.find("Runners")->get_component<VehiclePart>();
        ASSERT_EQ(runners._vehicle.get(), &vehicle);
        runners._IsBroken = c.break_runners;
        if (c.drop_push_body) vehicle._pushBody = nullptr;
        const int pushes = c.drop_push_body ? 0 : BoosterWorld::pushing_colliders(root);
        if (!c.drop_push_body) {
            ASSERT_GE(pushes, c.break_runners ? 1 : 2);
        }

        w.strip(root.transform().position(), {6, 6, 1});
        w.steps(14);
        EXPECT_NEAR(BoosterWorld::momentum_x(root), pushes * kOnePush, 1e-3f * kOnePush * (pushes + 1));
        EXPECT_NEAR(BoosterWorld::momentum(root).y, 0, 1e-3f) << "along world x only";
    }
}

// One collider entering gives exactly one push, fading: 10, 9, ..., 1 tenths of the force.
TEST(ContactSpeedBost, OnePushFadesOverTenSteps) {
    BoosterWorld w;
    Vehicle& vehicle = w.sled();
    engine::GameObject& root = vehicle.game_object();
    engine::BoxCollider& runner = *root.find("Runners/Shape")->get_component<engine::BoxCollider>();
    const engine::ColliderBounds under = runner.bounds();
    // A thin strip just reaching the runner's blade from below, clear of everything else.
    w.strip({under.center.x, under.min().y - 0.02f, 0}, {0.4f, 0.06f, 1});
    std::vector<float> gains;
    float last = 0;
    for (int i = 0; i < 14; ++i) {
        w.step();
        const float now = BoosterWorld::momentum_x(root);
        if (now - last > 1e-6f || !gains.empty()) gains.push_back(now - last);
        last = now;
    }
    ASSERT_GE(gains.size(), 11u);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(gains[i], kForce * kStep * (1 - i / 10.0f), 1e-3f) << "step " << i;
    EXPECT_NEAR(gains[10], 0, 1e-4f);
}

TEST(ContactSpeedBost, LeavesBodyPartsAndPropsAlone) {
    BoosterWorld w;
    StickManPart& hand = w.body_part("Hand", {0, 0, 0});
    engine::Rigidbody& crate = w.box("Crate", {2, 0, 0});
    w.strip({1, 0, 0}, {6, 3, 1});
    w.steps(12);
    EXPECT_EQ(hand.get_component<engine::Rigidbody>()->velocity(), (Vec3{0, 0, 0}));
    EXPECT_EQ(crate.velocity(), (Vec3{0, 0, 0}));
}

// ---- The moving strip ----

struct TrackWorld : ContactWorld {
    engine::GameObject& track = world.create("Track");
    SpeedBost* booster = nullptr;
    engine::TweenPosition* tween = nullptr;
    std::vector<Vec3> points;

    // A strip under `track` with a disabled tween of 0.1 s, and waypoints as its siblings.
    void build(const std::vector<Vec3>& waypoints, Vec3 start = {-5, 0, 0}) {
        world.begin_construction();
        track.transform().set_position({100, 50, 0});  // waypoints count by local position
        engine::GameObject& strip = world.create("Strip", &track);
        strip.transform().set_local_position(start);
        tween = &strip.add_component<engine::TweenPosition>();
        tween->set_duration(0.1);
        tween->set_enabled(false);
        booster = &strip.add_component<SpeedBost>();
        booster->_TransMove = tween;
        for (std::size_t k = 0; k < waypoints.size(); ++k) {
            engine::GameObject& point = world.create("Waypoint " + std::to_string(k), &track);
            point.transform().set_local_position(waypoints[k]);
            booster->transforms.emplace_back(&point);
        }
        points = waypoints;
        world.end_construction(track);
    }
    Vec3 strip_at() const { return booster->transform().local_position(); }
};

// Placed, a strip with waypoints travels by itself: 1, 2, ..., last, a jump to 0, on to 1.
TEST(ContactSpeedBost, TravelsItsWaypointsInOrder) {
    TrackWorld w;
    w.build({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}});
    struct Leg {
        int i;
        Vec3 from, to;
    };
    std::vector<Leg> legs;
    auto record = [&] { legs.push_back({w.booster->i, w.tween->from(), w.tween->to()}); };
    w.tween->on_finished.add([&](engine::Tween&) { record(); });  // after the strip's own listener
    w.step();
    record();  // the first leg, started by the strip itself
    w.steps(40);
    const std::vector<Vec3>& p = w.points;
    const Leg expected[] = {
        {1, {-5, 0, 0}, p[1]}, {2, p[1], p[2]}, {3, p[2], p[3]}, {1, p[0], p[1]}, {2, p[1], p[2]},
    };
    ASSERT_GE(legs.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(legs[k].i, expected[k].i);
        EXPECT_EQ(legs[k].from, expected[k].from);
        EXPECT_EQ(legs[k].to, expected[k].to);
    }
    EXPECT_TRUE(w.tween->enabled()) << "it keeps travelling";
}

TEST(ContactSpeedBost, FewerThanTwoWaypointsDoNotTravel) {
    {
        TrackWorld w;
        w.build({{4, 1, 0}});
        w.steps(3);
        EXPECT_EQ(w.booster->i, 0) << "nothing starts by itself";
        w.booster->LoopMove();
        EXPECT_EQ(w.strip_at(), (Vec3{4, 1, 0})) << "stands on its one waypoint";
        EXPECT_EQ(w.booster->i, 1);
        w.steps(12);
        EXPECT_FALSE(w.tween->enabled());
        EXPECT_EQ(w.strip_at(), (Vec3{4, 1, 0}));
    }
    {
        TrackWorld w;
        w.build({});
        w.booster->LoopMove();
        w.steps(12);
        EXPECT_EQ(w.booster->i, 0);
        EXPECT_EQ(w.strip_at(), (Vec3{-5, 0, 0}));
        EXPECT_FALSE(w.tween->enabled());
    }
}

}  // namespace
}  // namespace game
