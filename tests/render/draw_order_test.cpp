// What is drawn over what: camera depth first, then the renderer's sorting layer and order,
// then depth (farther first); cameras skip layers outside their mask and things off screen.

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shape_renderer.hpp"
#include "headless_scene.hpp"

using engine::Camera;
using engine::Color;
using engine::ShapeRenderer;

namespace {

// Checks which of several overlapping boxes ends up on top. The helpers make cameras and plain
// coloured boxes that cover the frame's centre unless placed elsewhere, so the colour of the
// centre pixel tells which was drawn last. Where a pixel cannot tell the whole story, the tests
// ask the render system for its draw order and compare the list. They change camera depth, sorting
// layer, sorting order, distance and layer masks, and leave the rest equal.
constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// A camera that does not clear keeps what earlier cameras drew, so when two share a frame only the
// first to draw may clear.
Camera& make_camera(engine::World& world, int depth, engine::LayerMask mask, bool clear) {
    engine::GameObject& eye = world.create("Camera");
    // At z = -10 looking towards larger z, so a box with a smaller z is nearer.
    eye.transform().set_local_position({0, 0, -10});
    Camera& c = eye.add_component<Camera>();
    c.set_depth(depth);
    c.set_culling_mask(mask);
    c.set_clear_mode(clear ? engine::ClearMode::SolidColour : engine::ClearMode::Nothing);
    c.set_background({1, 1, 1, 1});
    return c;
}

// A 2 x 2 box, by default over the frame's centre.
ShapeRenderer& make_box(engine::World& world, Color colour, int layer, float z, engine::Vec2 at) {
    engine::GameObject& object = world.create("Box");
    object.set_layer(layer);
    object.transform().set_local_position({at.x, at.y, z});
    ShapeRenderer& shape = object.add_component<ShapeRenderer>();
    shape.set_rounded_box({2, 2}, 0);
    shape.set_fill(colour);
    shape.set_outline({0, 0, 0, 1}, 0);
    return shape;
}

// The world belongs to the scene, so the scene is declared first and the reference is bound to it
// after.
struct DrawOrder : ::testing::Test {
    render_test::HeadlessScene scene{160, 90};
    engine::World& world = *scene.world;

    Camera& camera(int depth, engine::LayerMask mask, bool clear = false) {
        return make_camera(world, depth, mask, clear);
    }
    ShapeRenderer& box(Color colour, int layer = 0, float z = 0, engine::Vec2 at = {}) {
        return make_box(world, colour, layer, z, at);
    }
    // Renders a new frame on each call, so a change of sorting made just before it shows in the
    // pixel.
    std::uint32_t centre() { return scene.frame().pixel(80, 45); }
};

TEST(CameraOrder, TheDeeperCameraDrawsLastWhicheverWasMadeFirst) {
    struct Case {
        int red_depth, blue_depth;
        std::uint32_t on_top;
    };
    for (const Case& c : {Case{5, -5, 0xFF0000u}, Case{-5, 5, 0x0000FFu}}) {
        render_test::HeadlessScene scene(160, 90);
        engine::World& world = *scene.world;
        // The lower camera clears; the red one is always made first.
        make_camera(world, c.red_depth, engine::layer_bit(1), c.red_depth < c.blue_depth);
        // Each camera sees one layer and each layer holds one box, so the colour on top names the
        // camera that drew last.
        make_camera(world, c.blue_depth, engine::layer_bit(2), c.blue_depth < c.red_depth);
        make_box(world, kRed, 1, 0, {});
        make_box(world, kBlue, 2, 0, {});
        EXPECT_EQ(scene.frame().pixel(80, 45), c.on_top) << "red depth " << c.red_depth;
        // Both cameras must have drawn; otherwise the right colour could come from the other one
        // being skipped.
        EXPECT_EQ(scene.render->last_frame().cameras, 2u);
    }
}

TEST_F(DrawOrder, SortingLayerBeatsOrderAndOrderBeatsDepth) {
    camera(0, engine::kEverything, true);
    // From the camera at -10, red is 9 away, green 12 and blue 15, so distance alone draws them
    // blue, green, red.
    ShapeRenderer& near_red = box(kRed, 0, -1);    // nearest of all
    ShapeRenderer& far_blue = box(kBlue, 0, 5);
    ShapeRenderer& green = box(kGreen, 0, 2);
    EXPECT_EQ(centre(), 0xFF0000u) << "same layer and order: the nearest is drawn last";

    far_blue.set_sorting_order(1);
    EXPECT_EQ(centre(), 0x0000FFu) << "a higher order draws over a nearer one";

    green.set_sorting_layer(1);
    EXPECT_EQ(centre(), 0x00FF00u) << "a higher sorting layer draws over any order";

    // Red and green now share layer 1, where -3 goes before -2 although red is nearer. Blue has
    // the highest order, 1, but stays on layer 0 and so comes first of all.
    near_red.set_sorting_layer(1);
    near_red.set_sorting_order(-3);
    green.set_sorting_order(-2);
    const auto order = scene.render->draw_order(*scene.render->main_camera());
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &far_blue);
    EXPECT_EQ(order[1], &near_red);
    EXPECT_EQ(order[2], &green);
}

// With layer, order and depth all equal, the sort must keep the order of creation, or overlapping
// shapes could change places.
TEST_F(DrawOrder, EqualKeysKeepTheOrderTheyWereMade) {
    Camera& c = camera(0, engine::kEverything, true);
    ShapeRenderer& first = box(kRed);
    ShapeRenderer& second = box(kBlue);
    const auto order = scene.render->draw_order(c);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], &first);
    EXPECT_EQ(order[1], &second);
    EXPECT_EQ(centre(), 0x0000FFu);
}

TEST_F(DrawOrder, CamerasDrawOnlyTheirLayersAndWhatIsOnScreen) {
    // Four of the five boxes fall out, each for its own reason: a layer outside the mask, a place
    // 500 units off screen, an inactive object and a disabled renderer.
    Camera& playfield = camera(0, engine::kPlayfieldLayers, true);
    ShapeRenderer& ground = box(kGreen, engine::kDefaultLayer);
    ShapeRenderer& hills = box(kBlue, engine::kBackgroundLayer);
    ShapeRenderer& far_away = box(kRed, engine::kDefaultLayer, 0, {500, 0});
    // Hidden and disabled lie over the ground in red and were made after it, so the centre would
    // turn red if either were drawn.
    ShapeRenderer& hidden = box(kRed);
    hidden.game_object().set_active(false);
    ShapeRenderer& disabled = box(kRed);
    disabled.set_enabled(false);
    const auto order = scene.render->draw_order(playfield);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], &ground);
    (void)hills;
    (void)far_away;
    EXPECT_EQ(centre(), 0x00FF00u);
    // The frame's own count must agree with the list, so skipped boxes are not drawn and covered
    // up.
    EXPECT_EQ(scene.render->last_frame().renderers_drawn, 1u);
}

TEST_F(DrawOrder, PerspectiveCamerasDrawBackgroundLayersBehindThePlayfield) {
    Camera& sky = camera(-1, engine::layer_bit(engine::kBackgroundLayer), true);
    sky.set_projection(engine::Projection::Perspective);
    // Does not clear, so the sky drawn at depth -1 stays visible round the prop.
    camera(0, engine::kPlayfieldLayers);
    // A 10-unit tile at depth 30: 45 / (30 tan 30) = 2.6 px a unit, so 26 px across.
    box(kBlue, engine::kBackgroundLayer, 20).set_rounded_box({10, 10}, 0);
    box(kRed, engine::kDefaultLayer).set_rounded_box({0.5f, 0.5f}, 0);  // a small prop in front
    const engine::FrameImage frame = scene.frame();
    EXPECT_EQ(frame.pixel(80, 45), 0xFF0000u);
    // The tile reaches 13 pixels from the centre: 8 is on it and clear of the prop, 20 is past its
    // edge and shows the sky's background.
    EXPECT_EQ(frame.pixel(80 + 8, 45), 0x0000FFu);
    EXPECT_EQ(frame.pixel(80 + 20, 45), 0xFFFFFFu);
}

TEST_F(DrawOrder, RenderersMadeBeforeTheSystemStillDraw) {
    engine::World world2(2);
    engine::GameObject& early = world2.create("Early");
    auto& shape = early.add_component<ShapeRenderer>();
    shape.set_rounded_box({4, 4}, 0);
    shape.set_fill(kGreen);
    engine::GameObject& eye = world2.create("Camera");
    eye.transform().set_local_position({0, 0, -10});
    eye.add_component<Camera>();
    // Added last on purpose: the system has to find the shape and the camera that were already
    // there. Only its list is checked, and no frame is drawn from this second world.
    auto& render = world2.add_system<engine::RenderSystem>(world2, *scene.display);
    ASSERT_NE(render.main_camera(), nullptr);
    EXPECT_EQ(render.draw_order(*render.main_camera()).size(), 1u);
}

}  // namespace
