/*
 * Steps the following camera and its smoothing by hand and checks what comes out. Each CameraFl
 * test builds a small world with one camera and one target, moves the target, calls follow with a
 * step of 1/60 s and reads back the position, the view size and the shake. The world is not ticked
 * here, so nothing moves except through those calls. Tests about shakes run two such worlds side
 * by side and compare them. The last test drives smooth_damp alone, handing the same velocity
 * variable back in at each step because it carries the motion between calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "game/run/camera_fl.hpp"
#include "game/run/smooth_damp.hpp"

namespace game {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Members are built in the order they are declared, so world has to stay first: the references
// below it are made from it.
struct CameraWorld {
    engine::World world;
    engine::GameObject& eye = world.create("Main Camera");
    engine::Camera& camera = eye.add_component<engine::Camera>();
    CameraFl& follow = eye.add_component<CameraFl>();
    engine::GameObject& target = world.create("Target");
};

TEST(CameraFl, SettlesOnAStillTargetAtTheBaseSize) {
    CameraWorld w;
    w.target.transform().set_position({4, 2, 0});
    w.follow.SetTarGet(&w.target);
    EXPECT_EQ(w.eye.transform().position().x, 4);  // a new target snaps the camera to it
    // Starts the size away from 8, so the 600 steps (10 s) have to bring it back rather than just
    // leave it alone.
    w.follow.set_ortho_size(11);
    for (int i = 0; i < 600; ++i) w.follow.follow(kDt);
    EXPECT_NEAR(w.eye.transform().position().x, 4, 1e-3);
    EXPECT_NEAR(w.eye.transform().position().y, 2, 1e-3);
    EXPECT_EQ(w.eye.transform().position().z, CameraFl::kCameraZ);
    EXPECT_NEAR(w.follow.OrthoSize(), 8, 1e-3);
}

TEST(CameraFl, WidensWithTheLagBehindAFastTarget) {
    CameraWorld w;
    w.follow.SetTarGet(&w.target);
    w.follow.set_ortho_size(8);
    // The target jumps 10 m ahead of where the smoothing stands: one frame later the lag is a
    // hair under 10, so the size aimed at is a hair under 8 × (10 × 0.1 + 1) = 16.
    w.target.transform().set_position({10, 0, 0});
    w.follow.follow(kDt);
    const float lag = 10 - w.follow._newPosi.x;
    EXPECT_NEAR(w.follow._newOrtho, 8 * (lag * 0.1f + 1), 1e-4);
    // Holds only while the lag left after the step is above 9.875, since 8 × (9.875 × 0.1 + 1) =
    // 15.9.
    EXPECT_GT(w.follow._newOrtho, 15.9f);
    EXPECT_GT(w.follow.OrthoSize(), 8);  // already growing towards it
}

TEST(CameraFl, TheCapHoldsTheWidestViewOnAFastFlight) {
    // A cap of 0 means no cap, hence the huge bound. A cap of 5 lies below the base size of 8 and
    // must not narrow the view, so the widest stays 8.
    struct Case {
        float cap;
        float widest;  // the largest size reached, at most
    };
    // A target racing away at 30 m/s keeps a lag of metres; the open camera widens far past 8.
    for (const Case c : {Case{0, 1e9f}, Case{9, 9}, Case{12, 12}, Case{5, 8}}) {
        CameraWorld w;
        w.follow._maxOrtho = c.cap;
        w.follow.SetTarGet(&w.target);
        w.follow.set_ortho_size(8);
        float widest = 0;
        for (int i = 1; i <= 180; ++i) {
            // Worked out from the frame number, so no error adds up: 0.5 m a frame, 90 m after the
            // 180 frames.
            w.target.transform().set_position({30.0f * kDt * static_cast<float>(i), 0, 0});
            w.follow.follow(kDt);
            widest = std::max(widest, w.follow.OrthoSize());
        }
        EXPECT_LE(widest, c.widest + 1e-4f) << c.cap;
        // The open camera and the caps of 9 and 12 must all get past 8.95; the cap of 5 only has
        // to hold 7.95.
        EXPECT_GE(widest, std::min(c.widest, 9.0f) - 0.05f) << c.cap << ": it still widens up to the cap";
    }
}

TEST(CameraFl, AShakeMovesOnlyTheViewAndDiesAway) {
    CameraWorld still, shaken;
    for (CameraWorld* w : {&still, &shaken}) {
        w->follow.SetTarGet(&w->target);
        w->follow.set_ortho_size(8);
    }
    shaken.follow.shake(1);
    float most = 0;
    for (int i = 1; i <= 40; ++i) {
        for (CameraWorld* w : {&still, &shaken}) {
            w->target.transform().set_position({0.2f * static_cast<float>(i), 0, 0});
            w->follow.follow(kDt);
        }
        // Beneath the shake the following is the same as without it.
        EXPECT_NEAR(shaken.follow._newPosi.x, still.follow._newPosi.x, 1e-4f) << i;
        EXPECT_NEAR(shaken.follow.OrthoSize(), still.follow.OrthoSize(), 1e-4f) << i;
        // Both worlds follow the same path, so the difference between the two cameras is the shake
        // alone.
        const engine::Vec3 off = shaken.eye.transform().position() - still.eye.transform().position();
        most = std::max({most, std::abs(off.x), std::abs(off.y)});
    }
    // Without a lower bound a shake that never moved the view would pass.
    EXPECT_GT(most, CameraFl::kShakeMost / 2);
    EXPECT_LE(most, CameraFl::kShakeMost + 1e-4f);
    EXPECT_FALSE(shaken.follow.shaking());
    // Exact, where the loop allows 1e-4: no remainder of the shake may stay in the position.
    EXPECT_EQ(shaken.eye.transform().position().x, still.eye.transform().position().x) << "over after its time";
}

TEST(CameraFl, AWeakShakeDoesNotCutAStrongOneShort) {
    CameraWorld strong_only, both;
    for (CameraWorld* w : {&strong_only, &both}) {
        w->follow.SetTarGet(&w->target);
        w->follow.shake(1);
        w->follow.follow(kDt);
    }
    // Both worlds are one frame into the same strong shake, and only this one gets the weak shake
    // on top. The offsets must then stay equal to the last bit, so the weak shake may neither
    // replace the strong one nor add to it.
    both.follow.shake(0.1f);
    for (int i = 0; i < 5; ++i) {
        strong_only.follow.follow(kDt);
        both.follow.follow(kDt);
        EXPECT_EQ(both.follow.shake_offset().x, strong_only.follow.shake_offset().x) << i;
        EXPECT_EQ(both.follow.shake_offset().y, strong_only.follow.shake_offset().y) << i;
    }
    EXPECT_TRUE(both.follow.shaking());
}

TEST(CameraFl, NoTargetLeavesTheCameraWhereItIs) {
    CameraWorld w;
    w.target.transform().set_position({3, 3, 0});
    w.follow.SetTarGet(&w.target);
    // The first call snapped the camera to (3, 3). Clearing the target must leave it there,
    // however far the old target then moves.
    w.follow.SetTarGet(nullptr);
    w.target.transform().set_position({50, 50, 0});
    for (int i = 0; i < 60; ++i) w.follow.follow(kDt);
    EXPECT_EQ(w.eye.transform().position().x, 3);
    EXPECT_EQ(w.eye.transform().position().y, 3);
}

TEST(SmoothDamp, NeverPassesItsGoal) {
    // Arriving fast, the step that would carry past the goal lands on it and stops, from either
    // side.
    for (float side : {-1.0f, 1.0f}) {
        // Points at the goal from whichever side the start is on: 100 a second over 0.1 s would
        // cover 10 where only 1 is left.
        float velocity = -side * 100;
        EXPECT_EQ(smooth_damp(side, 0.0f, velocity, 0.5f, 0.1f), 0.0f) << side;
        EXPECT_EQ(velocity, 0.0f);
    }
    float velocity = 0;
    float x = 0;
    for (int i = 0; i < 120; ++i) {
        x = smooth_damp(x, 1.0f, velocity, 1.0f, kDt);
        ASSERT_LE(x, 1.0f);
    }
    EXPECT_GT(x, 0.5f);
}

}  // namespace
}  // namespace game
