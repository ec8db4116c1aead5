/*
 * Checks how sprites and pictures turn their settings into fill shapes, sizes and hit areas, with
 * nothing drawn. Each test adds widgets to the fixture's canvas, sets them and reads the result
 * back. Image sizes come from the fixture's `sprites` map, so a name must be entered there before
 * a size can be expected for it. Tests that look for a message switch log capture on first and off
 * at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/log.hpp"
#include "engine/ui/ui_picture.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using ::testing::HasSubstr;
using testing::UiWorld;

struct Sprites : UiWorld {};

TEST_F(Sprites, FillAmountIsClampedToZeroToOne) {
    UiSprite& bar = add<UiSprite>(root, "Health", {200, 20});
    struct Case {
        float set, read;
    };
    // Infinity reads back as 0, not 1: it is treated like NaN and not clamped as 1.7 is.
    for (Case c : {Case{0.4f, 0.4f}, Case{-0.5f, 0}, Case{1.7f, 1}, Case{std::numeric_limits<float>::quiet_NaN(), 0},
                   Case{std::numeric_limits<float>::infinity(), 0}}) {
        // The bar is reused, so the NaN case starts from the 1 left by 1.7; a setter that ignored
        // NaN would still read 1 here.
        bar.set_fill_amount(c.set);
        EXPECT_EQ(bar.fill_amount(), c.read) << c.set;
    }
}

TEST_F(Sprites, FillShapeShowsThePartFromTheOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        FillOrigin origin;
        bool flip_x;
        // `local` is in pixels with y up, `uv` a share of the image. A quarter of 200 px is 50, so
        // a fill from the left covers x -100 to -50.
        Rect local, uv;
    };
    // A 200 × 100 sprite about its centre, a quarter filled.
    const Case cases[] = {
        {"from the left", FillMethod::Horizontal, FillOrigin::Left, false, {{-100, -50}, {-50, 50}}, {{0, 0}, {0.25f, 1}}},
        {"from the right", FillMethod::Horizontal, FillOrigin::Right, false, {{50, -50}, {100, 50}}, {{0.75f, 0}, {1, 1}}},
        {"from the left, mirrored image", FillMethod::Horizontal, FillOrigin::Left, true, {{-100, -50}, {-50, 50}},
         {{0.75f, 0}, {1, 1}}},
        // Image rows run top-down: the bottom quarter is v 0.75..1.
        {"from the bottom", FillMethod::Vertical, FillOrigin::Bottom, false, {{-100, -50}, {100, -25}}, {{0, 0.75f}, {1, 1}}},
        {"from the top", FillMethod::Vertical, FillOrigin::Top, false, {{-100, 25}, {100, 50}}, {{0, 0}, {1, 0.25f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiSprite& sprite = add<UiSprite>(root, "Bar", {200, 100});
        sprite.set_fill_method(c.method);
        sprite.set_fill_origin(c.origin);
        // Mirroring changes which part of the image shows, not where: the left fill keeps its
        // rectangle but takes u 0.75 to 1.
        sprite.set_flip(c.flip_x, false);
        sprite.set_fill_amount(0.25f);
        FillShape shape = sprite.fill_shape();
        EXPECT_FALSE(shape.radial);
        EXPECT_EQ(shape.local_rect, c.local);
        EXPECT_EQ(shape.uv, c.uv);
        world.destroy_immediate(sprite.game_object());
    }
}

// Angles count anticlockwise from the right, so twelve o'clock is 90 and a clockwise quarter is
// 0.25 × -360 = -90.
TEST_F(Sprites, RadialFillSweepsFromTwelveOClockClockwiseByDefault) {
    UiSprite& clock = add<UiSprite>(root, "Cooldown", {64, 64});
    clock.set_fill_method(FillMethod::Radial360);
    clock.set_fill_amount(0.25f);
    FillShape shape = clock.fill_shape();
    EXPECT_TRUE(shape.radial);
    EXPECT_FLOAT_EQ(shape.start_degrees, 90);
    EXPECT_FLOAT_EQ(shape.sweep_degrees, -90);
    clock.set_fill_origin(FillOrigin::Left);
    clock.set_fill_clockwise(false);
    shape = clock.fill_shape();
    EXPECT_FLOAT_EQ(shape.start_degrees, 180);
    EXPECT_FLOAT_EQ(shape.sweep_degrees, 90);
}

TEST_F(Sprites, OriginThatDoesNotSuitTheMethodIsRefused) {
    log::set_capture(true);
    UiSprite& bar = add<UiSprite>(root, "Bar", {200, 20});
    bar.set_fill_method(FillMethod::Horizontal);
    bar.set_fill_origin(FillOrigin::Top);
    EXPECT_EQ(bar.fill_origin(), FillOrigin::Left);
    EXPECT_THAT(log::captured(), HasSubstr("does not suit"));
    log::set_capture(false);
}

TEST_F(Sprites, PictureTakesItsTextureSizeAndIsHitThere) {
    sprites.sizes["ui/medal_gold"] = {128, 96};
    UiPicture& medal = add<UiPicture>(root, "Medal", {10, 10});
    medal.set_texture("ui/medal_gold");
    EXPECT_EQ(medal.size(), (Vec2{128, 96}));
    medal.set_uv_rect({{0, 0}, {0.5f, 1}});
    medal.set_pixel_scale(2);
    // Half the 128 px width at scale 2 is 128, the full 96 px height 192. About the canvas centre
    // (640, 360) that reaches 64 px sideways, so 60 hits and 70 misses.
    layout();
    EXPECT_EQ(medal.size(), (Vec2{128, 192}));
    EXPECT_EQ(input.hit_test({640 + 60, 360 + 90}).widget, &medal);
    EXPECT_EQ(input.hit_test({640 + 70, 360}).widget, nullptr);
}

TEST_F(Sprites, PictureWaitsForTheAtlasAndKeepsItsSizeForAnUnknownTexture) {
    log::set_capture(true);
    log::clear_captured();
    // Without a size provider the picture can't know its size yet, so it stays pending; once the
    // provider is back, layout is enough and the texture isn't set again.
    canvas.set_sprite_sizes(nullptr);
    UiPicture& icon = add<UiPicture>(root, "Icon", {10, 10});
    icon.set_texture("ui/later");
    EXPECT_TRUE(icon.size_pending());
    sprites.sizes["ui/later"] = {40, 30};
    canvas.set_sprite_sizes(&sprites);
    layout();
    EXPECT_EQ(icon.size(), (Vec2{40, 30}));

    icon.set_texture("ui/missing");
    EXPECT_EQ(icon.size(), (Vec2{40, 30}));
    EXPECT_THAT(log::captured(), HasSubstr("no texture named 'ui/missing'"));
    log::set_capture(false);
}

TEST_F(Sprites, MakePixelPerfectUsesTheAtlasSize) {
    sprites.sizes["ui/button_green"] = {220, 90};
    UiSprite& sprite = add<UiSprite>(root, "Btn", {10, 10});
    sprite.set_sprite("ui/button_green");
    EXPECT_TRUE(sprite.make_pixel_perfect());
    EXPECT_EQ(sprite.size(), (Vec2{220, 90}));
    sprite.set_sprite("ui/nothing");
    // An unknown name returns false and leaves the earlier size in place.
    EXPECT_FALSE(sprite.make_pixel_perfect());
    EXPECT_EQ(sprite.size(), (Vec2{220, 90}));
}

}  // namespace
}  // namespace engine
