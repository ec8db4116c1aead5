// What stands still is drawn from cached layers, and the picture stays the one the renderers draw
// one by one; the render scale draws the world smaller and the interface at full size.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_scale.hpp"
#include "engine/render/shape_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/still_layers.hpp"
#include "headless_scene.hpp"

using engine::Camera;
using engine::Color;
using engine::ShapeRenderer;

namespace {

constexpr int kWidth = 320, kHeight = 180;

// A small level: sky-coloured camera, a see-through backdrop over everything, overlapping hills
// and a ground (some outlined, some half transparent), a sprite, and one body that moves every
// frame in the middle of the draw order.
struct StillScene {
    explicit StillScene(int width = kWidth, int height = kHeight);
    render_test::HeadlessScene scene;
    engine::World& world = *scene.world;
    Camera* camera = nullptr;
    ShapeRenderer* mover = nullptr;
    ShapeRenderer* hill = nullptr;
    std::vector<ShapeRenderer*> still;

    void build() {
        engine::GameObject& eye = world.create("Camera");
        eye.transform().set_local_position({0, 0, -10});
        camera = &eye.add_component<Camera>();
        camera->set_orthographic_size(5);  // 18 pixels a unit
        camera->set_background({0.56f, 0.78f, 0.91f, 1});
        add_box("Veil", {0, 0}, {40, 20}, {0.23f, 0.2f, 0.31f, 0.33f}, 0, -40);
        hill = &add_polygon("Hill", {{-9, -5}, {-4, 3}, {1, -5}}, {0.4f, 0.6f, 0.3f, 0.55f}, 0.08f, -30);
        add_polygon("Far hill", {{-2, -5}, {4, 4}, {10, -5}}, {0.3f, 0.45f, 0.6f, 1}, 0.1f, -29);
        add_box("Cloud", {-5, 3.5f}, {3, 1}, {1, 1, 1, 0.6f}, 0, -28);
        add_box("Rock", {7, -2.6f}, {2, 1}, {0.5f, 0.5f, 0.55f, 1}, 0.08f, -21);
        add_box("Ground", {0, -4}, {30, 2}, {0.45f, 0.35f, 0.25f, 1}, 0.12f, -20);
        add_box("Crate", {3, -2.5f}, {1.2f, 1.2f}, {0.8f, 0.6f, 0.3f, 1}, 0.06f, -12);
        engine::GameObject& post = world.create("Post");
        post.transform().set_local_position({-6, -1, 0});
        post.transform().set_local_rotation(20);
        auto& disc = post.add_component<ShapeRenderer>();
        disc.set_circle(0.9f);
        disc.set_fill({0.9f, 0.3f, 0.3f, 0.7f});
        disc.set_sorting_order(-11);
        still.push_back(&disc);
        // Between the still art in the draw order: the layers stop at it and start again after.
        mover = &add_box("Body", {0, 0}, {1, 1}, {1, 1, 1, 1}, 0.08f, -15);
        std::erase(still, mover);
        add_box("Sign", {-2, 1}, {2, 0.6f}, {0.95f, 0.85f, 0.2f, 0.8f}, 0.05f, -10);
        add_box("Fence", {4, -2.4f}, {3, 0.4f}, {0.6f, 0.4f, 0.2f, 1}, 0.05f, -8);
        engine::GameObject& badge = world.create("Badge");
        badge.transform().set_local_position({6, 2, 0});
        auto& sprite = badge.add_component<engine::SpriteRenderer>();
        sprite.set_sprite("coin");
        sprite.set_size({1.5f, 1.5f});
        sprite.set_sorting_order(-9);
    }

    ShapeRenderer& add_box(const char* name, engine::Vec2 at, engine::Vec2 size, Color fill, float outline, int order) {
        engine::GameObject& object = world.create(name);
        object.transform().set_local_position({at.x, at.y, 0});
        auto& shape = object.add_component<ShapeRenderer>();
        shape.set_rounded_box(size, 0.1f);
        shape.set_fill(fill);
        shape.set_outline({0.165f, 0.133f, 0.22f, 1}, outline);
        shape.set_sorting_order(order);
        still.push_back(&shape);
        return shape;
    }
    ShapeRenderer& add_polygon(const char* name, std::vector<engine::Vec2> points, Color fill, float outline, int order) {
        engine::GameObject& object = world.create(name);
        auto& shape = object.add_component<ShapeRenderer>();
        shape.set_polygon(std::move(points));
        shape.set_fill(fill);
        shape.set_outline({0.165f, 0.133f, 0.22f, 1}, outline);
        shape.set_sorting_order(order);
        still.push_back(&shape);
        return shape;
    }

    // One frame, the body a little further along.
    engine::FrameImage frame() {
        const engine::Vec3 at = mover->transform().position();
        mover->transform().set_local_position({at.x > 6 ? -6 : at.x + 0.37f, 0.5f, 0});
        return scene.frame();
    }
    // Frames until the still art has joined its layers.
    void settle() {
        for (int i = 0; i < 20; ++i) frame();
    }
    engine::FrameImage redraw() {
        scene.render->render();
        return engine::read_frame(*scene.display);
    }
    const engine::RenderSystem::FrameStats& stats() const { return scene.render->last_frame(); }
};

StillScene::StillScene(int width, int height) : scene(width, height) { build(); }

struct PictureDifference {
    double share_beyond = 0;  // share of the pixels with a channel more than `beyond` apart
};

PictureDifference compare(const engine::FrameImage& a, const engine::FrameImage& b, int beyond) {
    PictureDifference d;
    std::size_t far = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int pixel = 0;
        for (std::size_t c = 0; c < 3; ++c) pixel = std::max(pixel, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        far += pixel > beyond;
    }
    d.share_beyond = static_cast<double>(far) / static_cast<double>(a.rgba.size() / 4);
    return d;
}

TEST(StillArt, AFrameFromTheCacheLooksAsTheRenderersDrawnOneByOne) {
    StillScene s;
    s.settle();
    const engine::FrameImage cached = s.frame();
    ASSERT_EQ(cached.width, kWidth);
    EXPECT_EQ(s.stats().still_layers, 2u) << "the moving body splits the still art in two";
    EXPECT_EQ(s.stats().renderers_in_still_art, s.still.size() + 1) << "every still renderer and the sprite";
    s.scene.render->set_still_art_cache(false);
    const engine::FrameImage live = s.redraw();
    EXPECT_EQ(s.stats().still_layers, 0u);
    // Thin outlines may land a pixel apart where a tile's edge cuts a shape; everything else
    // agrees to a step or two of 255, see-through art over the sky included.
    EXPECT_LT(compare(cached, live, 4).share_beyond, 0.015);
    EXPECT_LT(compare(cached, live, 24).share_beyond, 0.01);
    EXPECT_GT(live.distinct_colours(), 20u) << "the scene draws something to compare";

    // Between two rungs of the zoom ladder the tiles are stretched a little: edges may move by a
    // pixel, nothing more.
    s.scene.render->set_still_art_cache(true);
    s.camera->set_orthographic_size(5 * 1.018f);
    s.redraw();
    const engine::FrameImage stretched = s.redraw();
    s.scene.render->set_still_art_cache(false);
    const PictureDifference zoomed = compare(stretched, s.redraw(), 24);
    EXPECT_LT(zoomed.share_beyond, 0.03);
}

// What draws a tile afresh, and what only copies them.
TEST(StillArt, TilesAreDrawnAgainOnlyForANewZoomRungOrNewContent) {
    struct Case {
        std::string change;
        bool redraws;
    };
    const std::vector<Case> cases{{"nothing", false},          {"the body moves", false},
                                  {"the camera pans", false},  {"a small zoom", false},
                                  {"a zoom past a rung", true}, {"a hill changes colour", true},
                                  {"a hill is hidden", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        StillScene s;
        s.settle();
        s.frame();
        ASSERT_EQ(s.stats().still_tiles_drawn, 0u) << "settled";
        if (c.change == "the camera pans") s.camera->transform().set_local_position({0.3f, 0.2f, -10});
        if (c.change == "a small zoom") s.camera->set_orthographic_size(5 * 1.012f);
        if (c.change == "a zoom past a rung") s.camera->set_orthographic_size(5 * 1.08f);
        if (c.change == "a hill changes colour") s.hill->set_fill({0.9f, 0.2f, 0.2f, 1});
        if (c.change == "a hill is hidden") s.hill->game_object().set_active(false);
        s.frame();
        EXPECT_EQ(s.stats().still_tiles_drawn > 0, c.redraws);
        // The frame after shows the change from the cache again.
        s.frame();
        EXPECT_EQ(s.stats().still_tiles_drawn, 0u);
    }
}

TEST(StillArt, GoingBackToAZoomSeenBeforeReusesItsTiles) {
    StillScene s;
    s.settle();
    s.camera->set_orthographic_size(5 * 1.1f);
    s.frame();
    ASSERT_GT(s.stats().still_tiles_drawn, 0u);
    s.camera->set_orthographic_size(5);
    s.frame();
    EXPECT_EQ(s.stats().still_tiles_drawn, 0u);
}

TEST(StillArt, ARendererThatStartsMovingLeavesTheCacheTheFrameItMoves) {
    StillScene s;
    s.settle();
    const std::size_t cached = s.stats().renderers_in_still_art;
    s.hill->transform().set_local_position({0.5f, 0, 0});
    const engine::FrameImage moved = s.frame();
    EXPECT_LT(s.stats().renderers_in_still_art, cached);
    s.scene.render->set_still_art_cache(false);
    EXPECT_LT(compare(moved, s.redraw(), 24).share_beyond, 0.01) << "the hill shows where it is now, once";
}

// A large frame needs many tiles: they are drawn a few a frame, the layers meanwhile drawn
// renderer by renderer, and copied once all the view's tiles are there.
TEST(StillArt, ManyMissingTilesAreDrawnAFewAFrame) {
    StillScene s(1280, 720);
    std::size_t frames_drawing = 0, copied_whole = 0;
    for (int i = 0; i < 60; ++i) {
        s.frame();
        const std::size_t drawn = s.stats().still_tiles_drawn;
        EXPECT_LE(drawn, s.stats().still_layers * engine::StillLayers::kTilesPerFrame);
        frames_drawing += drawn > 0;
        if (s.stats().renderers_in_still_art == s.still.size() + 1) ++copied_whole;
    }
    EXPECT_GT(frames_drawing, 2u) << "spread over frames";
    EXPECT_GT(copied_whole, 20u) << "then copied whole";
    const engine::FrameImage cached = s.frame();
    s.scene.render->set_still_art_cache(false);
    EXPECT_LT(compare(cached, s.redraw(), 24).share_beyond, 0.01);
}

TEST(RenderScale, TheWorldIsDrawnSmallerAndStretchedTheInterfaceAtFullSize) {
    struct Case {
        float asked, scale;
        int width, height;
    };
    for (const Case& c : {Case{1, 1, 320, 180}, Case{0.75f, 0.75f, 240, 135}, Case{0.5f, 0.5f, 160, 90},
                          Case{0.6f, 0.5f, 160, 90}, Case{3, 1, 320, 180}, Case{std::numeric_limits<float>::quiet_NaN(), 1, 320, 180}}) {
        SCOPED_TRACE(c.asked);
        StillScene s;
        engine::Vec2 ui_frame{};
        s.scene.render->add_ui_pass([&](engine::Canvas& canvas, engine::Vec2 frame) {
            ui_frame = frame;
            canvas.rect({101, 10, 1, 30}, {1, 0, 0, 1});  // one pixel wide
        });
        s.scene.render->set_render_scale(c.asked);
        EXPECT_EQ(s.scene.render->render_scale(), c.scale);
        const engine::FrameImage image = s.frame();
        EXPECT_EQ(s.scene.render->world_frame_size(), (engine::Vec2{static_cast<float>(c.width), static_cast<float>(c.height)}));
        EXPECT_EQ(image.width, kWidth) << "the frame itself keeps its size";
        EXPECT_EQ(ui_frame, (engine::Vec2{kWidth, kHeight})) << "the interface is laid out at full size";
        EXPECT_EQ(image.pixel(101, 20), 0xff0000u);
        EXPECT_NE(image.pixel(100, 20), 0xff0000u) << "the interface stays sharp";
        EXPECT_NE(image.pixel(102, 20), 0xff0000u);
        // The world at half size: every world pixel is two frame pixels wide.
        if (c.scale == 0.5f) {
            int lone = 0;
            for (int x = 0; x + 1 < kWidth; x += 2) lone += image.pixel(x, 120) != image.pixel(x + 1, 120);
            EXPECT_EQ(lone, 0);
        }
    }
}

TEST(RenderScale, APinnedScaleOutlastsLaterRequests) {
    StillScene s;
    s.scene.render->pin_render_scale(0.75f);
    s.scene.render->set_render_scale(0.5f);
    EXPECT_EQ(s.scene.render->render_scale(), 0.75f);
}

TEST(RenderScale, ScalesReadAndRoundToTheAllowedOnes) {
    struct Case {
        const char* text;
        bool read;
        float scale;
    };
    for (const Case& c : {Case{"1", true, 1}, Case{"0.75", true, 0.75f}, Case{"50%", true, 0.5f}, Case{"0.7", false, 0},
                          Case{"", false, 0}, Case{"1e0", false, 0}})
        EXPECT_EQ(engine::parse_render_scale(c.text), c.read ? std::optional<float>(c.scale) : std::nullopt) << c.text;
    struct Near {
        float value, nearest;
    };
    for (const Near& n : {Near{0.8f, 0.75f}, Near{0.3f, 0.5f}, Near{0.62f, 0.5f}, Near{0.9f, 1}, Near{-4, 0.5f}, Near{9, 1},
                          Near{std::numeric_limits<float>::infinity(), 1}})
        EXPECT_EQ(engine::nearest_render_scale(n.value), n.nearest) << n.value;
}

}  // namespace
