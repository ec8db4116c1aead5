#include <gtest/gtest.h>

#include "engine/ui/ui_clip_panel.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using testing::UiWorld;

// A 200 × 200 clip panel at the canvas centre (screen 540..740 both ways) and a button inside it.
struct Clipping : UiWorld {
    Widget& panel = add(root, "Panel", {200, 200});
    UiClipPanel& clip = panel.game_object().add_component<UiClipPanel>();
    UiButton& button = add_button(panel.game_object(), "Btn", {100, 100});
    Widget& button_widget = *button.get_component<Widget>();
};

TEST_F(Clipping, OffsetShiftsTheContentWhileTheRectangleStays) {
    layout();
    Rect before = button_widget.layout().screen_rect;
    clip.set_clip_offset({30, -20});
    layout();
    Rect after = button_widget.layout().screen_rect;
    EXPECT_FLOAT_EQ(after.min.x, before.min.x - 30);  // content moves against the offset
    EXPECT_FLOAT_EQ(after.min.y, before.min.y - 20);  // −(−20) canvas up is 20 px up on screen
    EXPECT_EQ(button_widget.layout().screen_clip, (Rect{{540, 260}, {740, 460}}));
    EXPECT_EQ(panel.layout().screen_rect, (Rect{{540, 260}, {740, 460}}));
    EXPECT_FALSE(panel.layout().clipped);  // a panel clips its children, not itself
}

TEST_F(Clipping, PartsOutsideTheRectangleAreCutFromDrawingAndHits) {
    button.transform().set_local_position({100, 0, 0});  // half of it past the right edge
    layout();
    const WidgetLayout& at = button_widget.layout();
    EXPECT_TRUE(at.clipped);
    EXPECT_EQ(at.screen_visible_rect, (Rect{{690, 310}, {740, 410}}));
    EXPECT_EQ(input.hit_test({720, 360}).widget, &button_widget);
    EXPECT_EQ(input.hit_test({760, 360}).widget, nullptr);  // on the button, outside the clip

    int clicks = 0;
    button.on_click.add([&](UiButton&) { ++clicks; });
    driver.tap("Canvas/Panel/Btn");  // aims at what can be seen
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clipping, OffsetCanScrollAWidgetOutOfReach) {
    clip.set_clip_offset({300, 0});
    EXPECT_EQ(input.hit_test({640, 360}).widget, nullptr);
    EXPECT_TRUE(button_widget.layout().fully_clipped());
    EXPECT_THROW(driver.tap("Canvas/Panel/Btn"), UiDriverError);
    clip.set_enabled(false);  // no clipping, no offset
    EXPECT_EQ(input.hit_test({640, 360}).widget, &button_widget);
}

TEST_F(Clipping, NestedPanelsIntersect) {
    Widget& inner = add(panel.game_object(), "Inner", {200, 200}, {100, 100});
    inner.game_object().add_component<UiClipPanel>();
    Widget& dot = add<UiSprite>(inner.game_object(), "Dot", {400, 400});
    layout();
    EXPECT_EQ(dot.layout().screen_clip, (Rect{{640, 260}, {740, 360}}));
}

TEST_F(Clipping, OwnRectangleOverridesTheWidgets) {
    clip.set_clip_rect({{-50, -50}, {0, 50}});
    layout();
    EXPECT_EQ(button_widget.layout().screen_visible_rect, (Rect{{590, 310}, {640, 410}}));
}

}  // namespace
}  // namespace engine
