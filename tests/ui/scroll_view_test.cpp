#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_center_on_child.hpp"
#include "engine/ui/ui_clip_panel.hpp"
#include "engine/ui/ui_grid.hpp"
#include "engine/ui/ui_scroll_view.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using testing::kFrame;
using testing::UiWorld;

// A 400 × 300 vertical list at the canvas centre holding ten 400 × 100 buttons, one column,
// 1000 px of content: it scrolls 700 px.
struct Scrolling : UiWorld {
    // These members initialise in the order written, and each builds on the ones above it: the
    // clip panel and the scroll view need view_object, and the content needs it as a parent.
    Widget& view_widget = add(root, "Scroll", {400, 300});
    GameObject& view_object = view_widget.game_object();
    UiClipPanel& clip = view_object.add_component<UiClipPanel>();
    UiScrollView& view = view_object.add_component<UiScrollView>();
    GameObject& content = world.create("Content", &view_object);
    std::vector<UiButton*> items;

    Scrolling() {
        view.set_content(&content);
        view.set_bounds(ScrollBounds::Clamped);
        for (int i = 0; i < 10; ++i) items.push_back(&add_button(content, "Item" + std::to_string(i), {400, 100}));
        UiGrid& grid = content.add_component<UiGrid>();
        grid.set_cell_size({400, 100});
        grid.set_constraint(GridConstraint::Columns, 1);
        grid.set_alignment(HAlign::Center, VAlign::Top);
        grid.reposition();
        view.reset_position();
    }
    // Centre of item i in canvas pixels (the view's centre is 0).
    float item_y(int i) {
        layout();
        return items[i]->get_component<Widget>()->layout().canvas_rect.center().y;
    }
    float scrolled() const { return content.transform().local_position().y - 150; }
    void frames(int count) {
        for (int i = 0; i < count; ++i) world.tick(kFrame);
    }
};

TEST_F(Scrolling, ResetPositionPutsTheFirstItemAtTheTopOfTheView) {
    EXPECT_FLOAT_EQ(item_y(0), 100);
    EXPECT_FLOAT_EQ(view.restrict_offset().y, 0);
    view.move_content({37, 420});
    EXPECT_FLOAT_EQ(item_y(0), 520);
    EXPECT_FLOAT_EQ(content.transform().local_position().x, 0);  // a vertical list never moves sideways
    view.reset_position();
    EXPECT_FLOAT_EQ(item_y(0), 100);
}

TEST_F(Scrolling, DragMovesTheContentWithTheFingerAndClicksNothing) {
    // Without this the content could coast on after release and the exact distance could not be
    // checked.
    view.set_momentum(false);
    int clicks = 0;
    for (UiButton* item : items) item->on_click.add([&](UiButton&) { ++clicks; });
    driver.drag("Canvas/Scroll/Content/Item2", {0, 150}, 0.25);
    EXPECT_NEAR(scrolled(), 150, 1e-3f);
    EXPECT_EQ(clicks, 0);
    frames(30);
    EXPECT_NEAR(scrolled(), 150, 1e-3f);  // no momentum: it stays

    // Item 3 now stands at 100 − 300 + 150 = −50, inside the view, so the tap can reach it.
    driver.tap("Canvas/Scroll/Content/Item3");  // a plain tap still reaches the item
    EXPECT_EQ(clicks, 1);
}

TEST_F(Scrolling, DragFollowsTheFingerAtAnyWindowSize) {
    view.set_momentum(false);
    input.screen_resized({1920, 1080});  // 1.5 screen pixels per canvas pixel
    // The drag is given in canvas pixels, so the finger travels 225 screen pixels; a view that
    // took those as they are would scroll 225.
    driver.drag("Canvas/Scroll/Content/Item2", {0, 150}, 0.25);
    EXPECT_NEAR(scrolled(), 150, 1e-3f);
}

TEST_F(Scrolling, FlickCarriesOnSlowsDownAndStopsInsideTheBounds) {
    driver.drag("Canvas/Scroll/Content/Item1", {0, 60}, 0.1);  // about 600 px/s at release
    float released_at = scrolled();
    ASSERT_GT(view.velocity().y, 0);
    float last = released_at, last_speed = view.velocity().y;
    for (int i = 0; i < 30; ++i) {
        world.tick(kFrame);
        // Position may not go back and speed may not rise from one frame to the next; equality is
        // allowed because the motion may have ended.
        EXPECT_GE(scrolled(), last);
        EXPECT_LE(view.velocity().y, last_speed);
        last = scrolled();
        last_speed = view.velocity().y;
    }
    EXPECT_GT(scrolled(), released_at + 50);
    frames(600);
    EXPECT_FALSE(view.is_moving());
    EXPECT_LT(scrolled(), 650);  // it ran out of speed well before the end
}

TEST_F(Scrolling, ClampedBoundsHoldTheContentToTheView) {
    driver.drag("Canvas/Scroll/Content/Item1", {0, -100}, 0.25);  // down, past the start
    EXPECT_FLOAT_EQ(scrolled(), 0);
    driver.drag("Canvas/Scroll/Content/Item1", {0, 2000}, 0.25);  // far past the end
    frames(120);
    // The end of the range: 1000 px of content less the 300 px view.
    EXPECT_NEAR(scrolled(), 700, 1e-3f);
    EXPECT_NEAR(item_y(9), -100, 1e-3f);  // the last item rests on the bottom edge
}

TEST_F(Scrolling, ElasticBoundsGiveWayResistedThenSpringBack) {
    view.set_bounds(ScrollBounds::Elastic);
    driver.press("Canvas/Scroll/Content/Item1");
    // Taken once, before any move. The item slides under the finger, so asking for its position
    // again at each step would add the earlier travel to the new offset.
    Vec2 at = driver.screen_point("Canvas/Scroll/Content/Item1");
    for (int i = 1; i <= 10; ++i) {
        driver.move_to(at + driver.canvas_to_screen_vector({0, -10.0f * i}));
        frames(1);
    }
    float pulled = -scrolled();
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 100);  // pulled 100, gave less
    driver.release_at(at + driver.canvas_to_screen_vector({0, -100}));
    frames(60);
    EXPECT_NEAR(scrolled(), 0, 1e-3f);
}

TEST_F(Scrolling, CenterOnPutsTheChildsCentreAtTheViewsCentre) {
    view.center_on(items[5]->game_object(), true);
    EXPECT_NEAR(item_y(5), 0, 1e-3f);

    view.set_center_seconds(0.25f);
    view.center_on(items[7]->game_object());
    frames(6);
    EXPECT_TRUE(view.is_centering());
    EXPECT_LT(item_y(7), 0);
    EXPECT_GT(item_y(7), -200);
    frames(10);
    EXPECT_FALSE(view.is_centering());
    EXPECT_NEAR(item_y(7), 0, 1e-3f);

    // Bounds do not stop it: the first item can sit in the middle.
    view.center_on(items[0]->game_object(), true);
    EXPECT_NEAR(item_y(0), 0, 1e-3f);
    view.restrict_within_bounds(true);
    EXPECT_NEAR(item_y(0), 100, 1e-3f);
}

TEST_F(Scrolling, CenterOnIgnoresObjectsOutsideTheContent) {
    Widget& outsider = add(root, "Elsewhere", {10, 10}, {0, 300});
    view.center_on(outsider.game_object(), true);
    EXPECT_FLOAT_EQ(scrolled(), 0);
}

TEST_F(Scrolling, CenterOnChildSnapsToTheNearestChildWhenADragEnds) {
    UiCenterOnChild& snap = content.add_component<UiCenterOnChild>();
    GameObject* reported = nullptr;
    snap.on_center.add([&](GameObject& child) { reported = &child; });
    // After 130 px items 1, 2 and 3 stand at 130, 30 and −70, so item 2 is the nearest.
    driver.drag("Canvas/Scroll/Content/Item1", {0, 130}, 0.25);  // item 2 ends 30 px above the centre
    // Checked before any further frames: the listener hears of the chosen child when the drag
    // ends, not when the centring has finished.
    ASSERT_NE(reported, nullptr);
    EXPECT_EQ(reported->name(), "Item2");
    EXPECT_EQ(snap.centered_object(), reported);
    frames(30);
    EXPECT_NEAR(item_y(2), 0, 1e-3f);
    EXPECT_FALSE(view.is_moving());
}

TEST_F(Scrolling, HorizontalListIgnoresUpAndDown) {
    view.set_movement(true, false);
    view.set_momentum(false);
    float x_before = content.transform().local_position().x;
    driver.drag("Canvas/Scroll/Content/Item1", {0, 120}, 0.25);
    EXPECT_FLOAT_EQ(scrolled(), 0);
    EXPECT_FLOAT_EQ(content.transform().local_position().x, x_before);  // content as wide as the view
}

// The keyboard reaches every item of a list, also those scrolled out of sight: the focus walks
// on past the last one shown and the list scrolls to it; covered by a panel, none is reachable.
TEST_F(Scrolling, TheFocusWalksThroughEveryItemScrollingToThoseOutOfSight) {
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        ASSERT_TRUE(input.focus_next());
        ASSERT_EQ(input.focused(), items[static_cast<std::size_t>(i)]) << "in order, none skipped";
        const float y = item_y(i);
        EXPECT_GE(y, -150.0f - 1e-3f);
        EXPECT_LE(y, 150.0f + 1e-3f) << "the focused item is inside the view";
    }
    ASSERT_TRUE(input.focus_next());
    EXPECT_EQ(input.focused(), items[0]) << "wraps round to the first, scrolling back";
    EXPECT_NEAR(scrolled(), 0, 1e-3f);

    add<UiSprite>(root, "Cover", {800, 800});  // a panel over the whole list
    EXPECT_FALSE(input.focus_next()) << "nothing of a covered list takes the focus";
}

}  // namespace
}  // namespace engine
