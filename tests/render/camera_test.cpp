// Projection of the cameras: orthographic size is half the visible height whatever the frame's
// shape; perspective cameras draw farther layers smaller and moving less.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/shape_renderer.hpp"
#include "headless_scene.hpp"

using engine::Camera;
using engine::Projection;
using engine::Vec2;
using engine::Vec3;

namespace {

// Checks the cameras' arithmetic, mostly without drawing anything. The fixture makes cameras in a
// bare world, and the tests pass a frame size to each query, so one camera can be asked about many
// window shapes. World points go to frame pixels and back, and scales, visible extents and clip
// planes are compared with values worked out by hand. The last test renders a circle in a headless
// scene to show that the drawing uses the same projection.
struct CameraFixture : ::testing::Test {
    engine::World world{1};
    Camera& make(Projection projection, Vec3 position) {
        engine::GameObject& object = world.create("Camera");
        object.transform().set_local_position(position);
        Camera& camera = object.add_component<Camera>();
        camera.set_projection(projection);
        return camera;
    }
};

TEST_F(CameraFixture, OrthographicSizeIsHalfTheVisibleHeight) {
    Camera& camera = make(Projection::Orthographic, {2, 1, -10});
    camera.set_orthographic_size(5);
    const Vec2 frame{1280, 720};
    // 720 pixels show 2 * 5 = 10 units, so 72 pixels to the unit.
    EXPECT_FLOAT_EQ(camera.pixels_per_unit(0, frame), 72);
    // The camera's position is the frame's centre; y goes up in the world and down on screen.
    const Vec2 centre = camera.world_to_frame({2, 1, 0}, frame);
    EXPECT_FLOAT_EQ(centre.x, 640);
    EXPECT_FLOAT_EQ(centre.y, 360);
    // Half the width is 5 * 1280 / 720 = 8.89 units, or 640 pixels at 72 each. The point is that
    // far right of the camera and 5 units above it, which is the frame's corner.
    const Vec2 top_right = camera.world_to_frame({2 + 5 * 1280.0f / 720.0f, 6, 0}, frame);
    EXPECT_NEAR(top_right.x, 1280, 1e-3);
    EXPECT_NEAR(top_right.y, 0, 1e-3);
    // Depth does not change an orthographic picture.
    EXPECT_EQ(camera.world_to_frame({3, 2, 40}, frame), camera.world_to_frame({3, 2, 0}, frame));
}

TEST_F(CameraFixture, ResizingKeepsTheVerticalExtent) {
    Camera& camera = make(Projection::Orthographic, {0, 0, -10});
    camera.set_orthographic_size(3.6f);
    const Vec2 frames[] = {{1280, 720}, {640, 720}, {1920, 1080}, {720, 1280}, {333, 200}};
    for (Vec2 frame : frames) {
        const Vec2 extent = camera.visible_extent(0, frame);
        // The height stays 2 * 3.6 = 7.2 units in every shape and only the width follows: a 640 x
        // 720 frame shows 6.4 units across.
        EXPECT_NEAR(extent.y, 7.2f, 1e-4) << frame.x << "x" << frame.y;
        EXPECT_NEAR(extent.x, 7.2f * frame.x / frame.y, 1e-3) << frame.x << "x" << frame.y;
    }
}

TEST_F(CameraFixture, FrameToWorldUndoesWorldToFrame) {
    for (Projection projection : {Projection::Orthographic, Projection::Perspective}) {
        Camera& camera = make(projection, {-3, 4, -10});
        const Vec2 frame{1280, 720};
        for (Vec3 point : {Vec3{0, 0, 0}, Vec3{-7.5f, 2, 5}, Vec3{12, -9, 30}}) {
            // A frame position has no depth of its own, so the point's z has to be handed back in.
            // In perspective, another z would give another x and y.
            const Vec3 back = camera.frame_to_world(camera.world_to_frame(point, frame), frame, point.z);
            EXPECT_NEAR(back.x, point.x, 1e-3);
            EXPECT_NEAR(back.y, point.y, 1e-3);
        }
    }
}

TEST_F(CameraFixture, PerspectiveFarLayersMoveLessWhenTheCameraMoves) {
    Camera& camera = make(Projection::Perspective, {0, 0, -10});
    const Vec2 frame{1280, 720};
    const Vec3 near_tile{1, 0, 5}, far_tile{1, 0, 30};  // depths 15 and 40
    const float near_before = camera.world_to_frame(near_tile, frame).x;
    const float far_before = camera.world_to_frame(far_tile, frame).x;
    // The camera moves right, so things slide left on screen; before minus after is therefore
    // positive.
    camera.transform().set_local_position({2, 0, -10});
    const float near_shift = near_before - camera.world_to_frame(near_tile, frame).x;
    const float far_shift = far_before - camera.world_to_frame(far_tile, frame).x;
    EXPECT_GT(far_shift, 0);
    EXPECT_GT(near_shift, far_shift);
    // The same 2-unit move is divided by 15 for the near tile and by 40 for the far one, so the
    // near one shifts about 2.67 times as far.
    EXPECT_NEAR(near_shift / far_shift, 40.0f / 15.0f, 1e-3);  // shift falls as 1 / depth
}

TEST_F(CameraFixture, FieldOfViewSetsTheVisibleHeightAtADepth) {
    Camera& camera = make(Projection::Perspective, {0, 0, -10});
    const Vec2 frame{1280, 720};
    struct Case {
        float fov, z, visible_height;
    };
    // The height seen is 2 * depth * tan(fov / 2), with the depth counted from the camera at z =
    // -10. The last case is 30 deep: 60 * tan 15 = 16.1 units.
    const Case cases[] = {
        {90, 0, 20},              // depth 10: 2 * 10 * tan 45
        {90, 10, 40},             // twice as deep, twice as much seen
        {60, 0, 20 * std::tan(30 * engine::kDegToRad)},
        {30, 20, 60 * std::tan(15 * engine::kDegToRad)},
    };
    for (const Case& c : cases) {
        camera.set_field_of_view(c.fov);
        EXPECT_NEAR(camera.visible_extent(c.z, frame).y, c.visible_height, 1e-3) << c.fov << " at " << c.z;
    }
    // Zooming in (a narrower angle) draws the same tile larger.
    camera.set_field_of_view(60);
    const float wide = camera.pixels_per_unit(5, frame);
    camera.set_field_of_view(40);
    EXPECT_GT(camera.pixels_per_unit(5, frame), wide);
}

TEST_F(CameraFixture, PerspectiveSeesOnlyBetweenItsClipPlanes) {
    Camera& camera = make(Projection::Perspective, {0, 0, -10});
    camera.set_clip_planes(0.5f, 50);
    EXPECT_FALSE(camera.sees_depth(-10));  // at the eye
    // These z values are world positions: -12 lies 2 units behind the eye, 0 is 10 in front, and
    // 45 is 55 in front, past the far plane at 50.
    EXPECT_FALSE(camera.sees_depth(-12));  // behind it
    EXPECT_TRUE(camera.sees_depth(0));
    EXPECT_FALSE(camera.sees_depth(45));
    // Behind the eye the scale is 0, where dividing by the negative depth would give a mirrored
    // picture.
    EXPECT_EQ(camera.pixels_per_unit(-12, {100, 100}), 0);
}

TEST(CameraDrawing, AShapeLandsWhereTheProjectionSays) {
    render_test::HeadlessScene scene(1280, 720);
    engine::World& world = *scene.world;
    engine::GameObject& eye = world.create("Main Camera");
    eye.transform().set_local_position({0, 0, -10});
    auto& camera = eye.add_component<Camera>();
    camera.set_orthographic_size(3.6f);  // 100 px per unit
    camera.set_background({1, 1, 1, 1});
    engine::GameObject& ball = world.create("Ball");
    ball.transform().set_local_position({2, 1, 0});
    auto& shape = ball.add_component<engine::ShapeRenderer>();
    shape.set_circle(0.2f);
    shape.set_fill({1, 0, 0, 1});
    // An outline of 0 leaves only the fill, so the samples near the edge are pure red or pure
    // background.
    shape.set_outline({0, 0, 0, 1}, 0);
    const engine::FrameImage frame = scene.frame();
    EXPECT_EQ(frame.pixel(840, 260), 0xFF0000u);  // (640 + 200, 360 - 100)
    // 17 pixels above the ball's centre; the next sample is 23 above it. The pair brackets the
    // 20-pixel radius and leaves the softened edge alone.
    EXPECT_EQ(frame.pixel(840, 243), 0xFF0000u);  // inside the 20 px radius
    EXPECT_EQ(frame.pixel(840, 237), 0xFFFFFFu);  // outside it
    EXPECT_EQ(frame.pixel(640, 360), 0xFFFFFFu);
}

}  // namespace
