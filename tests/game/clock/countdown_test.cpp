/*
 * Checks the countdowns that MyTime writes into labels, from the time left it computes to the text
 * shown and the callbacks made at the end. The fixture's clock stands still unless a test advances
 * it, while the countdowns move with the world's real time, one second per tick. A countdown takes
 * its starting amount from the clock, writes its text at once and then again as seconds pass. It
 * shows zero for a second before it calls back, and it ends silently if its label is hidden.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock_fixture.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/ui_label.hpp"

namespace game {
namespace {

using namespace std::chrono;
using testing::ClockFixture;

struct Countdown : ClockFixture {
    MyTime* time = nullptr;
    engine::GameObject* panel = nullptr;
    engine::UiLabel* label = nullptr;
    engine::UiLabel* clone = nullptr;

    explicit Countdown(DateTime local) : ClockFixture(local) {
        time = &create_clock();
        panel = &world.create("Panel");
        engine::GameObject& label_object = world.create("Time", panel);
        label_object.set_active(false);  // the countdown shows it
        label = &label_object.add_component<engine::UiLabel>();
        // Sits outside the panel, so hiding the panel does not hide it and a test must switch it
        // off separately.
        clone = &world.create("Copy").add_component<engine::UiLabel>();
        // Lets the one-second frames of seconds_pass() through whole; a cap below 1 would shorten
        // them and the counts would no longer match.
        world.time().set_max_frame_delta(2);
    }
    // Real seconds, a frame each.
    void seconds_pass(int seconds) {
        for (int i = 0; i < seconds; ++i) world.tick(1.0);
    }
};

TEST(Countdown, TimeLeftToTheNextDayAndWeek) {
    // Weeks begin on Monday. From Saturday 22:30 there are 1 h 30 min left of that day plus the 24
    // hours of Sunday, which makes 25 h 30 min.
    struct Case {
        DateTime now;
        TimeSpan to_day, to_week;
    } cases[] = {
        {make_date_time(2026, 1, 31, 22, 30, 0), seconds{5400}, hours{24 + 1} + minutes{30}},  // Saturday, month end
        {make_date_time(2026, 12, 31, 23, 59, 59), seconds{1}, days{3} + seconds{1}},         // Thursday, year end
        {make_date_time(2026, 3, 2, 0, 0, 0), hours{24}, days{7}},                            // on a Monday: a week ahead
        {make_date_time(2026, 3, 8, 23, 0, 0), hours{1}, hours{1}},                           // Sunday night
    };
    for (const Case& c : cases) {
        // A new fixture per case, so that each begins with an empty preference store and its own
        // clock.
        ClockFixture fixture(c.now);
        MyTime& time = fixture.create_clock();
        EXPECT_EQ(time.TimeToNextDay(), c.to_day) << time.GetCurrentTimeStr(false);
        EXPECT_EQ(time.TimeToNextWeek(), c.to_week) << time.GetCurrentTimeStr(false);
    }
}

TEST(Countdown, ToTheNextDayFromHalfPastTenOnAMonthsLastDay) {
    Countdown countdown(make_date_time(2026, 4, 30, 22, 30, 0));
    int new_days = 0;
    countdown.time->CountDownTimeToNextDay(*countdown.label, "Next: ", "", countdown.clone, [&] { ++new_days; });
    EXPECT_TRUE(countdown.label->game_object().active_self());
    EXPECT_EQ(countdown.label->text(), "Next: 30:00");  // minutes and seconds of 1 h 30 min
    EXPECT_EQ(countdown.clone->text(), "Next: 30:00");
    // The start is 5400 seconds before midnight, so after 5399 ticks one second is left. The next
    // tick shows zero, and only the one after it calls back.
    countdown.seconds_pass(5399);
    EXPECT_EQ(countdown.label->text(), "Next: 00:01");
    countdown.seconds_pass(1);
    EXPECT_EQ(countdown.label->text(), "Next: 00:00");
    EXPECT_EQ(new_days, 0);
    countdown.seconds_pass(1);
    EXPECT_EQ(new_days, 1);
}

TEST(Countdown, ToAMomentCountsInRealTimeAndFinishesOnce) {
    Countdown countdown(make_date_time(2026, 3, 4, 12, 0, 0));
    countdown.world.time().set_time_scale(0);  // a paused game does not hold the countdown
    std::vector<std::int32_t> seconds_left;
    MyIntEvent each_second;
    each_second.AddListener([&](std::int32_t left) { seconds_left.push_back(left); });
    int done = 0;
    countdown.time->CountDownTime(countdown.time->GetCurrentTime() + seconds{3}, *countdown.label, "In ", "",
                                  countdown.clone, [&] { ++done; }, &each_second);
    EXPECT_EQ(countdown.label->text(), "In 00:03");
    countdown.seconds_pass(10);
    // The 3 is reported when the countdown starts, before any tick. The closing -1 reaches the
    // listener but not the label, which stays at zero, and the remaining ticks add nothing.
    EXPECT_EQ(seconds_left, (std::vector<std::int32_t>{3, 2, 1, 0, -1}));
    EXPECT_EQ(countdown.label->text(), "In 00:00");
    EXPECT_EQ(done, 1);
}

TEST(Countdown, AHiddenLabelEndsItWithoutCallbacks) {
    // Five seconds before midnight: the two countdowns have 3 and 5 seconds to go, and the 13
    // ticks below outlast both.
    Countdown countdown(make_date_time(2026, 3, 4, 23, 59, 55));
    int done = 0, new_days = 0;
    countdown.time->CountDownTime(countdown.time->GetCurrentTime() + seconds{3}, *countdown.label, "", "", nullptr,
                                  [&] { ++done; });
    countdown.time->CountDownTimeToNextDay(*countdown.clone, "", "", nullptr, [&] { ++new_days; });
    countdown.seconds_pass(1);
    countdown.panel->set_active(false);  // a hidden parent hides the label
    countdown.clone->game_object().set_active(false);
    countdown.seconds_pass(2);
    countdown.panel->set_active(true);
    countdown.clone->game_object().set_active(true);
    // Read after the labels are shown again, so the later comparison tells whether a countdown
    // went on once its label returned.
    const std::string label_text = countdown.label->text(), clone_text = countdown.clone->text();
    countdown.seconds_pass(10);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(new_days, 0);
    EXPECT_EQ(countdown.label->text(), label_text);
    EXPECT_EQ(countdown.clone->text(), clone_text);
}

TEST(Countdown, TheWeekShowsDaysWhileADayOrMoreIsLeft) {
    Countdown countdown(make_date_time(2026, 3, 7, 23, 59, 58));  // Saturday night
    countdown.time->CountDownTimeToNextWeek(*countdown.label, "", "", nullptr);
    // From Saturday 23:59:58 to Monday is one day and two seconds. Exactly one day still uses the
    // form with days; one second less switches to minutes and seconds.
    EXPECT_EQ(countdown.label->text(), "1day,00:00:02");
    countdown.seconds_pass(2);
    EXPECT_EQ(countdown.label->text(), "1day,00:00:00");
    countdown.seconds_pass(1);
    EXPECT_EQ(countdown.label->text(), "59:59");  // minutes and seconds of 23:59:59

    Countdown sunday(make_date_time(2026, 3, 8, 23, 59, 57));
    int new_weeks = 0;
    sunday.time->CountDownTimeToNextWeek(*sunday.label, "", "", nullptr, [&] { ++new_weeks; });
    EXPECT_EQ(sunday.label->text(), "00:03");
    sunday.seconds_pass(3);
    EXPECT_EQ(sunday.label->text(), "00:00");
    EXPECT_EQ(new_weeks, 0);
    // The clock has not followed the ticks, so it is moved past midnight by hand, from 23:59:57 to
    // 00:00:01, before the tick that calls back and starts the next week's countdown.
    sunday.clock.advance(seconds{4});
    sunday.seconds_pass(1);
    EXPECT_EQ(new_weeks, 1);
    // It starts over from the clock: Monday 00:00:01 to the Monday after.
    EXPECT_EQ(sunday.label->text(), "6day,23:59:59");
}

}  // namespace
}  // namespace game
