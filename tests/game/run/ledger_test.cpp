// The score ledger, best scores and the end-of-run countdown, in the shipped game scene.

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "game/level/map.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/run/game_play_ctl.hpp"
#include "tests/game/run/run_fixture.hpp"

namespace game {
namespace {

using testing::RunFixture;

constexpr const char* kDigit = "Canvas/Hud/CountDown";

TEST(RunLedger, BestScoreIsSavedOnlyWhenBeaten) {
    RunFixture f;
    f.open(1);
    // Sets the record to exactly what the first score brings, so the test stands right on the
    // boundary: 100 does not beat 100, the total of 101 does.
    f.saved().SetBestScore(1, 100);
    f.run().AddScore(100, ScoreEnum::Regular);  // equal: neither saved nor shown
    EXPECT_EQ(f.saved().GetBestScore(1), 100);
    f.run().AddScore(1, ScoreEnum::Flip);
    // The record is held against the total of all categories, 100 + 1, and not against the single
    // point just added.
    EXPECT_EQ(f.saved().GetBestScore(1), 101);
    EXPECT_EQ(f.text("Canvas/Hud/ScorePanel/Best"), "101");
    EXPECT_EQ(f.text("Canvas/Hud/ScorePanel/Score"), "101");
    EXPECT_EQ(f.run().AllScores[ScoreEnum::Regular], 100);
    EXPECT_EQ(f.run().AllScores[ScoreEnum::Flip], 1);
}

TEST(RunLedger, TheShowcaseScoresNothing) {
    RunFixture f;
    f.open(1);
    f.run()._IsAnimMainMenuIsPlay = true;
    f.run().AddScore(500, ScoreEnum::BoneBreak);
    EXPECT_EQ(f.run().Score, 0);
    EXPECT_EQ(f.run().AllScores[ScoreEnum::BoneBreak], 0);
    // No record had been saved, so even a single point let through would have shown up here.
    EXPECT_EQ(f.saved().GetBestScore(1), 0);
}

TEST(RunLedger, ACategoryMissingFromTheLedgerOnlyAddsToTheTotal) {
    RunFixture f;
    f.open(1);
    f.run().AllScores.erase(ScoreEnum::Air);
    f.run().AddScore(30, ScoreEnum::Air);
    EXPECT_EQ(f.run().Score, 30);
    // Asks with count because indexing a standard map would itself create the missing entry.
    // AddScore must not have brought the category back either.
    EXPECT_FALSE(f.run().AllScores.count(ScoreEnum::Air));
}

TEST(RunCountdown, MovingAgainBeforeTheEndCancelsItAndALaterRestStartsOver) {
    RunFixture f;
    f.open(1);
    f.run()._End();
    // The countdown goes in steps of 0.75 s: "3" shows from 0.75 s, "2" from 1.5 s, "1" from 2.25
    // s, and the run ends at 3 s.
    f.seconds(2.9);  // 0.75 s, then "3", "2", "1" ... not yet finished
    EXPECT_TRUE(f.shown(kDigit));
    EXPECT_EQ(f.text(kDigit), "1");
    f.run().StopEnd();
    EXPECT_FALSE(f.shown(kDigit));
    // Goes well past the 3 s mark, at which a countdown that was only hidden would have ended the
    // run.
    f.seconds(1.0);
    EXPECT_FALSE(f.run()._IsComplete);
    EXPECT_FALSE(f.shown("Canvas/EndGame"));

    f.run()._End();
    // Just after the first step. A countdown that had resumed where it stopped would not be back
    // at "3".
    f.seconds(0.8);
    EXPECT_TRUE(f.shown(kDigit));
    EXPECT_EQ(f.text(kDigit), "3");
}

TEST(RunCountdown, ThreeSecondsAtRestEndTheRunAndStopEndThenChangesNothing) {
    RunFixture f;
    f.open(1);
    f.run()._End();
    f.seconds(3.05);
    EXPECT_TRUE(f.run()._IsComplete);
    EXPECT_TRUE(f.shown("Canvas/EndGame"));
    EXPECT_FALSE(f.shown("Canvas/Hud/Launch"));
    EXPECT_FALSE(f.shown("RunRoot"));  // stickman and map stop
    // The end is final: neither a body that moves again nor another rest may reopen the run or
    // take the end screen away.
    f.run().StopEnd();
    f.run()._End();
    EXPECT_TRUE(f.run()._IsComplete);
    EXPECT_TRUE(f.shown("Canvas/EndGame"));
}

TEST(RunCountdown, SlowMotionStretchesTheCountdown) {
    RunFixture f;
    f.open(1);
    f.world.time().set_time_scale(0.2f);
    f.run()._End();
    f.seconds(3.05);  // 0.61 s of game time
    // 0.61 s does not even reach the first digit at 0.75 s, so the countdown must run on game time
    // and not on real time.
    EXPECT_FALSE(f.run()._IsComplete);
}

TEST(RunSetUp, AMapWithoutSlotsHidesThePropButtonAndEveryMapResetsItsProps) {
    RunFixture f;
    f.open(1);
    EXPECT_FALSE(f.run()._PropHolder.empty()) << "the shipped maps have prop slots";
    const std::size_t props = f.run().MapCurrent->_AllProp.size();
    // One prop stands for each prefab of the map. The reset below must arrive at the same count,
    // neither leaving old props in the list nor adding a second set.
    EXPECT_EQ(props, f.run().MapCurrent->_PropPrefabs.size());
    f.run().ResetGame(false);
    f.frames(1);
    EXPECT_EQ(f.run().MapCurrent->_AllProp.size(), props);
}

TEST(RunSetUp, PoseArrowsWrapAroundThePoseList) {
    RunFixture f;
    f.open(1);  // on foot: four poses
    StickMan* stickman = f.run()._StickManCurrent.get();
    ASSERT_TRUE(stickman);
    // One step back from pose 0 lands on the last of the four, 3, and one step forward from there
    // returns to 0.
    f.run()._PrePos();
    EXPECT_EQ(f.run().numPose, 3);
    f.run()._NextPos();
    EXPECT_EQ(f.run().numPose, 0);
    for (int i = 0; i < 3; ++i) f.run()._NextPos();
    EXPECT_EQ(f.run().numPose, 3);
    f.run()._NextPos();
    EXPECT_EQ(f.run().numPose, 0);
}

TEST(RunSetUp, AnUnknownSavedStickmanFallsBackToTheFirst) {
    RunFixture f;
    // No shipped stickman has this ID. StartGame reads the saved value, so it has to be written
    // first.
    f.saved().StickManCurrent = 77.0f;
    f.run().StartGame();
    f.frames(1);
    ASSERT_TRUE(f.run()._StickManCurrent);
    EXPECT_EQ(f.run()._StickManCurrent->ID, f.run()._StickManPrefabs.front().ID);
}

}  // namespace
}  // namespace game
