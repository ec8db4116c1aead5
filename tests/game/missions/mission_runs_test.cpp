// Missions filled by runs: the end of a run adds its share and fills the mission bar; a repeat
// mission gathers over runs and is collected from the end panel, a one-time mission is reached
// within one run or starts again from nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ui_driver.hpp"
#include "game/missions/mission_set.hpp"
#include "game/run/game_play_ctl.hpp"
#include "tests/game/missions/mission_world.hpp"

namespace game {
namespace {

using testing::kCard;
using testing::MissionWorld;

// Puts points in the ledger, rests the body and lets the countdown, the tally and the mission
// fill run out.
void finish_with(MissionWorld& w, int points) {
    w.run().AddScore(points, ScoreEnum::Regular);
    w.run()._End();
    w.seconds(3.05);
    ASSERT_TRUE(w.run()._IsComplete);
    w.seconds(4);
}

struct OneTimeCase {
    int points;
    bool reached;
    float progress_after;
};

class OneTimeScore : public ::testing::TestWithParam<OneTimeCase> {};

// A one-time mission of 6000 points: a run short of it leaves nothing after the fill; a run past
// it offers the reward and keeps its progress until collected.
TEST_P(OneTimeScore, IsReachedInOneRunOrStartsAgain) {
    const OneTimeCase& c = GetParam();
    MissionWorld w({"Score", 0, 6000, true});
    finish_with(w, c.points);
    EXPECT_EQ(w.shown(std::string(kCard) + "BtnReceive"), c.reached);
    EXPECT_FLOAT_EQ(w.saved().MissionSaveCurrentCount, c.progress_after);
    EXPECT_EQ(w.text(std::string(kCard) + "Bar/Count"), std::to_string(c.points) + "/6000");
}

INSTANTIATE_TEST_SUITE_P(Points, OneTimeScore,
                         ::testing::Values(OneTimeCase{5000, false, 0}, OneTimeCase{7000, true, 7000},
                                           OneTimeCase{6000, true, 6000}));

// Scores of three real runs on map 1, each launched from the start button, with replays between.
std::vector<int> three_runs(MissionWorld& w, std::vector<float>* progress = nullptr,
                            std::vector<bool>* offered = nullptr) {
    std::vector<int> scores;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) w.replay();
        w.play_run();
        if (::testing::Test::HasFatalFailure()) return scores;
        scores.push_back(w.run().Score);
        if (progress) progress->push_back(w.saved().MissionSaveCurrentCount);
        if (offered) offered->push_back(w.shown(std::string(kCard) + "BtnReceive"));
    }
    return scores;
}

// A repeat mission gathers the points of every run; reached on the third, it is collected from
// the end panel's button and the coins are in the save.
TEST(MissionRuns, ARepeatMissionFillsOverThreeRunsAndIsCollected) {
    std::vector<int> scores;
    {
        MissionWorld probe({"Score", 0, 10000000, false});
        std::vector<float> progress;
        scores = three_runs(probe, &progress);
        ASSERT_EQ(scores.size(), 3u);
        EXPECT_FLOAT_EQ(progress[0], static_cast<float>(scores[0]));
        EXPECT_FLOAT_EQ(progress[1], static_cast<float>(scores[0] + scores[1]));
        EXPECT_FLOAT_EQ(progress[2], static_cast<float>(scores[0] + scores[1] + scores[2]));
    }
    ASSERT_GT(scores[2], 0);
    const float target = static_cast<float>(scores[0] + scores[1] + 1);  // reached only by the third run
    MissionWorld w({"Score", 0, target, false, "", 20});
    std::vector<float> progress;
    std::vector<bool> offered;
    three_runs(w, &progress, &offered);
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered, (std::vector<bool>{false, false, true}));
    EXPECT_LT(progress[1], target);
    EXPECT_GE(progress[2], target);
    EXPECT_FLOAT_EQ(w.missions().end_bar(), MissionSet::kEndBarLength);

    const float coins = w.saved().Coin;
    w.scene->driver().tap(std::string(kCard) + "BtnReceive");
    EXPECT_FLOAT_EQ(w.saved().Coin, coins + 20);
    EXPECT_FLOAT_EQ(w.store.get_float("Coin"), coins + 20);
    EXPECT_EQ(w.store.get_int("CoinGetAfterCompleteMission"), 30);
    EXPECT_FLOAT_EQ(w.store.get_float("MissionSaveCurrentCount"), 0);
    EXPECT_TRUE(w.shown(std::string(kCard) + "BtnX2Coin"));
}

struct OneRunCase {
    float target;
    bool reached;
};

class OneTimeRealRun : public ::testing::TestWithParam<OneRunCase> {};

// A one-time mission against one real run: within reach it is offered, out of reach it is
// cleared after the fill.
TEST_P(OneTimeRealRun, IsReachedOrCleared) {
    MissionWorld w({"Score", 0, GetParam().target, true});
    w.play_run();
    ASSERT_GT(w.run().Score, 100);
    EXPECT_EQ(w.shown(std::string(kCard) + "BtnReceive"), GetParam().reached);
    EXPECT_FLOAT_EQ(w.saved().MissionSaveCurrentCount, GetParam().reached ? static_cast<float>(w.run().Score) : 0.0f);
    EXPECT_EQ(w.missions().end_bar() == MissionSet::kEndBarLength, GetParam().reached);
}

INSTANTIATE_TEST_SUITE_P(Targets, OneTimeRealRun, ::testing::Values(OneRunCase{100, true}, OneRunCase{10000000, false}));

}  // namespace
}  // namespace game
