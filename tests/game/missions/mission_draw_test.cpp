// Drawing a new mission: which of the 21 missions can come up, and the targets each is drawn with.
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "game/missions/mission_set.hpp"
#include "tests/game/missions/mission_world.hpp"

namespace game {
namespace {

using testing::MissionWorld;

constexpr int kDraws = 600;

// A mission as saved: goal name, one-time, body-part group.
using Row = std::tuple<std::string, bool, std::string>;

struct Drawn {
    Row row;
    float target;
};

std::vector<Drawn> draw_many(MissionWorld& w) {
    std::vector<Drawn> drawn;
    for (int i = 0; i < kDraws; ++i) {
        w.missions().CreateNewMission();
        const Func& saved = w.saved();
        drawn.push_back({{saved.MissionSaveName, static_cast<int>(saved.OneTimeMission) == 1, saved.PartBreakBoneMission},
                         static_cast<float>(saved.MissionSaveEndCount)});
    }
    return drawn;
}

struct VehicleCase {
    std::vector<int> unlocked;
    std::size_t rows;  // distinct missions that come up
    bool vehicle_goals;
};

class VehicleRule : public ::testing::TestWithParam<VehicleCase> {};

// The vehicle's own goals (its broken parts, its speed) need a second vehicle to choose from.
TEST_P(VehicleRule, DecidesWhetherTheVehicleGoalsComeUp) {
    MissionWorld w;
    w.saved().VehicleUnLock = GetParam().unlocked;
    std::set<Row> rows;
    bool vehicle_goal = false;
    for (const Drawn& d : draw_many(w)) {
        rows.insert(d.row);
        const std::string& goal = std::get<0>(d.row);
        vehicle_goal = vehicle_goal || goal == "VehicleParts" || goal == "Velocity";
    }
    EXPECT_EQ(rows.size(), GetParam().rows);
    EXPECT_EQ(vehicle_goal, GetParam().vehicle_goals);
}

INSTANTIATE_TEST_SUITE_P(Unlocked, VehicleRule,
                         ::testing::Values(VehicleCase{{}, 18, false}, VehicleCase{{0}, 18, false},
                                           VehicleCase{{0, 3}, 21, true}));

// Each mission's target comes from its own range: n × step + offset, n from low to high.
TEST(MissionDraw, EveryTargetComesFromItsMissionsRange) {
    struct Range {
        int step, offset, low, high;
    };
    const std::map<Row, Range> ranges = {
        {{"Score", true, ""}, {2000, 0, 1, 10}},
        {{"Score", false, ""}, {10000, 0, 1, 10}},
        {{"ScoreWithoutVehicle", true, ""}, {2000, 0, 1, 10}},
        {{"ScoreWithoutVehicle", false, ""}, {10000, 0, 1, 10}},
        {{"Air", true, ""}, {1, 0, 2, 6}},
        {{"Air", false, ""}, {5, 0, 1, 5}},
        {{"Flips", true, ""}, {1, 0, 1, 5}},
        {{"Flips", false, ""}, {3, 0, 1, 10}},
        {{"VehicleParts", true, ""}, {1, 0, 1, 4}},
        {{"VehicleParts", false, ""}, {10, 0, 1, 9}},
        {{"Velocity", true, ""}, {10, 10, 1, 10}},
        {{"Bones", true, ""}, {4, -3, 1, 9}},
        {{"Bones", false, ""}, {20, 0, 1, 10}},
        {{"Bones", true, "Leg"}, {2, 0, 1, 5}},
        {{"Bones", false, "Leg"}, {20, 0, 1, 5}},
        {{"Bones", true, "Arm"}, {2, 0, 1, 5}},
        {{"Bones", false, "Arm"}, {20, 0, 1, 5}},
        {{"Bones", true, "Spine"}, {2, 0, 1, 1}},  // always 2
        {{"Bones", false, "Spine"}, {20, 0, 1, 5}},
        {{"Bones", true, "Head"}, {2, 0, 1, 5}},
        {{"Bones", false, "Head"}, {20, 0, 1, 5}},
    };
    MissionWorld w;
    w.saved().VehicleUnLock = std::vector<int>{0, 3};
    std::map<Row, std::set<float>> seen;
    for (const Drawn& d : draw_many(w)) {
        const auto range = ranges.find(d.row);
        ASSERT_NE(range, ranges.end()) << std::get<0>(d.row) << " " << std::get<1>(d.row) << " " << std::get<2>(d.row);
        const Range& r = range->second;
        const float n = (d.target - static_cast<float>(r.offset)) / static_cast<float>(r.step);
        EXPECT_TRUE(n == static_cast<float>(static_cast<int>(n)) && n >= r.low && n <= r.high)
            << std::get<0>(d.row) << " " << std::get<2>(d.row) << " drawn with " << d.target;
        seen[d.row].insert(d.target);
    }
    // A drawn mission is the controller's goal too, and more than one target comes up where the
    // range has more than one.
    EXPECT_TRUE(w.missions()._MissionType == goal_named(static_cast<std::string>(w.saved().MissionSaveName)));
    const Row one_time_spine{"Bones", true, "Spine"};
    const Row repeat_score{"Score", false, ""};
    EXPECT_EQ(seen[one_time_spine], std::set<float>{2});
    EXPECT_GT(seen[repeat_score].size(), 3u);
}

// Drawing replaces the goal, not the progress: whoever replaces a mission clears it first.
TEST(MissionDraw, LeavesTheProgressAndTheRewardAlone) {
    MissionWorld w({"Score", 7, 50000, false, "", 40});
    w.missions().CreateNewMission();
    EXPECT_FLOAT_EQ(w.saved().MissionSaveCurrentCount, 7);
    EXPECT_EQ(static_cast<int>(w.saved().CoinGetAfterCompleteMission), 40);
    EXPECT_EQ(w.missions().end_bar(), 0);
}

}  // namespace
}  // namespace game
