// Each physics step after launch: the drive's ramp along the move body's own axes, the drive
// stopping once a wheel breaks off, the speed mission, and the spinning bodies.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/fixed_joint.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "game/vehicle/velocity_angle.hpp"
#include "vehicle_fixture.hpp"

namespace game::testing {
namespace {

constexpr engine::Vec2 kMoveForce{600, 200};
constexpr float kMoveMass = 2;

class DriveTest : public VehicleTest {
public:
    Vehicle* car = nullptr;
    engine::Rigidbody* mover = nullptr;
    engine::Rigidbody* axle = nullptr;
    std::vector<VehicalWheel*> wheels;

    // A weightless move body apart from everything; `wheel_count` wheels on a weightless axle.
    void build(int wheel_count = 0, float rotation = 0) {
        car = &vehicle();
        car->_MoveForce = kMoveForce;
        car->_MaxTorque = 100;
        car->_Speed = 10;
        mover = &free_body("mover", {0, 5, 0}, kMoveMass);
        mover->transform().set_rotation(rotation);
        car->_MoveBody = mover;
        axle = &free_body("axle", {20, 5, 0});
        for (int i = 0; i < wheel_count; ++i)
            wheels.push_back(&wheel("wheel" + std::to_string(i), {20.0f + static_cast<float>(i), 5, 0}, axle));
        finish();
        step();
    }

    // The force the drive put on the move body in the next step, newtons, world axes.
    engine::Vec3 drive_force() { return velocity_change(*mover) * (kMoveMass / kStepF); }

    static void expect_force(engine::Vec3 actual, engine::Vec3 expected) {
        const float tolerance = 1e-3f * (1 + expected.length());
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }
};

// The ramp starts at a fifth of its length per full bar, climbs a step at a time and jumps to
// full (at no less than 0.8 of the force) once two thirds are done. Factors on _MoveForce.
TEST_F(DriveTest, DriveRampsUpAlongTheMoveBodysOwnAxes) {
    struct Case {
        float amount;
        float frames;
        float rotation;  // of the move body, degrees
        std::vector<float> factors;
    };
    const std::vector<Case> cases{
        {0.5f, 10, 0, {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.8f, 0.8f}},
        {1.5f, 10, 0, {0.6f, 0.75f, 0.9f, 1.05f, 1.5f, 1.5f}},
        {0.2f, 10, 90, {0.028f, 0.048f, 0.068f, 0.088f, 0.108f, 0.128f, 0.148f, 0.8f, 0.8f}},
        {1, 20, 0, {0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        build(0, c.rotation);
        car->_Frame = c.frames;
        car->AddForce(c.amount);
        for (std::size_t i = 0; i < c.factors.size(); ++i) {
            SCOPED_TRACE(i);
            const engine::Vec2 along = engine::rotate(kMoveForce * c.factors[i], c.rotation);
            expect_force(drive_force(), {along.x, along.y, 0});
        }
        world.destroy_immediate(*root);
    }
}

TEST_F(DriveTest, NothingDrivesBeforeLaunchOrWithoutAMoveBody) {
    build();
    expect_force(drive_force(), {});
    car->_MoveBody = nullptr;
    car->AddForce(1);
    expect_force(drive_force(), {});
    EXPECT_TRUE(car->_IsStart);
}

// A wheel broken off or gone stops the drive, unless the vehicle drives without its wheels.
TEST_F(DriveTest, LostWheelStopsTheDriveUnlessTheVehicleUsesMoveForce) {
    struct Case {
        bool destroy;  // the wheel's object goes, rather than its joint breaking
        bool use_move_force;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << c.destroy << c.use_move_force);
        wheels.clear();
        build(2);
        car->_isUseMoveForce = c.use_move_force;
        car->AddForce(1);
        step(8);  // past the ramp
        EXPECT_TRUE(car->CheckHaveWheel());
        expect_force(drive_force(), {kMoveForce.x, kMoveForce.y, 0});
        if (c.destroy)
            world.destroy(wheels[1]->game_object());
        else
            wheels[1]->OnJointBreak(0);
        step();
        EXPECT_FALSE(car->CheckHaveWheel());
        const engine::Vec3 full{kMoveForce.x, kMoveForce.y, 0};
        expect_force(drive_force(), c.use_move_force ? full : engine::Vec3{});
        world.destroy_immediate(*root);
    }
}

// A launched vehicle whose move body is no more than a metre from where it was two seconds ago
// has stalled: its wheel motors go off and the drive stops, for good, driving or not (a wheel
// broken off). One that gets somewhere drives on.
TEST_F(DriveTest, AVehicleThatGetsNowhereStalls) {
    struct Case {
        bool held;       // the move body welded to the world
        bool lost_wheel; // a wheel broke off after the ramp
        bool stalls;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, true},
                          Case{false, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "held " << c.held << ", lost wheel " << c.lost_wheel);
        wheels.clear();
        build(2);
        if (c.held) mover->game_object().add_component<engine::FixedJoint>();
        car->AddForce(1);
        step(10);
        if (c.lost_wheel) wheels[1]->OnJointBreak(0);
        step(60 * 2 - 10 - 1);
        EXPECT_FALSE(car->stalled()) << "not before two seconds";
        step(2);
        EXPECT_EQ(car->stalled(), c.stalls);
        EXPECT_EQ(wheels[0]->_hingeJoint->use_motor, !c.stalls) << "the motors go off with the stall";
        if (c.stalls) {
            engine::Rigidbody* body = mover;
            for (engine::FixedJoint* weld : body->game_object().get_components<engine::FixedJoint>()) weld->set_enabled(false);
            step();
            expect_force(drive_force(), {});
        }
        world.destroy_immediate(*root);
    }
}

TEST_F(DriveTest, ForwardSpeedFeedsTheSpeedMission) {
    struct Case {
        const char* mission;
        bool showcase;
        int best;
        float speed;  // m/s, world x
        std::vector<int> updates;
    };
    const std::vector<Case> cases{
        {"Velocity", false, 5, 7.8f, {7}},
        {"Velocity", false, 8, 7.8f, {}},
        {"Velocity", false, -10, -3.5f, {-3}},  // truncated toward zero
        {"Bones", false, 5, 7.8f, {}},
        {"Velocity", true, 5, 7.8f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission + std::to_string(c.speed));
        build();
        func->MissionSaveName = c.mission;
        run.showcase = c.showcase;
        run.best_speed = c.best;
        run.mission_updates.clear();
        mover->set_velocity({c.speed, 0, 0});
        step();
        EXPECT_EQ(run.mission_updates, c.updates);
        world.destroy_immediate(*root);
    }
}

TEST_F(DriveTest, SpeedMissionNeedsAMoveBody) {
    build();
    func->MissionSaveName = "Velocity";
    mover->set_velocity({9, 0, 0});
    car->_MoveBody = nullptr;
    step();
    EXPECT_TRUE(run.mission_updates.empty());
}

// The spin is set afresh each step, so angular drag never winds it down.
TEST_F(DriveTest, VelocityAngleHoldsTheSpin) {
    root = nullptr;
    world.begin_construction();
    engine::Rigidbody& blade = free_body("blade", {0, 0, 0});
    blade.angular_drag = 5;
    auto& spin = blade.game_object().add_component<VelocityAngle>();
    spin._velocity = 3;
    world.end_construction(blade.game_object());
    step(30);
    // Each step starts at 3 rad/s and loses one step of damping.
    EXPECT_NEAR(blade.angular_velocity(), 3.0f / (1 + kStepF * 5), 1e-3f);
    EXPECT_EQ(spin._rigidbody.get(), &blade);
}

}  // namespace
}  // namespace game::testing
