// The start button as the player works it (Space through the button's shortcut), launch, reset.

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/run/force_bar.hpp"
#include "game/run/game_play_ctl.hpp"
#include "tests/game/run/run_fixture.hpp"

namespace game {
namespace {

using testing::RunFixture;

TEST(RunLaunch, HoldingAndReleasingLaunchesWithTheBarsFill) {
    RunFixture f;
    f.open(1);
    EXPECT_EQ(f.text("Canvas/Hud/Launch/BtnStart/Caption"), "Start");
    EXPECT_TRUE(f.shown("Canvas/Hud/Launch/Hint"));
    f.press_start();
    f.frames(10);
    f.release_start();
    EXPECT_NEAR(f.run()._forceBar->Value(), 0.4f, 1e-5);
    EXPECT_TRUE(f.run()._isClick);
    EXPECT_TRUE(f.run()._IsStartGame);
    EXPECT_TRUE(f.run()._StickManCurrent->_IsStart);
    EXPECT_EQ(f.text("Canvas/Hud/Launch/BtnStart/Caption"), "Reset");
    EXPECT_FALSE(f.shown("Canvas/Hud/Launch/Hint"));
    EXPECT_FALSE(f.shown("Canvas/Hud/Left"));
    f.seconds(1.0);
    EXPECT_FALSE(f.shown("Canvas/Hud/BtnEject")) << "on foot there is nothing to eject from";
}

TEST(RunLaunch, AfterLaunchTheSameButtonResetsTheRun) {
    RunFixture f;
    f.open(1);
    f.press_start();
    f.frames(25);
    f.release_start();
    f.seconds(1.5);
    const StickMan* first = f.run()._StickManCurrent.get();
    f.press_start();  // does nothing once launched
    f.release_start();  // no interstitial on the desktop: the reset follows at once
    f.frames(1);
    EXPECT_FALSE(f.run()._isClick);
    EXPECT_NE(f.run()._StickManCurrent.get(), first);
    EXPECT_FALSE(f.run()._StickManCurrent->_IsStart);
    EXPECT_EQ(f.run().Score, 0);
    EXPECT_EQ(f.run()._forceBar->Value(), 0.0f);
    EXPECT_EQ(f.text("Canvas/Hud/Launch/BtnStart/Caption"), "Start");
    EXPECT_TRUE(f.shown("Canvas/Hud/Left"));
}

TEST(RunLaunch, AFullBarOnFootScoresAndComesToAnEnd) {
    RunFixture f(3);
    f.open(1);
    f.press_start();
    f.frames(25);
    f.release_start();
    for (int i = 0; i < 60 * 40 && !f.run()._IsComplete; ++i) f.frames(1);
    EXPECT_TRUE(f.run()._IsComplete);
    EXPECT_GT(f.run().Score, 0);
    EXPECT_GT(f.run().AllScores[ScoreEnum::Regular], 0);
}

TEST(RunTime, TheFreezeFrameComesAQuarterSecondLaterAndStartGameLiftsIt) {
    RunFixture f;
    f.open(1);
    f.run().ChangeSlowTime();
    f.run().ChangeSlowTime();  // the second replaces the held handle; both set the same
    f.seconds(0.2);
    EXPECT_EQ(f.world.time().time_scale(), 1.0f);
    f.seconds(0.1);
    EXPECT_EQ(f.world.time().time_scale(), 0.01f);
    f.run().StartGame();
    EXPECT_EQ(f.world.time().time_scale(), 1.0f);
}

// During a run the freeze-frame holds a moment (1.5 s of real time) and lets go by itself; in
// the menu showcase it holds until the game starts.
TEST(RunTime, TheFreezeFrameLetsGoByItselfOnlyDuringARun) {
    for (bool showcase : {false, true}) {
        SCOPED_TRACE(showcase ? "showcase" : "run");
        RunFixture f;
        f.open(1);
        f.run()._IsAnimMainMenuIsPlay = showcase;
        f.run().ChangeSlowTime();
        f.seconds(0.3);
        ASSERT_EQ(f.world.time().time_scale(), 0.01f);
        f.frames(80);  // 1.33 s of real time
        EXPECT_EQ(f.world.time().time_scale(), 0.01f);
        f.frames(15);
        EXPECT_EQ(f.world.time().time_scale(), showcase ? 0.01f : 1.0f);
    }
}

}  // namespace
}  // namespace game
