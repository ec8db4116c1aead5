// The engine sound: the speed it follows (the attached wheel whose motor aims lowest, or the
// move body), the pitch it makes of that speed, and when it keeps still.

#include <gtest/gtest.h>

#include <vector>

#include "vehicle_fixture.hpp"

namespace game::testing {
namespace {

// Follows a speed through the engine sound, one stage per frame: the vehicle measures it into
// _engineAudioSound, hands it to the EngineAudio a frame later, and the audio source takes the
// resulting pitch a frame after that. Tests therefore step once for each stage they check. The two
// wheels and the move body run at 2, 6 and 4 m/s, so the measured number tells which of them was
// followed.
class EngineSoundTest : public VehicleTest {
public:
    Vehicle* car = nullptr;
    EngineAudio* hum = nullptr;
    engine::AudioSource* voice = nullptr;
    engine::Rigidbody* mover = nullptr;
    VehicalWheel* slow = nullptr;  // 2 m/s
    VehicalWheel* fast = nullptr;  // 6 m/s

    // Two wheels, each on a weightless axle of its own, so each keeps its own speed.
    void build() {
        car = &vehicle();
        car->_Speed = 20;
        car->_MaxTorque = 10;
        mover = &free_body("mover", {0, 10, 0});
        car->_MoveBody = mover;
        engine::GameObject& engine_object = world.create("engine", root);
        voice = &engine_object.add_component<engine::AudioSource>();
        hum = &engine_object.add_component<EngineAudio>();
        // A resting pitch of 1 and a top of 2 make the expected pitch 1 + speed / 20 up to 20 m/s.
        hum->_Pitch = 1;
        hum->_MaxPitch = 2;
        car->_engineAudio = hum;
        slow = &wheel("slow", {10, 5, 0}, &free_body("slow axle", {10, 5, 0}));
        fast = &wheel("fast", {20, 5, 0}, &free_body("fast axle", {20, 5, 0}));
        finish();
        step();
    }

    void launch() {
        // Launch comes first because it turns the kinematic bodies over to the physics; the speeds
        // set below are meant for moving bodies.
        car->AddForce(1);
        // Without a move force the drive adds nothing, and the move body keeps its 4 m/s.
        car->_MoveForce = {};
        set_speed(*slow, 2);
        set_speed(*fast, 6);
        mover->set_velocity({4, 0, 0});
    }

    // Sets wheel and axle to the same velocity so that the hinge has no difference to even out,
    // and turns the wheel's gravity off so that it doesn't fall. The wheel must still have its
    // hinge and connected body.
    void set_speed(VehicalWheel& each, float speed) {
        each._rigidbody->use_gravity = false;
        each._rigidbody->set_velocity({speed, 0, 0});
        engine::Rigidbody* axle = each._hingeJoint->connected_body.get();
        axle->set_velocity({speed, 0, 0});
    }
};

TEST_F(EngineSoundTest, PitchRisesWithSpeedUpTo20MetresASecond) {
    struct Case {
        float speed;
        float pitch;
    };
    build();
    hum->_Pitch = 0.8f;
    hum->_MaxPitch = 1.6f;
    // Halfway, at 10 m/s, the pitch is 0.8 + 0.8 × 10 / 20 = 1.2. Speeds below 0 or above 20 are
    // held at the ends of the range.
    for (const Case& c : {Case{-5, 0.8f}, Case{0, 0.8f}, Case{10, 1.2f}, Case{20, 1.6f}, Case{45, 1.6f}}) {
        hum->set_value(c.speed);
        EXPECT_FLOAT_EQ(hum->Value(), c.pitch) << c.speed;
    }
}

TEST_F(EngineSoundTest, SourceFollowsThePitchInSlowMotion) {
    build();
    hum->set_value(10);
    step();
    EXPECT_FLOAT_EQ(voice->pitch(), 1.5f);
    world.time().set_time_scale(0.5f);
    step();
    // The source gets the pitch times the time scale: 1.5 × 0.5.
    EXPECT_FLOAT_EQ(voice->pitch(), 0.75f);
    func->Sound = -1.0f;
    // Were the sound on, this would bring the source to 2 × 0.5 = 1, so an unchanged 0.75 shows
    // that it wasn't touched.
    hum->set_value(20);
    step();
    EXPECT_FLOAT_EQ(voice->pitch(), 0.75f);  // sound off: left alone
}

// The lowest motor target leads (a faster wheel aims further below zero); each frame uses the
// speed measured the frame before.
TEST_F(EngineSoundTest, EngineFollowsTheSlowestAimingAttachedWheel) {
    build();
    launch();
    // Both motors would otherwise aim at the same speed; the lower target puts this wheel at the
    // front of the list.
    fast->_hingeJoint->motor.target_velocity = -1800;
    step();
    EXPECT_EQ(car->_notBrokentorquedWheels.size(), 2u);
    EXPECT_EQ(car->_notBrokentorquedWheels.front().get(), fast);
    EXPECT_NEAR(car->_engineAudioSound, 6, 1e-3f);
    step();
    // 1 + 6 / 20, from the speed measured in the step before.
    EXPECT_NEAR(hum->Value(), 1.3f, 1e-4f);
    step();
    EXPECT_NEAR(voice->pitch(), 1.3f, 1e-4f);
    fast->OnJointBreak(0);
    step();
    ASSERT_EQ(car->_notBrokentorquedWheels.size(), 1u);
    EXPECT_EQ(car->_notBrokentorquedWheels.front().get(), slow);
    EXPECT_NEAR(car->_engineAudioSound, 2, 1e-3f);
    step();
    EXPECT_NEAR(hum->Value(), 1.1f, 1e-4f);
}

TEST_F(EngineSoundTest, EngineDiesWithItsLastWheelUnlessItFollowsTheMoveBody) {
    for (bool follow_move_body : {false, true}) {
        SCOPED_TRACE(follow_move_body);
        build();
        car->_isUseMoveBodyEngine = follow_move_body;
        launch();
        step(2);
        // The two wheels are lost in different ways, one by its joint breaking and one by its
        // object going, and both must count as no longer attached.
        slow->OnJointBreak(0);
        world.destroy(fast->game_object());
        step();  // the fast wheel goes at the end of this frame
        EXPECT_FALSE(car->_engineBroken);
        step();
        EXPECT_TRUE(car->_engineBroken);
        // The step that finds no wheel left writes -1 in both modes; the move body's speed takes
        // over only in the step after.
        EXPECT_EQ(car->_engineAudioSound, -1.0f);
        step();
        EXPECT_FLOAT_EQ(hum->Value(), 1.0f);  // -1 m/s: the resting pitch
        if (follow_move_body) EXPECT_NEAR(car->_engineAudioSound, 4, 1e-3f);
        else EXPECT_EQ(car->_engineAudioSound, -1.0f);
        world.destroy_immediate(*root);
    }
}

TEST_F(EngineSoundTest, EngineKeepsStillBeforeLaunchInTheShowcaseAndWithSoundOff) {
    struct Case {
        bool launched;
        bool showcase;
        bool sound_off;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.launched << c.showcase << c.sound_off);
        build();
        if (c.launched) launch();
        run.showcase = c.showcase;
        func->Sound = c.sound_off ? -1.0f : 1.0f;
        step(3);
        EXPECT_EQ(car->_engineAudioSound, 0.0f);
        EXPECT_TRUE(car->_notBrokentorquedWheels.empty());
        // Even a speed of 0 would have given the resting pitch of 1, so a value of 0 shows that
        // the vehicle never passed a speed on.
        EXPECT_EQ(hum->Value(), 0.0f);
        world.destroy_immediate(*root);
    }
}

TEST_F(EngineSoundTest, VehicleWithoutAnEngineIsSilent) {
    build();
    car->_engineAudio = nullptr;
    launch();
    step(3);
    // The wheels are moving, yet with no engine sound to feed, the speed isn't measured and keeps
    // its initial 0.
    EXPECT_EQ(car->_engineAudioSound, 0.0f);
}

}  // namespace
}  // namespace game::testing
