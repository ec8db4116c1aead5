// What a player sees of the run after the launch, in the shipped game scene: the run screen
// clears the middle and the landing ground, hard hits shake the view (not with reduced motion)
// and pop their points up where they landed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/ui/ui_driver.hpp"
#include "engine/ui/widget.hpp"
#include "game/run/camera_fl.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/run/hit_popups.hpp"
#include "tests/game/run/run_fixture.hpp"

namespace game {
namespace {

using testing::RunFixture;

constexpr const char* kStart = "Canvas/Hud/Launch/BtnStart";

// The path must name an object that has a Widget, as both pointers are followed unchecked. The
// rectangle is returned as a copy, so one taken before the launch still holds the old place
// afterwards.
engine::Rect screen_rect(RunFixture& f, const char* path) {
    return f.object(path)->get_component<engine::Widget>()->layout().screen_rect;
}

// Holds the button for 25 frames, which is one full upward sweep of the bar, then gives the screen
// two frames to change over.
void launch(RunFixture& f) {
    f.press_start();
    f.frames(25);
    f.release_start();
    f.frames(2);
}

TEST(RunAfterLaunch, TheBarGoesAndTheResetButtonWaitsInTheCornerAndStillResets) {
    RunFixture f;
    f.open(1);
    engine::UiDriver ui{f.world, *f.world.system<engine::UiInput>()};
    const engine::Rect before = screen_rect(f, kStart);
    launch(f);
    EXPECT_FALSE(f.shown("Canvas/Hud/Launch/Bar"));
    EXPECT_FALSE(f.shown("Canvas/Hud/Launch/Hint"));
    const engine::Rect after = screen_rect(f, kStart);
    // Positions are in the 1280 × 720 frame of the interface, so the button's right edge has to
    // stay left of about 427.
    EXPECT_LT(after.max.x, 1280 / 3.0f) << "out of the middle third, where the body comes down";
    EXPECT_GT(after.min.x, 0);
    EXPECT_LE(after.max.y, 720);
    EXPECT_EQ(f.text("Canvas/Hud/Launch/BtnStart/Caption"), "Reset");
    // Kept only to compare addresses. The reset replaces the stickman, so this pointer must not be
    // followed after the tap.
    const StickMan* first = f.run()._StickManCurrent.get();
    ui.tap(kStart);  // throws when nothing of it can be reached
    f.frames(1);
    EXPECT_FALSE(f.run()._isClick);
    EXPECT_NE(f.run()._StickManCurrent.get(), first);
    EXPECT_TRUE(f.shown("Canvas/Hud/Launch/Bar"));
    EXPECT_EQ(f.text("Canvas/Hud/Launch/BtnStart/Caption"), "Start");
    f.frames(30);  // the tap's press feedback dies away
    const engine::Vec2 home = screen_rect(f, kStart).center();
    EXPECT_NEAR(home.x, before.center().x, 1) << "back in its place for the next launch";
    EXPECT_NEAR(home.y, before.center().y, 1);
}

// The largest throw of the view along either axis over the frames a shake lasts.
float largest_shake(RunFixture& f) {
    float most = 0;
    for (int i = 0; i < 30; ++i) {
        f.frames(1);
        // Each axis is measured by itself, because the limit kShakeMost holds per axis and a
        // diagonal throw may be longer.
        const engine::Vec2 off = f.run()._CameraFl->shake_offset();
        most = std::max({most, std::abs(off.x), std::abs(off.y)});
    }
    return most;
}

TEST(RunHitsFelt, AHardHitShakesByItsStrengthAndReducedMotionStopsIt) {
    struct Case {
        int points;
        bool reduced;
        float least, most;  // metres
    };
    // The bounds are shares of the full shake. A hit a quarter as strong as the hardest should
    // give about a quarter of it, so 0.1 to 0.3 is accepted, and five times the hardest has the
    // same bounds as the hardest itself.
    const float full = CameraFl::kShakeMost;
    const Case cases[] = {
        {GamePlayCTL::kFeltPoints - 1, false, 0, 0},                // below the threshold: nothing
        {GamePlayCTL::kHardestHit / 4, false, 0.1f * full, 0.3f * full},
        {GamePlayCTL::kHardestHit, false, 0.7f * full, full},
        {GamePlayCTL::kHardestHit * 5, false, 0.7f * full, full},  // no harder than the hardest
        {GamePlayCTL::kHardestHit, true, 0, 0},
    };
    for (const Case& c : cases) {
        RunFixture f;
        f.open(1);
        // The setting is saved as a number: 1 turns reduced motion on, -1 turns it off.
        f.saved().ReducedMotion = c.reduced ? 1.0f : -1.0f;
        f.frames(30);
        // Called directly, so the strength is exact and no collision has to be staged.
        f.run().felt_hit(c.points, {0, 0, 0});
        const float most = largest_shake(f);
        EXPECT_GE(most, c.least) << c.points << (c.reduced ? " reduced" : "");
        EXPECT_LE(most, c.most + 1e-4f) << c.points << (c.reduced ? " reduced" : "");
        EXPECT_FALSE(f.run()._CameraFl->shaking()) << "half a second later it is over";
    }
}

TEST(RunHitsFelt, TheHitsPointsPopUpWhereItHappenedRiseFadeAndLeaveTheScoreAlone) {
    RunFixture f;
    f.open(1);
    f.saved().ReducedMotion = 1.0f;  // the points show with reduced motion too
    // Taken before the hits and compared at the end: felt_hit only shows points, and adding them
    // to the score is not its job.
    const int score = f.run().Score;
    f.run().felt_hit(GamePlayCTL::kFeltPoints - 1, {3, 4, 0});
    EXPECT_TRUE(f.run().hit_popups.labels().empty()) << "a light touch shows nothing";
    f.run().felt_hit(87, {3, 4, 0});
    ASSERT_EQ(f.run().hit_popups.labels().size(), 1u);
    // The label stays in the pool when it is hidden, so this reference can still be read after it
    // has put itself away.
    engine::GameObject& label = *f.run().hit_popups.labels()[0];
    EXPECT_TRUE(label.active_in_hierarchy());
    EXPECT_EQ(label.get_component<engine::TextRenderer>()->text(), "+87");
    EXPECT_NEAR(label.transform().position().x, 3, 1e-5);
    EXPECT_NEAR(label.transform().position().y, 4 + HitPopup::kLift, 1e-5) << "just above the hit";
    f.seconds(0.6);
    EXPECT_GT(label.transform().position().y, 4 + HitPopup::kLift + 0.5f) << "it rises";
    EXPECT_LT(label.get_component<engine::TextRenderer>()->style().colour.a, 1) << "and fades";
    // Together with the wait above this makes 1.1 s since the hit.
    f.seconds(0.5);
    EXPECT_FALSE(label.active_in_hierarchy()) << "then puts itself away";
    EXPECT_EQ(f.run().Score, score);
}

TEST(RunHitsFelt, ThePoolKeepsAFewLabelsAndTheOldestGivesWay) {
    RunFixture f;
    f.open(1);
    // Three hits more than the pool holds. Each has its own number of points, so a label can be
    // told by its text; the last one is 100 + kMost + 2.
    for (int i = 0; i < HitPopups::kMost + 3; ++i) {
        f.run().felt_hit(100 + i, {static_cast<float>(i), 0, 0});
        f.frames(1);
    }
    const auto& labels = f.run().hit_popups.labels();
    ASSERT_EQ(labels.size(), static_cast<std::size_t>(HitPopups::kMost));
    // Exactly one label must carry the last hit: none would mean it was dropped when the pool was
    // full, two that a label was filled twice.
    int newest_shown = 0;
    // The text starts with a plus sign, which substr(1) cuts off before comparing.
    for (const auto& label : labels)
        if (label->get_component<engine::TextRenderer>()->text().substr(1) == std::to_string(100 + HitPopups::kMost + 2)) ++newest_shown;
    EXPECT_EQ(newest_shown, 1);
    f.frames(1);
    f.run().ResetGame(true);
    // A reset hides the labels and keeps the objects, so the same list can be walked again here.
    for (const auto& label : labels) EXPECT_FALSE(label->active_in_hierarchy()) << "a reset clears them";
}

}  // namespace
}  // namespace game
