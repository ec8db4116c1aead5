// The end of a run's mission fill, the start panel, and the reward's buttons.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "game/missions/mission_set.hpp"
#include "tests/game/missions/mission_world.hpp"

namespace game {
namespace {

using testing::kCard;
using testing::kStart;
using testing::MissionWorld;

struct BarCase {
    float progress, target;
    float end, start;  // the bars once filled
};

class Bars : public ::testing::TestWithParam<BarCase> {};

// Each bar fills over a second from empty to the mission's share of it, never past full; the
// count shows the real figures.
TEST_P(Bars, FillToTheMissionsShareAndNoFurther) {
    const BarCase& c = GetParam();
    MissionWorld w({"Score", c.progress, c.target, false});
    const std::string count = std::to_string(static_cast<int>(c.progress)) + "/" + std::to_string(static_cast<int>(c.target));
    w.missions().SetEndMission();
    w.missions().StartFillRun();
    w.seconds(0.5);
    EXPECT_LE(w.missions().end_bar(), c.end);
    if (c.end > 0) {
        EXPECT_GT(w.missions().end_bar(), 0);
    }
    w.seconds(1);
    EXPECT_FLOAT_EQ(w.missions().end_bar(), c.end);
    EXPECT_FLOAT_EQ(w.missions().start_bar(), c.start);
    EXPECT_EQ(w.text(std::string(kCard) + "Bar/Count"), count);
    EXPECT_EQ(w.text(std::string(kStart) + "Bar/Count"), count);
}

INSTANTIATE_TEST_SUITE_P(Progress, Bars,
                         ::testing::Values(BarCase{45, 30, 330, 506}, BarCase{15, 30, 165, 253}, BarCase{0, 30, 0, 0},
                                           BarCase{30, 30, 330, 506}));

// The start panel pops up, holds a second once full, and goes.
TEST(MissionStartPanel, PopsUpAndGoes) {
    MissionWorld w({"Score", 15, 30, false});
    engine::GameObject* panel = w.scene->object("Canvas/Hud/MissionStart");
    ASSERT_NE(panel, nullptr);
    w.seconds(3);
    EXPECT_FLOAT_EQ(panel->transform().local_scale().x, 0);
    w.missions().StartFillRun();
    w.seconds(1.2);
    EXPECT_FLOAT_EQ(panel->transform().local_scale().x, 1);
    w.seconds(1.5);
    EXPECT_FLOAT_EQ(panel->transform().local_scale().x, 0);
}

// Placing props takes the top of the screen for its hint: the start panel makes way at once.
TEST(MissionStartPanel, MakesWayForPropPlacement) {
    MissionWorld w({"Score", 15, 30, false});
    engine::GameObject* panel = w.scene->object("Canvas/Hud/MissionStart");
    ASSERT_NE(panel, nullptr);
    w.missions().StartFillRun();
    w.seconds(1.2);
    ASSERT_FLOAT_EQ(panel->transform().local_scale().x, 1);
    w.run().ClickPropBt();
    w.seconds(0.5);
    EXPECT_FLOAT_EQ(panel->transform().local_scale().x, 0);
    w.seconds(2);
    EXPECT_FLOAT_EQ(panel->transform().local_scale().x, 0) << "and it does not come back on its own";
}

// Reaching the target offers the reward; collecting pays it, raises the next by 10, clears the
// progress and draws a new mission a second later; the video then doubles what was collected.
TEST(MissionReward, GrowsByTenAndAVideoDoublesTheLastOne) {
    MissionWorld w({"Score", 100, 100, false});
    for (int reward : {10, 20, 30}) {
        SCOPED_TRACE(reward);
        w.missions().SetEndMission();
        w.seconds(3);
        ASSERT_TRUE(w.on(std::string(kCard) + "BtnReceive"));
        EXPECT_EQ(w.text(std::string(kCard) + "RewardCoin"), std::to_string(reward));
        const float coins = w.saved().Coin;
        w.missions().Receive();
        EXPECT_FLOAT_EQ(w.saved().Coin, coins + static_cast<float>(reward));
        EXPECT_EQ(static_cast<int>(w.saved().CoinGetAfterCompleteMission), reward + 10);
        EXPECT_FLOAT_EQ(w.saved().MissionSaveCurrentCount, 0);
        EXPECT_FALSE(w.on(std::string(kCard) + "BtnReceive"));
        EXPECT_TRUE(w.on(std::string(kCard) + "BtnX2Coin"));
        EXPECT_EQ(w.text(std::string(kCard) + "BtnX2Coin/Caption"), "+ " + std::to_string(reward));
        w.saved().MissionSaveName = "";  // the new mission writes its own name
        w.seconds(1.1);
        EXPECT_FALSE(static_cast<std::string>(w.saved().MissionSaveName).empty()) << "no new mission after a second";
        // Reach the new mission at once for the next round.
        w.saved().MissionSaveCurrentCount = static_cast<float>(w.saved().MissionSaveEndCount);
    }
    const float coins = w.saved().Coin;
    w.scene->rewards->grant_videos = false;
    w.missions().ClickX2Coin();
    EXPECT_FLOAT_EQ(w.saved().Coin, coins) << "a video not watched pays nothing";
    EXPECT_TRUE(w.on(std::string(kCard) + "BtnX2Coin"));
    w.scene->rewards->grant_videos = true;
    w.missions().ClickX2Coin();
    EXPECT_FLOAT_EQ(w.saved().Coin, coins + 30);
    EXPECT_FALSE(w.on(std::string(kCard) + "BtnX2Coin"));
    EXPECT_EQ(static_cast<int>(w.saved().CoinGetAfterCompleteMission), 40) << "only collecting raises the reward";
}

// A new mission by video starts from nothing; without the video the mission stays.
TEST(MissionReward, ANewMissionByVideoStartsAtNothing) {
    MissionWorld w({"Score", 40000, 50000, false});
    w.scene->rewards->grant_videos = false;
    w.missions().BreakMisson();
    EXPECT_FLOAT_EQ(w.saved().MissionSaveCurrentCount, 40000);
    EXPECT_FLOAT_EQ(w.saved().MissionSaveEndCount, 50000);
    w.scene->rewards->grant_videos = true;
    w.missions().BreakMisson();
    EXPECT_FLOAT_EQ(w.saved().MissionSaveCurrentCount, 0);
    EXPECT_EQ(w.text(std::string(kCard) + "Bar/Count"), "0/" + std::to_string(static_cast<int>(w.saved().MissionSaveEndCount)));
    EXPECT_EQ(w.missions().end_bar(), 0);
}

}  // namespace
}  // namespace game
