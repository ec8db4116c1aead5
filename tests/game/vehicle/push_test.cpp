// The pushes on the push body: the launch push, scaled by the launch amount, and the ground
// pushes that speed-up ground asks of any part touching it, one at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/level/speed_up_receiver.hpp"
#include "game/ragdoll/carried_by.hpp"
#include "vehicle_fixture.hpp"

namespace game::testing {
namespace {

constexpr float kPushMass = 2;
constexpr engine::Vec2 kMoveForce{900, 300};  // a ground push is a third of it

// Speed-up ground as the vehicle sees it: every step, every part touching it asks for a push.
class SpeedUpStrip : public engine::Component {
public:
    int frames = 3;
    float delay = 0;
    int asked = 0;

    void OnCollisionStay(const engine::Collision& collision) override {
        SpeedUpReceiver* receiver = carried_by_other<SpeedUpReceiver>(collision);
        if (!receiver || receiver->speed_up_blocked()) return;
        ++asked;
        receiver->speed_up_push(55, frames, delay);
    }
};

class PushTest : public VehicleTest {
public:
    Vehicle* car = nullptr;
    engine::Rigidbody* pusher = nullptr;

    void build(int resting_parts = 0) {
        car = &vehicle();
        car->_PushBodyForce = {600, 300};
        car->_MoveForce = kMoveForce;
        pusher = &free_body("pusher", {0, 20, 0}, kPushMass);
        pusher->transform().set_rotation(90);  // pushes are in world axes all the same
        car->_pushBody = pusher;
        for (int i = 0; i < resting_parts; ++i)
            part("part" + std::to_string(i), {2.0f * static_cast<float>(i), 0.25f, 0}, 4, false);
        finish();
        step();
    }

    // The force on the push body in each of the next `steps` steps, newtons, world axes.
    std::vector<engine::Vec3> push_forces(int steps) {
        std::vector<engine::Vec3> forces;
        for (int i = 0; i < steps; ++i) forces.push_back(velocity_change(*pusher) * (kPushMass / kStepF));
        return forces;
    }

    // The steps that carried any push, in order.
    static std::vector<engine::Vec3> pushing(const std::vector<engine::Vec3>& forces) {
        std::vector<engine::Vec3> out;
        std::copy_if(forces.begin(), forces.end(), std::back_inserter(out), [](engine::Vec3 f) { return f.length() > 1e-2f; });
        return out;
    }

    static void expect_forces(const std::vector<engine::Vec3>& actual, engine::Vec3 full, const std::vector<float>& factors) {
        ASSERT_EQ(actual.size(), factors.size());
        for (std::size_t i = 0; i < factors.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(actual[i].x, full.x * factors[i], 0.05f);
            EXPECT_NEAR(actual[i].y, full.y * factors[i], 0.05f);
        }
    }
};

TEST_F(PushTest, LaunchPushFadesOverTenStepsAndIsNotTheGroundPush) {
    struct Case {
        float amount;
    };
    for (const Case& c : {Case{0.5f}, Case{1.2f}}) {
        SCOPED_TRACE(c.amount);
        build();
        car->AddForce(c.amount);
        EXPECT_FALSE(car->PushForceecec.running());
        const auto forces = push_forces(14);
        expect_forces(pushing(forces), {600 * c.amount, 300 * c.amount, 0},
                      {1, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f});
        EXPECT_LT(forces.back().length(), 1e-2f);
        world.destroy_immediate(*root);
    }
}

TEST_F(PushTest, GroundPushRunsWhileTheLaunchPushDoes) {
    build();
    car->AddForce(1);
    step(3);
    car->PushForce(55, 3, 0);
    EXPECT_TRUE(car->PushForceecec.running());
}

// Two requests in one frame start one push; while it runs, more are ignored; once it ends the
// next one starts.
TEST_F(PushTest, OneGroundPushAtATime) {
    build();
    car->PushForce(55, 4, 0);
    car->PushForce(55, 4, 0);
    ASSERT_TRUE(car->PushForceecec.running());
    std::vector<engine::Vec3> forces = push_forces(3);
    car->PushForce(55, 4, 0);
    const std::vector<engine::Vec3> rest = push_forces(4);
    forces.insert(forces.end(), rest.begin(), rest.end());
    EXPECT_FALSE(car->PushForceecec.running());
    expect_forces(pushing(forces), {kMoveForce.x / 3, kMoveForce.y / 3, 0}, {1, 0.75f, 0.5f, 0.25f});
    car->PushForce(55, 2, 0);
    EXPECT_TRUE(car->PushForceecec.running());
    expect_forces(pushing(push_forces(4)), {kMoveForce.x / 3, kMoveForce.y / 3, 0}, {1, 0.5f});
}

TEST_F(PushTest, SeveralPartsTouchingSpeedUpGroundStartOnePush) {
    ground(0).add_component<SpeedUpStrip>();
    build(3);
    SpeedUpStrip& strip = *world.find("ground")->get_component<SpeedUpStrip>();
    int starts = 0;
    bool was_running = false;
    std::vector<engine::Vec3> forces;
    for (int i = 0; i < 30; ++i) {
        forces.push_back(velocity_change(*pusher) * (kPushMass / kStepF));
        const bool running = car->PushForceecec.running();
        if (running && !was_running) ++starts;
        was_running = running;
    }
    EXPECT_GE(strip.asked, 3 * 25);  // every part asks each step
    EXPECT_GE(starts, 4);
    const float full = engine::Vec3{kMoveForce.x / 3, kMoveForce.y / 3, 0}.length();
    std::vector<int> full_steps;
    for (std::size_t i = 0; i < forces.size(); ++i) {
        EXPECT_LT(forces[i].length(), full + 0.05f) << i;  // never two pushes at once
        if (std::abs(forces[i].length() - full) < 0.05f) full_steps.push_back(static_cast<int>(i));
    }
    ASSERT_GE(full_steps.size(), 4u);
    for (std::size_t i = 1; i < full_steps.size(); ++i) EXPECT_GT(full_steps[i] - full_steps[i - 1], strip.frames);
}

// The delay is real time: at a quarter time scale a game-time wait of 0.1 s would last 24 frames.
TEST_F(PushTest, GroundPushWaitsInRealTime) {
    build();
    world.time().set_time_scale(0.25f);
    car->PushForce(55, 2, 0.1f);
    int first = -1;
    for (int frame = 1; frame <= 30 && first < 0; ++frame) {
        step();
        if (pusher->velocity().length() > 1e-3f) first = frame;
    }
    EXPECT_GE(first, 6);
    EXPECT_LE(first, 12);
}

TEST_F(PushTest, NoPushWithoutAPushBody) {
    build();
    car->_pushBody = nullptr;
    car->AddForce(1);
    car->PushForce(55, 3, 0);
    EXPECT_FALSE(car->PushForceecec.running());
    step(5);
    EXPECT_LT(pusher->velocity().length(), 1e-4f);
}

TEST_F(PushTest, PushEndsWhenThePushBodyGoes) {
    build();
    car->PushForce(55, 20, 0);
    step(3);
    ASSERT_TRUE(car->PushForceecec.running());
    world.destroy(pusher->game_object());
    step(2);
    EXPECT_FALSE(car->PushForceecec.running());
}

}  // namespace
}  // namespace game::testing
