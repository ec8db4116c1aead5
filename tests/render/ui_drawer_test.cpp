// The UI drawer: widgets of a canvas drawn headless, checked pixel by pixel. The canvas here is
// as big as the frame, so canvas pixels are screen pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/focus_ring.hpp"
#include "engine/render/fonts.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_clip_panel.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_picture.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "ui_scene.hpp"

namespace {

using engine::Rect;
using engine::Vec2;
using render_test::count_colour;
using render_test::count_not;
using render_test::UiScene;

// Colours are compared as 0xRRGGBB. The counting helpers accept a small difference, 6 by default,
// while EXPECT_EQ on a single pixel demands the exact value.
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kWhite = 0xFFFFFF;
const std::uint32_t kEmpty = render_test::rgb(render_test::kEmpty);

// A flat block: a sprite with no art draws its colour over the rectangle.
engine::UiSprite& block(UiScene& scene, const std::string& name, Vec2 at, Vec2 size, engine::Color colour,
                        engine::GameObject* parent = nullptr) {
    // Without a parent, `at` counts from the canvas's top-left corner. With one it counts from the
    // parent's centre, so {0, 0} puts the block in the middle of it.
    auto& sprite = scene.add<engine::UiSprite>(name, at, size, parent);
    sprite.set_color(colour);
    return sprite;
}

// Two counts pin down the fill: red over the whole frame gives the amount, and red inside the
// expected part gives the side. Either alone would pass a fill of the right size on the wrong
// side, or one that spills over.
TEST(UiDrawerFill, AFilledSpriteCoversItsShareOfTheRectangleOnTheRightSide) {
    struct Case {
        const char* name;
        engine::FillMethod method;
        engine::FillOrigin origin;
        float amount;
        Rect shown;  // fractions of the rectangle from its top-left corner, y down
    };
    // Radial fills run clockwise from their origin: half from nine passes twelve and ends at
    // three, which is the top half. Three quarters from six leaves an L shape that no single
    // rectangle describes, so that case names the whole rectangle and only its amount is really
    // checked.
    const Case cases[] = {
        {"horizontal from the left", engine::FillMethod::Horizontal, engine::FillOrigin::Left, 0.5f, {{0, 0}, {0.5f, 1}}},
        {"horizontal from the right", engine::FillMethod::Horizontal, engine::FillOrigin::Right, 0.5f, {{0.5f, 0}, {1, 1}}},
        {"vertical from the bottom", engine::FillMethod::Vertical, engine::FillOrigin::Bottom, 0.5f, {{0, 0.5f}, {1, 1}}},
        {"vertical from the top", engine::FillMethod::Vertical, engine::FillOrigin::Top, 0.25f, {{0, 0}, {1, 0.25f}}},
        {"clock from twelve, half", engine::FillMethod::Radial360, engine::FillOrigin::Top, 0.5f, {{0.5f, 0}, {1, 1}}},
        {"clock from twelve, quarter", engine::FillMethod::Radial360, engine::FillOrigin::Top, 0.25f, {{0.5f, 0}, {1, 0.5f}}},
        {"clock from nine, half", engine::FillMethod::Radial360, engine::FillOrigin::Left, 0.5f, {{0, 0}, {1, 0.5f}}},
        {"clock from six, three quarters", engine::FillMethod::Radial360, engine::FillOrigin::Bottom, 0.75f, {{0, 0}, {1, 1}}},
        {"no fill method ignores the amount", engine::FillMethod::None, engine::FillOrigin::Left, 0.3f, {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene scene;
        engine::UiSprite& bar = block(scene, "Bar", {160, 90}, {160, 100}, {1, 0, 0, 1});
        bar.set_fill_method(c.method);
        bar.set_fill_origin(c.origin);
        bar.set_fill_amount(c.amount);
        const auto frame = scene.frame();
        const Rect& r = bar.layout().screen_rect;
        // Turns the fractions into screen pixels. The bar spans x 80..240 and y 40..140, so the
        // bottom half, {0, 0.5} to {1, 1}, becomes y 90..140 over the full width.
        const Rect shown{r.min + Vec2{c.shown.min.x * r.width(), c.shown.min.y * r.height()},
                         r.min + Vec2{c.shown.max.x * r.width(), c.shown.max.y * r.height()}};
        const float area = r.width() * r.height();
        // The bar holds 160 x 100 = 16000 pixels, so a quarter fill expects 4000, give or take
        // 240. Without a fill method the amount of 0.3 must have no effect and the full area is
        // expected.
        const float expected = c.method == engine::FillMethod::None ? area : c.amount * area;
        const float drawn = static_cast<float>(count_colour(frame, render_test::whole_frame(frame), kRed));
        EXPECT_NEAR(drawn, expected, area * 0.015f);
        // The expected part lies within the frame, so this count can fall short of `drawn` only by
        // red pixels that lie elsewhere.
        EXPECT_NEAR(static_cast<float>(count_colour(frame, shown, kRed)), drawn, area * 0.01f) << "red outside the filled part";
    }
}

// The flip mirrors the art but must not move the fill to the other side. The origin is left unset,
// so the test also relies on the default being the left edge.
TEST(UiDrawerFill, AFlippedSpriteStillFillsFromItsOrigin) {
    UiScene scene;
    auto& bar = scene.add<engine::UiSprite>("Bar", {160, 90}, {200, 40});
    bar.set_sprite("bar_fill");
    bar.set_sliced(true);
    bar.set_flip(true, false);
    bar.set_fill_method(engine::FillMethod::Horizontal);
    bar.set_fill_amount(0.5f);
    const auto frame = scene.frame();
    const Rect& r = bar.layout().screen_rect;
    // The left half is 100 x 40 = 4000 pixels, and more than half of them must show art. Staying 2
    // px clear of the middle on both sides keeps the boundary column out of the two checks.
    EXPECT_GT(count_not(frame, {r.min, {r.center().x - 2, r.max.y}}, kEmpty), 2000u);
    EXPECT_EQ(count_not(frame, {{r.center().x + 2, r.min.y}, r.max}, kEmpty), 0u);
}

TEST(UiDrawerPlacement, WorldAlphaTurnAndScaleShowInThePixels) {
    struct Case {
        const char* name;
        // Runs once both widgets exist and before the frame is drawn, so a case can change the
        // square itself or the parent it inherits from.
        std::function<void(engine::UiSprite&, engine::Widget& parent)> setup;
        float area;  // pixels, about
        std::vector<Vec2> white, empty;  // probes, screen pixels from the centre
    };
    // The probes follow from the half side of 30. Turned by 45 degrees, the corners reach 42.4 px
    // along the axes, so (40, 0) is white, while (27, 27) lies 38.2 px out towards a side that is
    // only 30 px away. Under a parent scaled 2x the half side is 60, so 55 is inside and 65
    // outside.
    const Case cases[] = {
        {"upright", [](engine::UiSprite&, engine::Widget&) {}, 3600, {{25, 25}, {-25, -25}}, {{40, 0}, {0, 35}}},
        {"turned 45 degrees", [](engine::UiSprite& s, engine::Widget&) { s.transform().set_local_rotation(45); },
         3600, {{40, 0}, {0, -40}}, {{27, 27}, {-27, 27}}},
        {"parent scaled 2x", [](engine::UiSprite&, engine::Widget& p) { p.transform().set_local_scale({2, 2, 1}); },
         14400, {{55, 55}, {-55, 0}}, {{65, 0}}},
        {"scaled to nothing", [](engine::UiSprite& s, engine::Widget&) { s.transform().set_local_scale({0, 1, 1}); },
         0, {}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene scene;
        // The holder sits at the frame's centre and draws nothing itself. The square is centred on
        // it, which is why the probes are added to (160, 90).
        auto& parent = scene.add<engine::Widget>("Holder", {160, 90}, {10, 10});
        engine::UiSprite& square = block(scene, "Square", {0, 0}, {60, 60}, {1, 1, 1, 1}, &parent.game_object());
        c.setup(square, parent);
        const auto frame = scene.frame();
        // The slack of 150 pixels leaves room for edge pixels: the 60 px square has a 240 px
        // outline, and a turned edge cuts through pixels.
        EXPECT_NEAR(static_cast<float>(count_colour(frame, render_test::whole_frame(frame), kWhite)), c.area, 150);
        for (Vec2 p : c.white) EXPECT_EQ(frame.pixel(160 + int(p.x), 90 + int(p.y)), kWhite) << p.x << ", " << p.y;
        for (Vec2 p : c.empty) EXPECT_EQ(frame.pixel(160 + int(p.x), 90 + int(p.y)), kEmpty) << p.x << ", " << p.y;
    }

    // Alpha multiplies down the tree and into the colour.
    UiScene scene;
    auto& parent = scene.add<engine::Widget>("Holder", {160, 90}, {10, 10});
    parent.set_alpha(0.5f);
    // The parent's 0.5 times the colour's 0.5 gives 0.25. Red then comes to 0.25 + 0.75 x 0.1 =
    // 0.325, and green and blue to 0.4 and 0.475 in the same way.
    block(scene, "Square", {0, 0}, {60, 60}, {1, 1, 1, 0.5f}, &parent.game_object());
    const auto frame = scene.frame();
    // A quarter of white over the empty colour (0.1, 0.2, 0.3).
    EXPECT_TRUE(render_test::near_colour(frame.pixel(160, 90), render_test::rgb({0.325f, 0.4f, 0.475f, 1}), 4))
        << std::hex << frame.pixel(160, 90);
}

// The first ink-coloured run inward from the left edge at row `y`.
int ink_run(const engine::FrameImage& frame, int x, int y) {
    // Gives 0 when the pixel at `x` is not ink, so the caller must pass the column where the
    // outline begins. The tolerance of 40 is far wider than the counting helpers' 6.
    int run = 0;
    while (render_test::near_colour(frame.pixel(x + run, y), 0x2A2238, 40)) ++run;
    return run;
}

TEST(UiDrawerSlicing, BordersKeepTheirPixelsWhenThePanelStretches) {
    struct Case {
        bool sliced;
        engine::SliceBorders borders;  // zero: the atlas's
        int min_ink, max_ink;
    };
    // panel.svg: a 4 px ink outline on 96 px; stretched over 300 px unsliced, it grows 3x.
    for (const Case& c : {Case{false, {}, 10, 20}, Case{true, {}, 3, 5}, Case{true, {14, 14, 14, 14}, 3, 5}}) {
        // Centred at 160 and 300 px wide, the panel starts at x = 10, where the ink run is
        // measured on its middle row. Unsliced, the outline becomes 4 x 300 / 96 = 12.5 px, within
        // 10..20; sliced, it stays near 4, within 3..5.
        UiScene scene;
        auto& panel = scene.add<engine::UiSprite>("Panel", {160, 90}, {300, 160});
        panel.set_sprite("panel");
        panel.set_sliced(c.sliced);
        panel.set_borders(c.borders);
        const auto frame = scene.frame();
        const int ink = ink_run(frame, 10, 90);
        EXPECT_GE(ink, c.min_ink) << c.sliced;
        EXPECT_LE(ink, c.max_ink) << c.sliced;
        EXPECT_TRUE(render_test::near_colour(frame.pixel(160, 60), 0xFFF1D6)) << "the face stretches";
    }
}

TEST(UiDrawerArt, PicturesTakeTheirNativeSizeFromTheAtlasAndDrawIt) {
    UiScene scene;
    // The picture starts at 10 x 10 and must have its native size once the frame is drawn, without
    // being asked. The sprite needs the explicit make_pixel_perfect() call below.
    auto& picture = scene.add<engine::UiPicture>("Crate", {160, 90}, {10, 10});
    picture.set_texture("crate");
    auto& coin = scene.add<engine::UiSprite>("Coin", {40, 40}, {10, 10});
    coin.set_sprite("coin");
    const auto frame = scene.frame();
    EXPECT_EQ(picture.size(), Vec2(96, 96));
    EXPECT_TRUE(coin.make_pixel_perfect());
    EXPECT_EQ(coin.size(), Vec2(64, 64));
    // The crate is opaque wood across nearly all of its square, and nothing of it outside.
    const Rect r = picture.layout().screen_rect;
    EXPECT_GT(count_not(frame, r, kEmpty), std::size_t(0.8f * 96 * 96));
    // A strip from 2 to 40 px right of the crate. The coin, far to the left, touches neither this
    // strip nor the crate's rectangle, so it cannot disturb the counts.
    EXPECT_EQ(count_not(frame, {{r.max.x + 2, r.min.y}, {r.max.x + 40, r.max.y}}, kEmpty), 0u);
}

TEST(UiDrawerText, CyrillicLabelsAreDrawnWhereTheyAreLaidOutForEachAlignment) {
    struct Case {
        engine::HAlign align;
        float expected_left;  // of the ink, from the rectangle's left edge, as a share of the free width
    };
    for (const Case& c : {Case{engine::HAlign::Left, 0}, Case{engine::HAlign::Center, 0.5f}, Case{engine::HAlign::Right, 1}}) {
        UiScene scene;
        auto& label = scene.add<engine::UiLabel>("Greeting", {160, 90}, {260, 60});
        label.set_text("Привет, мир");
        label.set_font_size(28);
        label.set_color({1, 1, 1, 1});
        label.set_alignment(c.align, engine::VAlign::Middle);
        const auto frame = scene.frame();
        const Rect r = label.layout().screen_rect;
        // Stops here if hardly any ink was drawn, since the bounds found below would mean nothing
        // without it.
        ASSERT_GT(count_not(frame, r, kEmpty), 300u);
        // The label's rectangle lies wholly within the frame, so equal counts mean that no ink
        // falls outside it.
        EXPECT_EQ(count_not(frame, render_test::whole_frame(frame), kEmpty), count_not(frame, r, kEmpty))
            << "ink outside the label";
        // The ink spans the measured width, placed by the alignment.
        int left = frame.width, right = -1;
        // This scan compares exactly, so even a faint edge pixel widens the bounds, whereas
        // count_not() ignores colours close to the empty one.
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (frame.pixel(x, y) != kEmpty) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        const float measured = label.text_size().x;
        // With a measured width of 160, for example, 100 px of the 260 stay free and the ink
        // should start 0, 50 or 100 px in. The slack of 4 px allows for the space glyphs keep at
        // their sides.
        const float free = r.width() - measured;
        EXPECT_NEAR(static_cast<float>(left) - r.min.x, free * c.expected_left, 4.0f);
        EXPECT_NEAR(static_cast<float>(right - left + 1), measured, 5.0f);
    }
}

TEST(UiDrawerText, ATurnedLabelDrawsAlongItsTurn) {
    UiScene scene;
    auto& label = scene.add<engine::UiLabel>("Sign", {160, 90}, {10, 10});
    label.set_text("Tumblewreck");
    label.set_font_size(22);
    label.set_color({1, 1, 1, 1});
    // The 10 x 10 rectangle is far too small for the text, so the label has to grow to fit it.
    label.set_overflow(engine::LabelOverflow::ResizeFreely);
    label.transform().set_local_rotation(90);  // counter-clockwise: reads bottom to top
    const auto frame = scene.frame();
    int left = frame.width, right = -1, top = frame.height, bottom = -1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.pixel(x, y) != kEmpty) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    // With nothing drawn, `right` is still -1 and `left` the frame's width, so this fails before
    // the bounds are used.
    ASSERT_GE(right, left);
    // After a quarter turn the text's width runs down the screen, so the ink's height is compared
    // with text_size().x. The narrow extent across and the centre near y = 90 show a single line
    // turned about its middle.
    EXPECT_NEAR(static_cast<float>(bottom - top + 1), label.text_size().x, 6);
    EXPECT_LT(right - left + 1, 30);
    EXPECT_NEAR((top + bottom) * 0.5f, 90, 3);
}

TEST(UiDrawerText, LabelsMeasureWithTheRenderersFonts) {
    UiScene scene;
    auto& label = scene.add<engine::UiLabel>("Score", {160, 90}, {10, 10});
    label.set_text("Score: 1 250");
    label.set_font_size(30);
    label.set_overflow(engine::LabelOverflow::ResizeFreely);
    scene.frame();
    // The label must agree with the renderer's own metrics, or the laid-out size would not match
    // the drawn text. The last argument is true for the label's default font and false for
    // "regular".
    const engine::TextMetrics& metrics = scene.render->text_metrics();
    EXPECT_FLOAT_EQ(label.size().x, metrics.line_width("Score: 1 250", 30, true));
    EXPECT_FLOAT_EQ(label.size().y, metrics.line_height(30, true));
    label.set_font("regular");
    // The font changes after a frame has already sized the label, so the label has to measure
    // again instead of keeping its first width.
    scene.frame();
    EXPECT_FLOAT_EQ(label.size().x, metrics.line_width("Score: 1 250", 30, false));
}

TEST(UiDrawerClip, ChildrenOutsideTheClipRectangleAreNotDrawn) {
    struct Case {
        const char* name;
        Vec2 child_at;     // from the panel's centre, screen pixels
        Vec2 clip_offset;  // canvas pixels
        float green;       // pixels of the 40 x 40 child left on screen
        float expected_left;
    };
    // The panel: 100 x 60 round (160, 90), so x 110..210.
    const Case cases[] = {
        {"inside", {0, 0}, {0, 0}, 1600, 140},
        {"moved outside", {100, 0}, {0, 0}, 0, -1},
        {"straddling the right edge", {50, 0}, {0, 0}, 800, 190},
        {"slid left by the offset", {0, 0}, {20, 0}, 1600, 120},
        {"slid out by the offset", {0, 0}, {-90, 0}, 0, -1},
    };
    // The child is 40 px wide. Moved by 50 it covers x 190..230, and the panel's edge at 210
    // leaves 20 x 40 = 800 pixels. The clip offset is subtracted from the content's position: 20
    // moves the left edge from 140 to 120, and -90 pushes the child to x 230..270, out of view.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene scene;
        auto& panel = scene.add<engine::Widget>("Panel", {160, 90}, {100, 60});
        panel.game_object().add_component<engine::UiClipPanel>().set_clip_offset(c.clip_offset);
        block(scene, "Child", c.child_at, {40, 40}, {0, 1, 0, 1}, &panel.game_object());
        const auto frame = scene.frame();
        // A slack of 41 forgives one row or column of the 40 px child at the clip edge.
        EXPECT_NEAR(static_cast<float>(count_colour(frame, render_test::whole_frame(frame), kGreen)), c.green, 41);
        // A negative expected left marks the cases where nothing should be visible, so there is no
        // edge to look for.
        if (c.expected_left < 0) continue;
        int left = frame.width;
        for (int x = 0; x < frame.width; ++x)
            if (frame.pixel(x, 90) == kGreen) left = std::min(left, x);
        EXPECT_NEAR(left, c.expected_left, 1);
    }
}

TEST(UiDrawerSetup, InstallingTwiceKeepsOneDrawerAndEveryCanvasDrawsOnce) {
    UiScene scene;
    // The scene's constructor has already installed the drawer, so a second install must hand back
    // that same object.
    EXPECT_EQ(&engine::UiDrawer::install(*scene.world, *scene.render), scene.drawer);
    block(scene, "Square", {100, 90}, {20, 20}, {1, 0, 0, 1});
    engine::GameObject& second = scene.world->create("Overlay");
    auto& overlay = second.add_component<engine::UiCanvas>();
    overlay.set_virtual_size({320, 180});
    overlay.set_sorting_order(1);
    engine::GameObject& hidden = scene.world->create("Hidden");
    hidden.add_component<engine::UiCanvas>().set_enabled(false);  // a disabled canvas draws nothing
    // This block would cover the frame and raise both counts to 3 if its disabled canvas were
    // drawn.
    block(scene, "Unseen", {0, 0}, {320, 180}, {0, 0, 1, 1}, &hidden);
    engine::GameObject& top = scene.world->create("Top", &second);
    auto& square = top.add_component<engine::UiSprite>();
    square.set_size({20, 20});
    square.set_color({0, 1, 0, 1});
    // The square has no anchor set, so it is placed from the canvas's centre: 160 - 60 = 100 lands
    // exactly on the red square at (100, 90).
    top.transform().set_local_position({-60, 0, 0});  // over the first canvas's square
    const auto frame = scene.frame();
    // A second drawer working through the same canvases, or a canvas drawn twice, would push these
    // above the two enabled canvases and their one sprite apiece.
    EXPECT_EQ(scene.drawer->last_frame().canvases, 2u);
    EXPECT_EQ(scene.drawer->last_frame().sprites, 2u);
    EXPECT_EQ(frame.pixel(100, 90), kGreen) << "the higher sorting order draws on top";
}

}  // namespace

namespace {

// The keyboard's focus shows as a ring a few pixels outside the button, over its canvas.
TEST(UiDrawerFocus, TheFocusedButtonGetsARingAndOnlyWhileFocused) {
    UiScene scene;
    auto& input = scene.world->add_system<engine::UiInput>(*scene.world);
    engine::UiSprite& play = block(scene, "Play", {160, 90}, {100, 40}, {0, 1, 0, 1});
    auto& button = play.game_object().add_component<engine::UiButton>();
    // Without feedback the button's own look stays the same when focus arrives, so its green
    // pixels can be compared before and after.
    button.set_feedback(engine::ButtonFeedback::None);
    block(scene, "Other", {40, 30}, {40, 30}, {1, 0, 0, 1}).game_object().add_component<engine::UiButton>();

    // The band the ring takes: from the gap outside the button to the gap plus the width.
    const float out = engine::kFocusRingGap + engine::kFocusRingWidth;
    const Rect ring{{110 - out, 70 - out}, {210 + out, 110 + out}};
    // Pulled in by 1 px, so the band begins just inside the gap and a ring edge that rounds inward
    // is still counted.
    const Rect inside_gap{{110 - engine::kFocusRingGap + 1, 70 - engine::kFocusRingGap + 1},
                          {210 + engine::kFocusRingGap - 1, 110 + engine::kFocusRingGap - 1}};
    // Subtracting the inner count from the outer one leaves only the frame-shaped band; the
    // button's own pixels are in both and cancel out. `count` is generic so that either lambda
    // below can be passed.
    const auto band = [&](const engine::FrameImage& frame, auto count) {
        return count(frame, ring) - count(frame, inside_gap);
    };
    const auto not_empty = [](const engine::FrameImage& f, const Rect& r) { return count_not(f, r, kEmpty); };

    auto unfocused = scene.frame();
    EXPECT_EQ(band(unfocused, not_empty), 0u);
    EXPECT_EQ(scene.drawer->last_frame().focus_rings, 0u);

    ASSERT_TRUE(input.set_focus(button));
    auto focused = scene.frame();
    EXPECT_EQ(scene.drawer->last_frame().focus_rings, 1u);
    const float band_area = ring.width() * ring.height() - inside_gap.width() * inside_gap.height();
    EXPECT_GT(static_cast<float>(band(focused, not_empty)), band_area * 0.5f);
    // The colour is checked only when the atlas has no ring sprite and the plain ring is drawn.
    // Art for the ring may use other colours, so then only the coverage above counts.
    if (!scene.render->atlas() || !scene.render->atlas()->find(engine::kFocusRingSprite)) {
        const std::uint32_t yellow = render_test::rgb(engine::kFocusRingColour);
        const auto yellow_in = [&](const engine::FrameImage& f, const Rect& r) { return count_colour(f, r, yellow); };
        EXPECT_GT(static_cast<float>(band(focused, yellow_in)), band_area * 0.5f) << "the plain ring is the game's yellow";
    }
    // The rectangle lies 2 px inside the button's edges, so the comparison covers its face and not
    // its border pixels.
    EXPECT_EQ(count_colour(focused, {{112, 72}, {208, 108}}, kGreen), count_colour(unfocused, {{112, 72}, {208, 108}}, kGreen))
        << "the button itself is drawn as before";

    // The point (5, 5) is over neither button, since the nearer one starts at (20, 15), so the
    // movement alone must remove the ring.
    input.pointer_move(0, {5, 5});  // the mouse: the ring goes
    scene.frame();
    EXPECT_EQ(scene.drawer->last_frame().focus_rings, 0u);
}

}  // namespace
