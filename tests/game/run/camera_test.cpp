#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "game/run/camera_fl.hpp"
#include "game/run/smooth_damp.hpp"

namespace game {
namespace {

constexpr float kDt = 1.0f / 60.0f;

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
    EXPECT_GT(w.follow._newOrtho, 15.9f);
    EXPECT_GT(w.follow.OrthoSize(), 8);  // already growing towards it
}

TEST(CameraFl, NoTargetLeavesTheCameraWhereItIs) {
    CameraWorld w;
    w.target.transform().set_position({3, 3, 0});
    w.follow.SetTarGet(&w.target);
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
