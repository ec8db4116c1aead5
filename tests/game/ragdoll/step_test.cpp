// The stickman's per-step logic: rest and the countdown calls, air ticks, flips.

#include <gtest/gtest.h>

#include "ragdoll_fixture.hpp"

namespace game::testing {
namespace {

using engine::Vec3;

class StepTest : public RagdollTest {
protected:
    // Launched and weightless, high above everything: it moves only as told.
    StickMan& floating(std::function<void(StickMan&)> configure = {}) {
        StickMan& stick = stickman({0, 50, 0}, std::move(configure));
        launch_in_place(stick);
        float_free(stick);
        return stick;
    }
    engine::Rigidbody& spine1(StickMan& stick) { return *part(stick, "spine1")._rigi; }
};

TEST_F(StepTest, RestStartsTheCountdownOnceAndMovingCancelsIt) {
    StickMan& stick = floating();
    EXPECT_EQ(run.ends, 0);  // nothing before the first step
    step();
    EXPECT_EQ(run.ends, 1);
    step(5);
    EXPECT_EQ(run.ends, 1);
    EXPECT_TRUE(stick._IsSleep);
    set_body_velocity(stick, {3, 0, 0});  // exactly 3 is moving
    step(5);
    EXPECT_EQ(run.stop_ends, 1);
    EXPECT_FALSE(stick._IsSleep);
    set_body_velocity(stick, {2.9f, 0, 0});
    step();
    EXPECT_EQ(run.ends, 2);
    EXPECT_EQ(run.stop_ends, 1);
}

TEST_F(StepTest, NothingHappensBeforeLaunch) {
    StickMan& stick = stickman({0, 50, 0});
    step(60);
    EXPECT_EQ(run.ends, 0);
    EXPECT_TRUE(run.scores.empty());
    EXPECT_EQ(stick._AirTime, 0);
}

// While the menu showcase plays, a body slower than 3 skips ground, air, flips and pose.
TEST_F(StepTest, ShowcaseSkipsTheRestOfTheStepForASlowBody) {
    run.showcase = true;
    StickMan& stick = floating([](StickMan& s) { s._AnimType = StickMan::Type::Relax; });
    spine1(stick).set_angular_velocity(5);
    step();
    EXPECT_EQ(run.ends, 0);
    EXPECT_TRUE(stick._IsGround);  // as created: the search did not run
    EXPECT_EQ(stick._rotation, 0);
    EXPECT_EQ(stick._AirTime, 0);
    EXPECT_EQ(stick._AnimType, StickMan::Type::Relax);
    run.showcase = false;
    spine1(stick).set_angular_velocity(5);
    step();
    EXPECT_FALSE(stick._IsGround);
    EXPECT_EQ(stick._rotation, 5);
    EXPECT_EQ(stick._AnimType, StickMan::Type::Fly);
}

// Every half second of game time in the air pays _AirScore × 1, × 2, × 3 (rounded half to
// even); landing starts the count again.
TEST_F(StepTest, AirTicksGrowWithinAnAirPhaseAndRestartAfterLanding) {
    StickMan& stick = floating([](StickMan& s) { s._AirScore = 2.5f; });
    step(108);  // 1.8 s: three ticks
    EXPECT_EQ(run.of(ScoreEnum::Air), (std::vector<int>{2, 5, 8}));
    EXPECT_NEAR(stick._AirTime, 1.8f, 1e-4f);
    EXPECT_EQ(stick._AirCount, 3);
    part(stick, "footL")._TouchGround = true;
    step();
    EXPECT_TRUE(stick._IsGround);
    part(stick, "footL")._TouchGround = false;
    step(33);
    EXPECT_EQ(run.of(ScoreEnum::Air), (std::vector<int>{2, 5, 8, 2}));
}

TEST_F(StepTest, FirstAirTickScreamsOnceAndLetsTheFeetGo) {
    StickMan& stick = stickman({0, 50, 0}, [](StickMan& s) { s._IsUseHolderFoot = true; });
    for (const auto& grip : stick._HolderFoot) {
        FakeVehiclePart& pedal = vehicle_body("pedal", grip->transform().position(), {0.2f, 0.2f}, 3);
        pedal.get_component<engine::BoxCollider>()->is_trigger = true;
    }
    launch_in_place(stick);
    float_free(stick);
    ASSERT_TRUE(stick._CheckHolderFoot());
    step(25);
    EXPECT_TRUE(stick._CheckHolderFoot());
    EXPECT_FALSE(stick._IsScreamPlay);
    step(10);
    EXPECT_FALSE(stick._CheckHolderFoot());
    EXPECT_TRUE(stick._IsScreamPlay);
    EXPECT_TRUE(stick._AudioScream->is_playing());
    EXPECT_EQ(stick._screamPitch, 1);
}

// Slow motion stretches a tick in real time: it is measured in game time.
TEST_F(StepTest, AirTickTakesHalfASecondOfGameTimeInSlowMotion) {
    StickMan& stick = floating();
    world.time().set_time_scale(0.2f);
    step(144);  // 2.4 s of real time, 0.48 s of game time
    EXPECT_TRUE(run.of(ScoreEnum::Air).empty());
    step(36);   // 3.0 s of real time
    EXPECT_EQ(run.of(ScoreEnum::Air).size(), 1u);
    EXPECT_LT(stick._AirTime, 0.65f);
}

// The spin sum adds the angular velocity (radians per second) once per step; above 360 in
// either direction it pays a flip and starts again.
TEST_F(StepTest, FlipsPayAboveThreeHundredSixtySpinUnits) {
    struct Case {
        const char* what;
        float start;
        std::vector<float> spins;  // angular velocity of "spine1" before each step
        const char* torn;
        std::vector<int> flips;
        float left;
    };
    const Case cases[] = {
        {"exactly 360", 350, {10}, nullptr, {}, 360},
        {"360.1", 350.1f, {10}, nullptr, {2}, 0},
        {"backwards", -350.1f, {-10}, nullptr, {2}, 0},
        {"turning back cancels out", 0, {90, 90, -60, 90, 90}, nullptr, {}, 300},
        {"the second flip pays twice", 0, std::vector<float>(10, 90), nullptr, {2, 5}, 0},
        {"spine2 torn: no flips", 350.1f, {10}, "spine2", {}, 360.1f},
        {"spine3 torn: no flips", 350.1f, {10}, "spine3", {}, 360.1f},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StickMan& stick = stickman({x, 50, 0}, [](StickMan& s) { s._FlipScore = 2.5f; });
        x += 20;
        launch_in_place(stick);
        float_free(stick);
        run.scores.clear();
        stick._rotation = c.start;
        if (c.torn) stick.TearedParts.push_back(c.torn);
        for (float spin : c.spins) {
            spine1(stick).set_angular_velocity(spin);
            step();
        }
        EXPECT_EQ(run.of(ScoreEnum::Flip), c.flips);
        EXPECT_FLOAT_EQ(stick._rotation, c.left);
        world.destroy_immediate(stick.game_object());
    }
}

}  // namespace
}  // namespace game::testing
