/*
 * Builds small widget trees under the fixture's canvas and checks where they land, how they are
 * drawn and what a hit test finds there. Widgets are placed in canvas pixels, with the origin at
 * the canvas centre and y up; screen positions count from the top-left corner with y down, so a
 * point is flipped in y and multiplied by the canvas scale on its way to the screen. A test calls
 * layout() or resizes the window before it reads a WidgetLayout or the draw list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ui_label.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using testing::UiWorld;

// Compares each axis on its own, so a failure tells which coordinate is off.
void expect_near(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct Layout : UiWorld {};

TEST_F(Layout, AnchoredWidgetsKeepTheirCornersWhenTheWindowResizes) {
    struct Case {
        Vec2 screen;
        CanvasScaling scaling;
        float scale;
        Vec2 pause_center;  // top-right button, screen pixels
        Vec2 coins_center;  // bottom-left counter, screen pixels
    };
    // For 2400 × 1080, Fit takes the smaller of 2400/1280 = 1.875 and 1080/720 = 1.5. The canvas
    // is then 1600 wide with its right edge at 800, so the button's centre at 800 − 60 = 740 lands
    // at 1200 + 740 × 1.5 = 2310.
    const Case cases[] = {
        {{1280, 720}, CanvasScaling::Fit, 1, {1220, 40}, {50, 690}},
        {{1920, 1080}, CanvasScaling::Fit, 1.5f, {1830, 60}, {75, 1035}},
        {{2400, 1080}, CanvasScaling::Fit, 1.5f, {2310, 60}, {75, 1035}},   // wider: margin to the sides
        {{1280, 1024}, CanvasScaling::Fit, 1, {1220, 40}, {50, 994}},       // taller: margin above and below
        {{640, 720}, CanvasScaling::Fit, 0.5f, {610, 20}, {25, 705}},       // narrow: the whole canvas still fits
        {{640, 720}, CanvasScaling::MatchHeight, 1, {580, 40}, {50, 690}},  // narrow, height kept: sides cut
    };
    UiButton& pause = add_button(root, "BtnPause", {80, 80});
    pause.get_component<Widget>()->set_anchor(HAnchor::Right, VAnchor::Top);
    pause.transform().set_local_position({-60, -40, 0});
    Widget& coins = add(root, "LblCoins", {60, 40}, {50, 30}, HAnchor::Left, VAnchor::Bottom);
    int clicks = 0;
    pause.on_click.add([&](UiButton&) { ++clicks; });

    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y);
        canvas.set_scaling(c.scaling);
        // No layout() call follows: the positions read below must already match the new window
        // size.
        input.screen_resized(c.screen);
        EXPECT_FLOAT_EQ(canvas.scale(), c.scale);
        const WidgetLayout& at = pause.get_component<Widget>()->layout();
        expect_near(at.screen_center, c.pause_center);
        expect_near(at.screen_size, Vec2{80, 80} * c.scale);
        expect_near(coins.layout().screen_center, c.coins_center);
        // And it answers where it is now drawn.
        Vec2 tapped = driver.screen_point("Canvas/BtnPause");
        expect_near(tapped, c.pause_center);
        driver.tap("Canvas/BtnPause");
    }
    // One tap for each of the six cases; a tap that missed at some window size would leave the
    // count short.
    EXPECT_EQ(clicks, 6);
}

// The resize comes before the canvas exists, so the new canvas cannot learn the size from a resize
// event and has to pick up the current one.
TEST_F(Layout, CanvasAdoptsTheKnownWindowSizeWhenCreatedLater) {
    input.screen_resized({1920, 1080});
    GameObject& hud = world.create("Hud");
    UiCanvas& late = hud.add_component<UiCanvas>();
    EXPECT_FLOAT_EQ(late.scale(), 1.5f);
    // The window's top-left corner is 960 × 540 screen pixels from the centre, which at scale 1.5
    // is 640 × 360 canvas pixels.
    expect_near(late.screen_to_canvas({0, 0}), {-640, 360});
    expect_near(late.canvas_to_screen({640, -360}), {1920, 1080});
}

TEST_F(Layout, StretchedWidgetFollowsTheParentWidthMinusInsets) {
    Widget& bar = add(root, "TopBar", {0, 60}, {0, -30});
    bar.set_anchor({HAnchor::Stretch, VAnchor::Top, 20, 20, 0, 0});
    input.screen_resized({2400, 1080});  // canvas 1600 × 720 at scale 1.5
    layout();
    // 1600 less the two insets of 20. On screen each inset becomes 30 pixels, hence 30 to 2400 −
    // 30 = 2370 below.
    EXPECT_FLOAT_EQ(bar.size().x, 1560);
    const Rect& on_screen = bar.layout().screen_rect;
    EXPECT_NEAR(on_screen.min.x, 30, 1e-3f);
    EXPECT_NEAR(on_screen.max.x, 2370, 1e-3f);
    EXPECT_NEAR(on_screen.min.y, 0, 1e-3f);
    EXPECT_NEAR(on_screen.max.y, 90, 1e-3f);
}

TEST_F(Layout, ChildAnchorsOnItsParentsRectangleAndPivot) {
    Widget& panel = add(root, "Panel", {400, 200}, {100, 50});
    Widget& corner = add(panel.game_object(), "Corner", {40, 20}, {10, 10}, HAnchor::Left, VAnchor::Bottom);
    // With the pivot in the bottom-left corner, the position {10, 10} names that corner. A centred
    // pivot would shift the rectangle by half its size, to −110..−70 and −50..−30.
    corner.set_pivot({0, 0});
    layout();
    // Panel spans x 100−200..100+200, y 50−100..50+100 in canvas space; the corner's own
    // bottom-left sits 10 px in from the panel's.
    expect_near(corner.layout().canvas_rect.min, {-90, -40});
    expect_near(corner.layout().canvas_rect.max, {-50, -20});
}

TEST_F(Layout, ScaleAndRotationApplyAboutThePivotAndHitsFollowTheTurnedShape) {
    GameObject& holder = world.create("Holder", &root);
    holder.transform().set_local_scale({2, 2, 1});
    UiButton& needle = add_button(holder, "Needle", {200, 20});
    needle.transform().set_local_rotation(90);  // turned upright, then doubled
    layout();
    const WidgetLayout& at = needle.get_component<Widget>()->layout();
    // The size is measured along the widget's own axes, so the turn leaves it at twice 200 × 20.
    // The bounding screen_rect does swap width and height.
    expect_near(at.screen_size, {400, 40});
    EXPECT_NEAR(at.screen_angle, -90, 1e-3f);  // counter-clockwise on screen
    EXPECT_NEAR(at.screen_rect.width(), 40, 1e-3f);
    EXPECT_NEAR(at.screen_rect.height(), 400, 1e-3f);

    // 190 pixels lies inside the half length of 200 but far outside the half width of 20, so the
    // two points tell the upright shape from the flat one.
    EXPECT_EQ(input.hit_test({640, 360 - 190}).widget, needle.get_component<Widget>());
    EXPECT_EQ(input.hit_test({640 + 190, 360}).widget, nullptr);  // where it lay before turning
}

TEST_F(Layout, AlphaMultipliesDownAndDepthOrdersSiblingsAfterTheirParent) {
    Widget& panel = add<UiSprite>(root, "Panel", {300, 300});
    panel.set_alpha(0.5f);
    Widget& low = add<UiSprite>(panel.game_object(), "Low", {50, 50});
    Widget& high = add<UiSprite>(panel.game_object(), "High", {50, 50});
    Widget& top = add<UiSprite>(root, "Top", {50, 50});
    low.set_alpha(0.5f);
    low.set_depth(2);  // drawn after its later sibling
    layout();
    // 0.5 of its own times 0.5 from the panel.
    EXPECT_FLOAT_EQ(low.layout().world_alpha, 0.25f);
    EXPECT_FLOAT_EQ(high.layout().world_alpha, 0.5f);
    // Depth reorders siblings only: Low moves behind High in the list, yet the panel's whole
    // subtree still comes before Top, whose depth was left alone.
    ASSERT_EQ(canvas.draw_list().size(), 4u);
    EXPECT_EQ(canvas.draw_list()[0], &panel);
    EXPECT_EQ(canvas.draw_list()[1], &high);
    EXPECT_EQ(canvas.draw_list()[2], &low);
    EXPECT_EQ(canvas.draw_list()[3], &top);
    EXPECT_EQ(top.layout().draw_order, 3);
}

TEST_F(Layout, InactiveOrDisabledWidgetsLeaveTheDrawListAndTheirLayoutClears) {
    Widget& a = add<UiSprite>(root, "A", {50, 50});
    Widget& b = add<UiSprite>(root, "B", {50, 50});
    Widget& child = add<UiSprite>(b.game_object(), "Child", {50, 50});
    layout();
    EXPECT_TRUE(child.layout().placed);
    // Child is not touched itself; it has to drop out because its parent's object is inactive.
    b.game_object().set_active(false);
    a.set_enabled(false);
    layout();
    EXPECT_TRUE(canvas.draw_list().empty());
    EXPECT_FALSE(child.layout().placed);
    EXPECT_TRUE(a.layout().placed);  // placed, but not drawn
    EXPECT_FALSE(a.layout().visible);
}

TEST_F(Layout, MirroredWidgetReportsAFlipForTheBlit) {
    Widget& arrow = add<UiSprite>(root, "Arrow", {100, 50});
    arrow.transform().set_local_scale({-1, 1, 1});
    layout();
    EXPECT_TRUE(arrow.layout().screen_flipped);
    // Turned half round and flipped top to bottom is the mirror image left to right.
    EXPECT_NEAR(std::fabs(arrow.layout().screen_angle), 180, 1e-3f);
    // The local corner {−50, −25} is mirrored to {50, −25}, which is 640 + 50 and 360 + 25 on
    // screen.
    expect_near(arrow.layout().screen_corners[0], {690, 385});  // its own bottom-left went right
}

}  // namespace
}  // namespace engine
