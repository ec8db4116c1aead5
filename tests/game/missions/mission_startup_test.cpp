// A saved mission coming back at start-up: its goal, its texts, its end bar; the language switch;
// and the body's and the vehicle's hooks asking the controller for the goal.
#include <string>

#include <gtest/gtest.h>

#include "game/i18n/game_language.hpp"
#include "game/menu/language_ctl.hpp"
#include "game/missions/mission_set.hpp"
#include "game/seams/run_hooks.hpp"
#include "tests/game/missions/mission_world.hpp"

namespace game {
namespace {

using testing::kCard;
using testing::kStart;
using testing::MissionWorld;
using testing::SavedMission;

struct StartUpCase {
    const char* what;
    SavedMission saved;
    GoalType goal;
    float target;  // as saved after start-up
    const char* goal_text;
    const char* count;
    float end_bar;
};

class StartUp : public ::testing::TestWithParam<StartUpCase> {};

TEST_P(StartUp, ShowsTheSavedMission) {
    const StartUpCase& c = GetParam();
    MissionWorld w(c.saved);
    EXPECT_TRUE(w.missions()._MissionType == c.goal);
    EXPECT_FLOAT_EQ(w.saved().MissionSaveEndCount, c.target);
    EXPECT_EQ(w.text(std::string(kCard) + "Goal"), c.goal_text);
    EXPECT_EQ(w.text(std::string(kStart) + "Goal"), c.goal_text);
    EXPECT_EQ(w.text(std::string(kCard) + "Bar/Count"), c.count);
    EXPECT_FLOAT_EQ(w.missions().end_bar(), c.end_bar);
}

INSTANTIATE_TEST_SUITE_P(
    Saved, StartUp,
    ::testing::Values(
        // One-time vehicle-part missions ask no more than 4 parts; repeat ones keep their target.
        StartUpCase{"one-time parts 7", {"VehicleParts", 3, 7, true}, GoalType::VehicleParts, 4,
                    "Break 4 vehicle parts in one run", "3/4", 0},
        StartUpCase{"repeat parts 70", {"VehicleParts", 33, 70, false}, GoalType::VehicleParts, 70,
                    "Break 70 vehicle parts", "33/70", 33.0f / 70 * 330},
        StartUpCase{"one-time speed 30", {"Velocity", 0, 30, true}, GoalType::Velocity, 30, "Reach 30 m/s in one run",
                    "0/30", 0},
        // Past the target the bar is full, never more; the count shows the real numbers.
        StartUpCase{"repeat past target", {"Score", 45, 30, false}, GoalType::Score, 30, "Get 30 points", "45/30", 330},
        // One-time progress shows only at the end of a run.
        StartUpCase{"one-time past target", {"Score", 45, 30, true}, GoalType::Score, 30, "Get 30 points in one run",
                    "45/30", 0},
        // Any bone: the empty group leaves two spaces.
        StartUpCase{"any bone", {"Bones", 4, 20, false, ""}, GoalType::Bones, 20, "Break 20  bones", "4/20",
                    4.0f / 20 * 330},
        StartUpCase{"spine bones", {"Bones", 1, 2, true, "Spine"}, GoalType::Bones, 2, "Break 2 spine bones in one run",
                    "1/2", 0},
        // A count takes its word's form; a fractional progress shows whole at start-up.
        StartUpCase{"one flip", {"Flips", 0.5f, 1, true}, GoalType::Flips, 1, "Do 1 flip in one run", "0/1", 0},
        StartUpCase{"flips", {"Flips", 1.5f, 3, false}, GoalType::Flips, 3, "Do 3 flips", "1/3", 1.5f / 3 * 330},
        // A name that is no goal leaves the goal at Score, and the saved counts show as they are.
        StartUpCase{"unknown goal", {"Nonsense", 5, 30, false}, GoalType::Score, 30, "Get 30 points", "5/30",
                    5.0f / 30 * 330}),
    [](const ::testing::TestParamInfo<StartUpCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(MissionStartUp, AFirstStartDrawsAMission) {
    MissionWorld w(SavedMission{});
    const std::string name = w.saved().MissionSaveName;
    ASSERT_TRUE(goal_named(name).has_value()) << name;
    EXPECT_TRUE(w.missions()._MissionType == *goal_named(name));
    EXPECT_GT(static_cast<float>(w.saved().MissionSaveEndCount), 0);
    EXPECT_FALSE(w.text(std::string(kCard) + "Goal").empty());
    EXPECT_EQ(w.text(std::string(kCard) + "RewardCoin"), "10");
}

// The settings' language button rewrites the goal text at once, in the new words.
TEST(MissionStartUp, SwitchingLanguageRewritesTheGoal) {
    MissionWorld w({"Bones", 0, 4, true, "Leg"});
    ASSERT_EQ(w.text(std::string(kCard) + "Goal"), "Break 4 leg bones in one run");
    LanguageCTL* language = nullptr;
    for (std::size_t i = 0; i < w.scene->world.root_count() && !language; ++i)
        for (LanguageCTL* found : w.scene->world.root(i).get_components_in_children<LanguageCTL>(true)) language = found;
    ASSERT_NE(language, nullptr);
    language->ChangeLanguage();
    const std::string now = w.saved().Language;
    ASSERT_NE(now, "English");
    const std::string text = w.text(std::string(kCard) + "Goal");
    EXPECT_EQ(text.find("leg"), std::string::npos) << text;
    EXPECT_NE(text.find(GameLanguage::getText("atonce")), std::string::npos) << now << ": " << text;
    EXPECT_NE(text.find(GameLanguage::getText("Leg")), std::string::npos) << now << ": " << text;
    EXPECT_EQ(w.text(std::string(kStart) + "Goal"), text);
    GameLanguage::unload();
}

// The body's and the vehicle's hooks ask the controller, not the saved name.
TEST(MissionStartUp, TheRunHooksAskTheControllersGoal) {
    MissionWorld w({"Bones", 0, 4, true, "Leg"});
    const engine::World& world = w.scene->world;
    EXPECT_TRUE(run_hooks::bones_mission_counts(world, "Leg"));
    EXPECT_FALSE(run_hooks::bones_mission_counts(world, "Arm"));
    EXPECT_FALSE(run_hooks::velocity_mission_active(world));
    w.missions()._MissionType = GoalType::Velocity;
    EXPECT_TRUE(run_hooks::velocity_mission_active(world));
    EXPECT_FALSE(run_hooks::bones_mission_counts(world, "Leg"));
}

}  // namespace
}  // namespace game
