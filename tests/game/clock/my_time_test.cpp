/*
 * Checks how MyTime judges a launch: whether the day or week is new, how the device's zone
 * compares with the first one saved, and when the online time question is repeated. A test seeds
 * the fixture's store with saved strings, creates the clock, ticks the world so that the question
 * goes out, answers it by hand and ticks again so that the answer is taken in. Flags, store keys
 * and log lines then show the outcome. The seeding must come before the clock is created, and an
 * answer only after a question has been asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock_fixture.hpp"
#include "game/clock/open_app_hook.hpp"
#include "tests/support/log_capture.hpp"

namespace game {
namespace {

using namespace std::chrono;
using testing::ClockFixture;
using testing::HandTimeSource;

// Shared by launches on quite different local dates: the day and week expectations follow the
// device clock given to Launch, not this date. Only ZoneCorrection compares the online time that
// comes from it.
const TimeAnswer kGoodAnswer{"Wed, 04 Mar 2026 12:00:00 GMT", {}};

// One launch: the clock starts, the source answers well, the check completes.
struct Launch : ClockFixture {
    HandTimeSource source;
    MyTime* time = nullptr;

    // The clock is not created here, so a test can still fill the store or install a hook before
    // run() starts the check.
    explicit Launch(DateTime local, minutes offset = minutes{0}) : ClockFixture(local, offset) {
        source.world = &world;
        world.install_instance<TimeSource>(source);
    }
    MyTime& run(TimeAnswer answer = kGoodAnswer) {
        time = &create_clock();
        // The first tick lets the clock put its question, which source.answer() then settles; the
        // second lets the clock read the answer. The flags mean nothing before that second tick.
        ticks(1);
        source.answer(std::move(answer));
        ticks(1);
        return *time;
    }
};

struct CountingHook : OpenAppHook {
    const MyTime* time = nullptr;
    std::vector<bool> flag_when_told;
    // Records the flag as it stands at the moment of the call, so the vector shows both how often
    // the hook was told and whether the flag was up by then. Without a clock it records false.
    void Even_OpenApp() override { flag_when_told.push_back(time && time->isFirstLoginNewDay); }
};

TEST(MyTime, TheFirstLaunchEverWritesEveryKeyAndRaisesBothFlags) {
    Launch launch(make_date_time(2026, 3, 4, 15, 20, 5), minutes{420});
    MyTime& time = launch.run();
    EXPECT_TRUE(time.isCheckedTimeOnline);
    EXPECT_TRUE(time.isFirstLoginNewDay);
    EXPECT_TRUE(time.isFirstLoginNewWeek);
    // The offset of 420 minutes is written as hours and minutes: 420 / 60 = 7, so +07:00.
    EXPECT_EQ(launch.store.get_string("timeZone"), "+07:00");
    EXPECT_EQ(launch.store.get_string("FirstLoginDay"), "04/03/2026 15:20:05");
    // The first week reference is midnight of the launch day, while the day key keeps the full
    // launch time. A midnight reference makes the next week begin at Monday 00:00.
    EXPECT_EQ(launch.store.get_string("FirstLoginWeek"), "04/03/2026 00:00:00");
}

TEST(MyTime, NewDayAtStartUp) {
    struct Case {
        const char* saved;
        DateTime now;
        bool new_day;
    } cases[] = {
        {"04/03/2026 08:00:00", make_date_time(2026, 3, 4, 23, 59, 59), false},  // the same day again
        {"04/03/2026 23:59:00", make_date_time(2026, 3, 5, 0, 0, 30), true},     // just after midnight
        {"31/12/2026 23:59:00", make_date_time(2027, 1, 1, 0, 1, 0), true},      // into a new year
        {"30/04/2026 10:00:00", make_date_time(2026, 5, 1, 9, 0, 0), true},      // into a new month
        {"04/03/2026 10:00:00", make_date_time(2026, 4, 4, 10, 0, 0), true},     // same day of the next month
        {"04/03/2026 10:00:00", make_date_time(2026, 3, 3, 10, 0, 0), false},    // the device clock set back
    };
    for (const Case& c : cases) {
        Launch launch(c.now);
        launch.store.set_string("FirstLoginDay", c.saved);
        // A readable week key keeps this test to the day rule: an empty or unreadable one would be
        // rewritten as well, and the latter logged.
        launch.store.set_string("FirstLoginWeek", "02/03/2026 00:00:00");
        MyTime& time = launch.run();
        EXPECT_EQ(time.isFirstLoginNewDay, c.new_day) << c.saved;
        EXPECT_TRUE(time.isCheckedTimeOnline);
        // On the same day the saved text must stay as it was, 08:00:00 in the first case, and not
        // move on to the later launch. The same holds when the device clock has gone back.
        EXPECT_EQ(launch.store.get_string("FirstLoginDay"), c.new_day ? time.GetCurrentTimeStr(false) : c.saved) << c.saved;
    }
}

// The new week begins on the first Monday after the saved day, at the saved time of day. Wednesday
// 4 March 10:00 gives Monday 9 March 10:00, so 09:59 is still too early. A saved Monday counts
// from the Monday after, seven days on: 28 December 2026 leads to 4 January 2027.
TEST(MyTime, NewWeekAtStartUp) {
    struct Case {
        const char* saved;  // Wednesday 4 March 2026
        DateTime now;
        bool new_week;
    } cases[] = {
        {"04/03/2026 10:00:00", make_date_time(2026, 3, 9, 9, 59, 0), false},   // Monday 09:59: still the old week
        {"04/03/2026 10:00:00", make_date_time(2026, 3, 9, 10, 0, 0), true},    // Monday 10:00
        {"04/03/2026 10:00:00", make_date_time(2026, 3, 8, 23, 0, 0), false},   // Sunday
        {"04/03/2026 00:00:00", make_date_time(2026, 3, 9, 0, 0, 0), true},     // a midnight reference: Monday 00:00
        {"04/03/2026 00:00:00", make_date_time(2026, 3, 8, 23, 59, 59), false},
        {"02/03/2026 10:00:00", make_date_time(2026, 3, 2, 23, 0, 0), false},   // a Monday reference: not that same day
        {"02/03/2026 10:00:00", make_date_time(2026, 3, 9, 10, 0, 0), true},    // but the Monday after
        {"28/12/2026 10:00:00", make_date_time(2027, 1, 4, 10, 0, 0), true},    // across the new year
    };
    for (const Case& c : cases) {
        Launch launch(c.now);
        launch.store.set_string("FirstLoginDay", "01/03/2026 00:00:00");
        launch.store.set_string("FirstLoginWeek", c.saved);
        MyTime& time = launch.run();
        EXPECT_EQ(time.isFirstLoginNewWeek, c.new_week) << c.saved << " at " << time.GetCurrentTimeStr(false);
        // A new week keeps the time of the launch, not midnight.
        EXPECT_EQ(launch.store.get_string("FirstLoginWeek"), c.new_week ? time.GetCurrentTimeStr(false) : c.saved);
    }
}

TEST(MyTime, TheNewDayHookSeesTheFlagAlreadyRaised) {
    Launch launch(make_date_time(2026, 3, 5, 9, 0, 0));
    CountingHook hook;
    launch.world.install_instance<OpenAppHook>(hook);
    launch.store.set_string("FirstLoginDay", "04/03/2026 09:00:00");
    // The steps of run() are written out because the hook needs the clock's address before the
    // check completes; with run() it would still hold null and record false.
    launch.time = &launch.create_clock();
    hook.time = launch.time;
    launch.ticks(1);
    launch.source.answer(kGoodAnswer);
    launch.ticks(1);
    // Exactly one call, with the flag already true. Raising the flag after telling the hook would
    // leave false here.
    EXPECT_EQ(hook.flag_when_told, std::vector<bool>{true});
    // Asked again later the same day, the test tells nobody.
    EXPECT_FALSE(launch.time->CheckNewDay(launch.time->GetCurrentTime()));
    EXPECT_EQ(hook.flag_when_told.size(), 1u);
}

// An unreadable key is treated like a missing one: both flags go up and both keys are rewritten,
// the week again at midnight. Each bad key costs one error line, hence two in the log.
TEST(MyTime, SavedLoginTimesThatNoLongerReadAreWrittenAfresh) {
    tw_test_support::LogCapture log;
    Launch launch(make_date_time(2026, 3, 5, 9, 0, 0));
    launch.store.set_string("FirstLoginDay", "2026-03-04 09:00");
    launch.store.set_string("FirstLoginWeek", "garbage");
    MyTime& time = launch.run();
    EXPECT_TRUE(time.isCheckedTimeOnline);
    EXPECT_TRUE(time.isFirstLoginNewDay);
    EXPECT_TRUE(time.isFirstLoginNewWeek);
    EXPECT_EQ(launch.store.get_string("FirstLoginDay"), "05/03/2026 09:00:00");
    EXPECT_EQ(launch.store.get_string("FirstLoginWeek"), "05/03/2026 00:00:00");
    EXPECT_EQ(log.count("====Error"), 2);
}

TEST(MyTime, ZoneCorrection) {
    struct Case {
        const char* first_zone;
        // Both values are in minutes, and the correction is the first zone minus the current
        // offset: +07:00 is 420, and 420 - 330 = 90. West of Greenwich the sign carries through:
        // -210 - 0 = -210, and 0 - (-60) = 60.
        int now_offset;
        int correction;
    } cases[] = {{"+07:00", 330, 90}, {"-03:30", 0, -210}, {"+05:30", 330, 0}, {"+00:00", -60, 60}};
    for (const Case& c : cases) {
        Launch launch(make_date_time(2026, 3, 4, 12, 0, 0), minutes{c.now_offset});
        launch.store.set_string("timeZone", c.first_zone);
        // The network says 12:00 UTC; on the device that is 12:00 + the current offset, and the
        // correction puts it back on the first launch's wall clock.
        MyTime& time = launch.run();
        EXPECT_EQ(time.BuTruChechLechMuiGio(), c.correction) << c.first_zone;
        // For the first case this is 12:00 + 330 + 90 minutes = 19:00, which is 12:00 UTC read at
        // +07:00.
        EXPECT_EQ(time.timeOnline, make_date_time(2026, 3, 4, 12, 0, 0) + minutes{c.now_offset + c.correction});
        // The first zone must survive later launches, since it is the reference; overwritten with
        // the current one, the next correction would come out as 0.
        EXPECT_EQ(launch.store.get_string("timeZone"), c.first_zone);
    }
}

TEST(MyTime, AnUnreadableSavedZoneBecomesTheCurrentOne) {
    tw_test_support::LogCapture log;
    ClockFixture fixture(make_date_time(2026, 3, 4), minutes{330});
    fixture.store.set_string("timeZone", "Asia/Kolkata");
    MyTime& time = fixture.create_clock();
    // With the current offset as the new reference there is nothing to correct. No tick is needed
    // for this: the zone is settled without the online check.
    EXPECT_EQ(time.BuTruChechLechMuiGio(), 0);
    EXPECT_EQ(fixture.store.get_string("timeZone"), "+05:30");
    EXPECT_EQ(log.count("====Error"), 1);
}

TEST(MyTime, FailedRequestsAreAskedAgainAfterAGrowingPause) {
    Launch launch(make_date_time(2026, 3, 4, 12, 0, 0));
    launch.time = &launch.create_clock();
    const std::vector<TimeAnswer> failures{{std::nullopt, "could not connect"},
                                           {std::nullopt, "no Date header"},
                                           {"next Tuesday", {}}};
    // Nine failures run through the three kinds three times, enough to reach the one-minute limit
    // and stay there. The kinds are mixed on purpose of the count: a change of kind must not start
    // the pause again at one second.
    for (int failure = 0; failure < 9; ++failure) {
        while (launch.source.pending.empty()) launch.ticks(1);
        launch.source.answer(failures[failure % failures.size()]);
        launch.ticks(1);
        EXPECT_FALSE(launch.time->isCheckedTimeOnline);
        EXPECT_FALSE(launch.time->isFirstLoginNewDay);
    }
    while (launch.source.pending.empty()) launch.ticks(1);
    launch.source.answer(kGoodAnswer);
    launch.ticks(1);
    EXPECT_TRUE(launch.time->isCheckedTimeOnline);
    // 1, 2, 4 … seconds between a failure and the next question, never more than a minute.
    const std::vector<double> expected_pauses{1, 2, 4, 8, 16, 32, 60, 60, 60};
    // Nine failed questions and the good one make ten. This is an ASSERT because the loop below
    // reads asked_at[i + 1].
    ASSERT_EQ(launch.source.asked_at.size(), expected_pauses.size() + 1);
    // The gap runs from question to question, so it also holds the frames spent delivering the
    // failure; the tolerance of 0.05 s leaves room for them.
    for (std::size_t i = 0; i < expected_pauses.size(); ++i)
        EXPECT_NEAR(launch.source.asked_at[i + 1] - launch.source.asked_at[i], expected_pauses[i], 0.05) << i;
}

TEST(MyTime, WithoutATimeSourceTheCheckWaitsAndTheGameGoesOn) {
    ClockFixture fixture(make_date_time(2026, 3, 4, 12, 0, 0));
    MyTime& time = fixture.create_clock();
    fixture.ticks(120);
    EXPECT_FALSE(time.isCheckedTimeOnline);
    EXPECT_FALSE(fixture.store.has_key("FirstLoginDay"));
    EXPECT_TRUE(fixture.store.has_key("timeZone"));  // noted at start-up whatever the network does
    HandTimeSource source;
    fixture.world.install_instance<TimeSource>(source);
    // One tick is enough for the question to go out: time spent without a source must not build up
    // a pause the way failed requests do.
    fixture.ticks(1);
    source.answer(kGoodAnswer);
    fixture.ticks(1);
    EXPECT_TRUE(time.isCheckedTimeOnline);
}

TEST(MyTime, ASecondClockRemovesItself) {
    ClockFixture fixture;
    MyTime& first = fixture.create_clock();
    fixture.create_clock();
    // The count is taken after a tick, which gives the second clock a frame to remove itself. The
    // first must stay the registered instance throughout.
    fixture.ticks(1);
    EXPECT_EQ(fixture.world.instance<MyTime>(), &first);
    EXPECT_EQ(fixture.world.find_objects_of_type<MyTime>().size(), 1u);
}

TEST(MyTime, IdleRewardTime) {
    tw_test_support::LogCapture log;
    ClockFixture fixture(make_date_time(2026, 3, 5, 10, 0, 0));
    MyTime& time = fixture.create_clock();
    // TimeSpan::min() stands for no usable saved time. A missing key and one without seconds both
    // return it, and each call logs an error, which makes the two counted below.
    EXPECT_EQ(time.TimeClaimRewardsAfkToNow(), TimeSpan::min());
    fixture.store.set_string("TimeClaimRewardsAFK", "05/03/2026 10:00");
    EXPECT_EQ(time.TimeClaimRewardsAfkToNow(), TimeSpan::min());
    EXPECT_EQ(log.count("====Error: "), 2);
    fixture.store.set_string("TimeClaimRewardsAFK", "04/03/2026 09:30:00");
    // From 4 March 09:30 to 5 March 10:00 is one day and 30 minutes; no tick has run, so the clock
    // still reads its starting time.
    EXPECT_EQ(time.TimeClaimRewardsAfkToNow(), hours{24} + minutes{30});
}

TEST(MyTime, DisplayTimeAndFinishChecks) {
    ClockFixture fixture;
    MyTime& time = fixture.create_clock();
    // Parts of a second are dropped and negative spans show as zero.
    EXPECT_EQ(time.DisplayTime(milliseconds{400}), "00:00");
    EXPECT_EQ(time.DisplayTime(-seconds{5}), "00:00");
    EXPECT_EQ(time.DisplayTime(days{3} + hours{5} + minutes{3} + seconds{2}, time.formatTimeSpan), "3day,05:03:02");
    const DateTime start = make_date_time(2026, 3, 4, 12, 0, 0);
    // The limit itself counts as finished: 60 s passed of 60 is enough, 59 is not.
    EXPECT_TRUE(time.CheckFinishTime(start, start + seconds{60}, 60));
    EXPECT_FALSE(time.CheckFinishTime(start, start + seconds{59}, 60));
    EXPECT_EQ(time.GetTime(time.GetStrTime(start)), start);
    // Text without a time of day throws here, so a caller reading saved strings has to catch
    // DateFormatError.
    EXPECT_THROW(time.GetTime("04/03/2026"), DateFormatError);
}

}  // namespace
}  // namespace game
