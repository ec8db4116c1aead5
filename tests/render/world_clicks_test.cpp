// Taps on world objects: presses that miss every widget fall through to the click areas under
// them, seen through the camera that draws each area.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/click_area.hpp"
#include "engine/render/world_clicks.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_driver.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_sprite.hpp"

namespace engine {
namespace {

// A 1280 × 720 screen; the main camera at (0, 0) shows 10 m above and below the centre, so a
// metre is 36 pixels and the world origin is at the screen's centre (640, 360).
struct WorldClicksTest : ::testing::Test {
    World world{1};
    UiInput& input = world.add_system<UiInput>(world);
    WorldClicks& clicks = world.add_system<WorldClicks>(world);
    GameObject& canvas_object = world.create("Canvas");
    UiCanvas& canvas = canvas_object.add_component<UiCanvas>();
    UiDriver driver{world, input};
    Camera& main = camera("Main Camera", Projection::Orthographic, 0);
    std::map<std::string, int> clicked;

    WorldClicksTest() {
        input.screen_resized({1280, 720});
        main.set_orthographic_size(10);
    }

    Camera& camera(const std::string& name, Projection projection, int depth) {
        GameObject& object = world.create(name);
        object.transform().set_position({0, 0, -10});
        Camera& made = object.add_component<Camera>();
        made.set_projection(projection);
        made.set_depth(depth);
        return made;
    }

    ClickArea& area(const std::string& name, Vec3 at, Vec2 size = {2, 2}) {
        GameObject& object = world.create(name);
        object.transform().set_position(at);
        ClickArea& made = object.add_component<ClickArea>();
        made.size = size;
        made.clicked.add([this, name](ClickArea&) { ++clicked[name]; });
        return made;
    }

    static Vec2 screen_of(Vec2 world_point) { return {640 + world_point.x * 36, 360 - world_point.y * 36}; }
    void press_release(Vec2 down, Vec2 up) {
        input.pointer_down(1, down);
        if (up != down) input.pointer_move(1, up);
        input.pointer_up(1, up);
    }
};

TEST_F(WorldClicksTest, APressAndReleaseOnAnAreaClickItAndNothingElse) {
    area("Slot", {3, 1, 0});
    area("Other", {-5, 0, 0});
    press_release(screen_of({3.9f, 1.9f}), screen_of({3.9f, 1.9f}));  // inside the 2 m box's corner
    EXPECT_EQ(clicked, (std::map<std::string, int>{{"Slot", 1}}));
    press_release(screen_of({4.2f, 1}), screen_of({4.2f, 1}));  // just outside it
    press_release(screen_of({0, 0}), screen_of({0, 0}));
    EXPECT_EQ(clicked, (std::map<std::string, int>{{"Slot", 1}}));
}

TEST_F(WorldClicksTest, APressThatEndsElsewhereOrDragsClicksNothing) {
    area("A", {-2, 0, 0});
    area("B", {2, 0, 0});
    area("Wide", {0, 6, 0}, {8, 2});
    struct Case {
        const char* what;
        Vec2 down, up;
    };
    for (const Case& c : {Case{"from one area onto another", screen_of({-2, 0}), screen_of({2, 0})},
                          Case{"off the area", screen_of({-2, 0}), screen_of({-2, 4})},
                          Case{"a drag within one wide area", screen_of({-3, 6}), screen_of({3, 6})}}) {
        SCOPED_TRACE(c.what);
        press_release(c.down, c.up);
        EXPECT_TRUE(clicked.empty());
    }
    // Within the drag threshold (8 pixels) it is still a tap.
    press_release(screen_of({0, 6}), screen_of({0, 6}) + Vec2{5, 0});
    EXPECT_EQ(clicked["Wide"], 1);
    // A release with no move between still counts the distance.
    input.pointer_down(1, screen_of({-3, 6}));
    input.pointer_up(1, screen_of({3, 6}));
    EXPECT_EQ(clicked["Wide"], 1);
}

TEST_F(WorldClicksTest, AWidgetOverAnAreaTakesTheTap) {
    area("Slot", {0, 0, 0});
    GameObject& panel = world.create("Panel", &canvas_object);
    UiSprite& sprite = panel.add_component<UiSprite>();
    sprite.set_size({200, 200});
    int button_clicks = 0;
    panel.add_component<UiButton>().on_click.add([&](UiButton&) { ++button_clicks; });
    press_release({640, 360}, {640, 360});
    EXPECT_EQ(button_clicks, 1);
    EXPECT_TRUE(clicked.empty());

    panel.set_active(false);  // the panel closes: the slot behind it takes taps again
    press_release({640, 360}, {640, 360});
    EXPECT_EQ(clicked["Slot"], 1);
}

TEST_F(WorldClicksTest, InactiveAreasAndCamerasThatDoNotDrawTheLayerAreMissed) {
    ClickArea& slot = area("Slot", {0, 0, 0});
    slot.game_object().set_active(false);
    press_release({640, 360}, {640, 360});
    EXPECT_TRUE(clicked.empty());
    slot.game_object().set_active(true);
    slot.game_object().set_layer(kBackgroundLayer);  // the main camera does not draw it
    press_release({640, 360}, {640, 360});
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(clicks.camera_for(slot.game_object()), nullptr);
}

TEST_F(WorldClicksTest, AnAreaIsSeenThroughTheCameraThatDrawsIt) {
    // A perspective camera for the far layer: at depth 20 its 60 degree view shows tan(30°) × 20
    // = 11.55 m above the centre, so (5, 0) sits 5 / 11.55 × 360 = 155.9 pixels right of it.
    Camera& far = camera("Far Camera", Projection::Perspective, -1);
    far.set_culling_mask(layer_bit(kBackgroundLayer));
    ClickArea& tile = area("Tile", {5, 0, 10});
    tile.game_object().set_layer(kBackgroundLayer);
    EXPECT_EQ(clicks.camera_for(tile.game_object()), &far);
    const Vec2 at = *clicks.screen_point_of(tile.game_object());
    EXPECT_NEAR(at.x, 640 + 155.9f, 0.5f);
    EXPECT_NEAR(at.y, 360, 0.01f);
    press_release(at, at);
    EXPECT_EQ(clicked["Tile"], 1);
    // The orthographic camera would have put it at 5 × 36 = 180 pixels: a tap there misses.
    press_release(screen_of({5.9f, 0}), screen_of({5.9f, 0}));
    EXPECT_EQ(clicked["Tile"], 1);
}

TEST_F(WorldClicksTest, WhereAreasOverlapTheHigherOrderThenTheLaterOneWins) {
    ClickArea& under = area("Under", {0, 0, 0});
    area("Over", {0.5f, 0, 0});
    press_release({640, 360}, {640, 360});
    EXPECT_EQ(clicked, (std::map<std::string, int>{{"Over", 1}}));
    under.order = 1;
    press_release({640, 360}, {640, 360});
    EXPECT_EQ(clicked["Under"], 1);
}

TEST_F(WorldClicksTest, AnAreaTurnsAndScalesWithItsObject) {
    ClickArea& plank = area("Plank", {0, 0, 0}, {4, 1});
    plank.offset = {2, 0};  // from the origin to x 4
    plank.game_object().transform().set_local_rotation(90);  // now it runs up to y 4
    press_release(screen_of({0, 3.5f}), screen_of({0, 3.5f}));
    press_release(screen_of({3.5f, 0}), screen_of({3.5f, 0}));
    EXPECT_EQ(clicked["Plank"], 1);
    plank.game_object().transform().set_local_scale({2, 2, 1});  // up to y 8
    press_release(screen_of({0, 7.5f}), screen_of({0, 7.5f}));
    EXPECT_EQ(clicked["Plank"], 2);
}

TEST_F(WorldClicksTest, TheDriverTapsAnAreaByItsPathLikeAButton) {
    area("Slot", {-6, 2, 0});
    const Vec2 at = driver.screen_point("Slot");
    EXPECT_FLOAT_EQ(at.x, 640 - 6 * 36);
    EXPECT_FLOAT_EQ(at.y, 360 - 2 * 36);
    driver.tap("Slot");
    EXPECT_EQ(clicked["Slot"], 1);

    world.create("Nothing");
    EXPECT_THROW(driver.tap("Nothing"), UiDriverError);
    area("Offscreen", {40, 0, 0});
    EXPECT_THROW(driver.tap("Offscreen"), UiDriverError);
    world.find("Slot")->set_active(false);
    EXPECT_THROW(driver.tap("Slot"), UiDriverError);
}

TEST_F(WorldClicksTest, ATapGoneMissingIsNoClick) {
    area("Slot", {0, 0, 0});
    input.pointer_down(1, {640, 360});
    input.pointer_cancel(1);
    input.pointer_up(1, {640, 360});
    EXPECT_TRUE(clicked.empty());
}

}  // namespace
}  // namespace engine
