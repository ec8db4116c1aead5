// The retention counters: days the game is opened on, told by the real clock over faked days,
// and the play, win and launch milestones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/clock/local_clock.hpp"
#include "game/clock/my_time.hpp"
#include "game/services/even_ads.hpp"
#include "services_fixture.hpp"
#include "tests/game/clock/clock_fixture.hpp"

namespace game {
namespace {

const TimeAnswer kTimeAnswer{"Wed, 04 Mar 2026 12:00:00 GMT", {}};

// One launch on the shared save: the facade open for analytics, the counters, and the clock at
// `local`, whose start-up check completes on the second frame.
struct CountersLaunch {
    testing::AnalyticsLog analytics;
    SetLocalClock local_clock;
    testing::HandTimeSource source;
    engine::World world;
    EvenADS* counters = nullptr;

    explicit CountersLaunch(DateTime local) : local_clock(local, std::chrono::minutes{0}) {
        world.install_instance<LocalClock>(local_clock);
        world.install_instance<TimeSource>(source);
        world.install_instance<AnalyticsService>(analytics);
        world.create("BridgeController").add_component<BridgeController>().ischeckFirebase = true;
        counters = &world.create("Services").add_component<EvenADS>();
    }
    void start_clock() {
        world.create("MyTime").add_component<MyTime>();
        world.tick(1.0 / 60);
        source.answer(kTimeAnswer);
        world.tick(1.0 / 60);
    }
};

struct Counters : ::testing::Test {
    engine::MemoryPreferenceStore store;
    Counters() { engine::install_preferences(&store); }
    ~Counters() override { engine::install_preferences(nullptr); }
};

// Launches over faked days. The clock tells the counters of a new day only when it has seen a
// day before (not at the first launch ever); that first told day only marks "OpenAppD1" = -1,
// the next reports it once, and "Day" counts from there.
TEST_F(Counters, DaysTheGameIsOpenedOn) {
    struct Step {
        DateTime local;
        int open_app_d1;  // saved after the launch; 0: absent
        int day;
        std::vector<std::string> sent;
    };
    const std::vector<Step> steps = {
        {make_date_time(2026, 3, 4, 9, 0, 0), 0, 0, {}},             // the first launch ever
        {make_date_time(2026, 3, 4, 21, 0, 0), 0, 0, {}},            // the same day again
        {make_date_time(2026, 3, 5, 8, 0, 0), -1, 0, {}},            // the first new day told
        {make_date_time(2026, 3, 5, 23, 0, 0), -1, 0, {}},
        {make_date_time(2026, 3, 7, 10, 0, 0), 1, 1, {"OpenAppD1"}},  // two days later
        {make_date_time(2026, 3, 8, 0, 1, 0), 1, 2, {}},
        {make_date_time(2026, 3, 8, 15, 0, 0), 1, 2, {}},
        {make_date_time(2027, 1, 1, 0, 0, 0), 1, 3, {}},              // a new year
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("launch " + std::to_string(i));
        CountersLaunch launch(steps[i].local);
        launch.start_clock();
        EXPECT_EQ(store.has_key("OpenAppD1") ? store.get_int("OpenAppD1") : 0, steps[i].open_app_d1);
        EXPECT_EQ(store.get_int("Day", 0), steps[i].day);
        EXPECT_EQ(launch.analytics.names(), steps[i].sent);
    }
}

// Told without the new-day flag (the hook called outside the start-up check), nothing counts.
TEST_F(Counters, ADayCountsOnlyWithTheClocksNewDayFlag) {
    store.set_int("OpenAppD1", -1);
    CountersLaunch launch(make_date_time(2026, 3, 4, 9, 0, 0));
    launch.counters->Even_OpenApp();  // no clock yet
    EXPECT_EQ(store.get_int("OpenAppD1"), -1);
    MyTime& clock = launch.world.create("MyTime").add_component<MyTime>();
    ASSERT_FALSE(clock.isFirstLoginNewDay);
    launch.counters->Even_OpenApp();
    EXPECT_EQ(store.get_int("OpenAppD1"), -1);
    EXPECT_EQ(store.get_int("Day", 0), 0);
    EXPECT_TRUE(launch.analytics.events.empty());
}

TEST_F(Counters, RunsOfThisLaunchReachTheirMilestones) {
    CountersLaunch launch(make_date_time(2026, 3, 4, 9, 0, 0));
    for (int i = 0; i < 12; ++i) launch.counters->Even_PlayGame(1, 5, 10);
    EXPECT_EQ(launch.counters->num_PlayGame, 12);
    EXPECT_EQ(launch.analytics.names(), (std::vector<std::string>{"session_play_1", "session_play_5", "session_play_10"}));
    CountersLaunch next(make_date_time(2026, 3, 4, 10, 0, 0));
    next.counters->Even_PlayGame(1, 5, 10);
    EXPECT_EQ(next.analytics.names(), std::vector<std::string>{"session_play_1"}) << "counted per launch";
}

TEST_F(Counters, FinishedRunsCountAcrossLaunchesWithinTheirDays) {
    struct Case {
        int day;        // saved "Day" before the run
        int count_win;  // saved "countWin" before the run
        std::vector<std::string> sent;
    };
    const DayCount three_in_one{1, 3}, ten_in_three{3, 10};
    for (const Case& c : {Case{0, 2, {"session_playwin_3_in_d0"}}, Case{1, 2, {"session_playwin_3_in_d1"}},
                          Case{2, 2, {}}, Case{3, 9, {"session_playwin_10_in_d3"}}, Case{4, 9, {}}, Case{0, 3, {}},
                          Case{0, 0, {}}}) {
        SCOPED_TRACE("day " + std::to_string(c.day) + ", wins " + std::to_string(c.count_win));
        store.set_int("Day", c.day);
        store.set_int("countWin", c.count_win);
        CountersLaunch launch(make_date_time(2026, 3, 4, 9, 0, 0));
        launch.counters->Even_PlayGameWin(three_in_one, ten_in_three);
        EXPECT_EQ(store.get_int("countWin"), c.count_win + 1);
        EXPECT_EQ(launch.counters->num_playWin, c.count_win + 1);
        EXPECT_EQ(launch.analytics.names(), c.sent);
    }
}

TEST_F(Counters, LaunchesCountOncePerLaunch) {
    struct Case {
        int day;
        int launches;  // saved "session_start" before
        std::vector<std::string> sent;
    };
    const DayCount two_in_one{1, 2}, five_in_two{2, 5};
    for (const Case& c : {Case{0, 1, {"session_start_2", "session_start_2_in_d0"}}, Case{2, 1, {"session_start_2"}},
                          Case{2, 4, {"session_start_5", "session_start_5_in_d2"}}, Case{3, 4, {"session_start_5"}},
                          Case{0, 2, {}}}) {
        SCOPED_TRACE("day " + std::to_string(c.day) + ", launches " + std::to_string(c.launches));
        store.set_int("Day", c.day);
        store.set_int("session_start", c.launches);
        CountersLaunch launch(make_date_time(2026, 3, 4, 9, 0, 0));
        launch.counters->Even_SessionStart(two_in_one, five_in_two);
        launch.counters->Even_SessionStart(two_in_one, five_in_two);  // the same launch again: nothing
        EXPECT_EQ(store.get_int("session_start"), c.launches + 1);
        EXPECT_EQ(launch.analytics.names(), c.sent);
    }
}

// With the facade's analytics still closed the counters count, and their events are dropped.
TEST_F(Counters, MilestonesGoThroughTheFacade) {
    CountersLaunch launch(make_date_time(2026, 3, 4, 9, 0, 0));
    launch.world.instance<BridgeController>()->ischeckFirebase = false;
    launch.counters->Even_PlayGame(1, 2, 3);
    EXPECT_EQ(launch.counters->num_PlayGame, 1);
    EXPECT_TRUE(launch.analytics.events.empty());
}

TEST_F(Counters, ASecondCounterRemovesItsObjectAndTheFirstStaysTheHook) {
    CountersLaunch launch(make_date_time(2026, 3, 4, 9, 0, 0));
    launch.world.create("Copy").add_component<EvenADS>();
    launch.world.tick(1.0 / 60);
    EXPECT_EQ(launch.world.find("Copy"), nullptr);
    EXPECT_EQ(launch.world.instance<EvenADS>(), launch.counters);
    EXPECT_EQ(launch.world.instance<OpenAppHook>(), static_cast<OpenAppHook*>(launch.counters));
}

}  // namespace
}  // namespace game
