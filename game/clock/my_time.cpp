#include "game/clock/my_time.hpp"

#include <algorithm>
#include <exception>
#include <future>
#include <memory>
#include <optional>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/clock/local_clock.hpp"
#include "game/clock/open_app_hook.hpp"
#include "game/clock/time_source.hpp"

namespace game {
namespace {

using namespace std::chrono;

constexpr const char* kTimeZone = "timeZone";
constexpr const char* kFirstLoginDay = "FirstLoginDay";
constexpr const char* kFirstLoginWeek = "FirstLoginWeek";
constexpr const char* kTimeClaimRewardsAFK = "TimeClaimRewardsAFK";

// The first Monday strictly after the date, at the same time of day.
DateTime next_monday_after(DateTime time) {
    const local_days date = floor<days>(time);
    int ahead = static_cast<int>((Monday - weekday{date}).count());
    if (ahead == 0) ahead = 7;
    return time + days{ahead};
}

// A later calendar date; a clock set back is never a new day.
bool later_date(DateTime now, DateTime old) { return floor<days>(now) > floor<days>(old); }

}  // namespace

void MyTime::Awake() {
    if (MyTime* other = world().instance<MyTime>(); other && other != this) {
        duplicate_ = true;
        world().destroy(*this);
        return;
    }
    world().install_instance(*this);
}

void MyTime::OnEnable() {
    if (duplicate_ || started_) return;
    started_ = true;
    start_sequence(StartUpCheck());
}

void MyTime::OnDestroy() { world().uninstall_instance(*this); }

const LocalClock& MyTime::clock() const {
    if (const LocalClock* set = world().instance<LocalClock>()) return *set;
    return SystemLocalClock::shared();
}

int MyTime::BuTruChechLechMuiGio() {
    engine::PreferenceStore& store = engine::preferences();
    const minutes current = clock().utc_offset();
    const std::string current_text = offset_text(current);
    if (!store.has_key(kTimeZone)) {
        store.set_string(kTimeZone, current_text);
        return 0;
    }
    const std::string saved_text = store.get_string(kTimeZone);
    if (saved_text == current_text) return 0;
    const std::optional<minutes> saved = read_offset(saved_text);
    if (!saved) {
        // A zone that no longer reads would leave every later launch without a correction:
        // the current zone becomes the reference from now on.
        engine::log::warn("====Error: the saved time zone '", saved_text, "' does not read; saving ", current_text);
        store.set_string(kTimeZone, current_text);
        return 0;
    }
    return static_cast<int>((*saved - current).count());
}

DateTime MyTime::GetCurrentTime() const { return clock().now_local(); }

std::string MyTime::GetCurrentTimeStr(bool isResetTime) const {
    const DateTime now = GetCurrentTime();
    return GetStrTime(isResetTime ? start_of_day(now) : now);
}

std::string MyTime::GetStrTime(DateTime time, const std::string& pattern) const {
    return write_date_time(time, pattern.empty() ? format : pattern);
}

DateTime MyTime::GetTime(const std::string& time, const std::string& pattern) const {
    return read_date_time(time, pattern.empty() ? format : pattern);
}

void MyTime::AnnounceNewDay() {
    engine::log::info("New Day!!");
    if (OpenAppHook* hook = world().instance<OpenAppHook>()) hook->Even_OpenApp();
}

bool MyTime::CheckNewDay(DateTime timeOld) {
    if (!later_date(GetCurrentTime(), timeOld)) return false;
    AnnounceNewDay();
    return true;
}

bool MyTime::CheckNewWeek(DateTime timeOld) {
    if (next_monday_after(timeOld) > GetCurrentTime()) return false;
    engine::log::info("New Week!!");
    return true;
}

TimeSpan MyTime::TimeClaimRewardsAfkToNow() const {
    try {
        engine::PreferenceStore& store = engine::preferences();
        if (!store.has_key(kTimeClaimRewardsAFK)) throw DateFormatError("no saved \"TimeClaimRewardsAFK\"");
        return GetCurrentTime() - GetTime(store.get_string(kTimeClaimRewardsAFK));
    } catch (const std::exception& error) {
        engine::log::warn("====Error: ", error.what());
        return TimeSpan::min();
    }
}

std::string MyTime::DisplayTime(TimeSpan timeSpan, const std::string& pattern) const {
    if (timeSpan < seconds{1}) timeSpan = TimeSpan::zero();
    return write_time_span(timeSpan, pattern.empty() ? formatTimeSpanMS : pattern);
}

bool MyTime::CheckFinishTime(DateTime time1, DateTime time2, double totalSecToFinish) const {
    const double difference = duration<double>(time2 - time1).count();
    engine::log::info("CheckFinishTime ", GetStrTime(time1), " -> ", GetStrTime(time2), ": ", difference, " s");
    const bool finished = difference >= totalSecToFinish;
    if (finished) engine::log::info("Finish!!");
    return finished;
}

TimeSpan MyTime::TimeToNextDay() const {
    const DateTime now = GetCurrentTime();
    return start_of_day(now) + days{1} - now;
}

TimeSpan MyTime::TimeToNextWeek() const {
    const DateTime now = GetCurrentTime();
    return next_monday_after(start_of_day(now)) - now;
}

// The start-up check. After a failed time request it pauses before the next, 1 s and then twice
// as long each time up to kLongestRetryPause: a failing network is not hammered, and a short
// failure (a phone waking up) still gets an answer soon. The game plays on meanwhile; only the
// flags wait.
engine::Sequence MyTime::StartUpCheck() {
    engine::PreferenceStore& store = engine::preferences();
    if (!store.has_key(kTimeZone)) store.set_string(kTimeZone, offset_text(clock().utc_offset()));

    double pause = 1;
    while (true) {
        if (!world().instance<TimeSource>()) {
            engine::log::info("no time source in this world; the day's check waits for one");
            co_await engine::wait_until([this] { return world().instance<TimeSource>() != nullptr; });
        }
        TimeSource& source = *world().instance<TimeSource>();
        // Polled once a frame; a lambda holding the future in a co_await expression was destroyed
        // twice by GCC 12's coroutines (ASan saw it), so the wait is a plain loop.
        std::future<TimeAnswer> answer = source.ask();
        while (answer.wait_for(seconds{0}) != std::future_status::ready) co_await engine::next_frame();

        std::string problem;
        try {
            const TimeAnswer got = answer.get();
            if (!got.date) {
                problem = got.problem.empty() ? "no Date header" : got.problem;
            } else if (const auto utc = read_http_date(*got.date)) {
                timeOnline = clock().to_local(*utc) + minutes{BuTruChechLechMuiGio()};
                deltaTime = world().time().real_time();
                break;
            } else {
                problem = "the Date header '" + *got.date + "' does not read";
            }
        } catch (const std::exception& error) {
            problem = error.what();
        }
        engine::log::info("time request failed (", problem, "); asking again in ", pause, " s");
        co_await engine::wait_real(pause);
        pause = std::min(pause * 2, kLongestRetryPause);
    }

    CheckNewDayAtStartUp();
    CheckNewWeekAtStartUp();
    isCheckedTimeOnline = true;
}

// A saved login time that no longer reads (a save edited by hand, or written by an older build)
// counts as no saved time: it is logged and written afresh, so the daily check is not lost for
// that save for good.
namespace {

std::optional<DateTime> saved_login(const MyTime& time, const char* key) {
    engine::PreferenceStore& store = engine::preferences();
    if (!store.has_key(key)) return std::nullopt;
    const std::string text = store.get_string(key);
    try {
        return time.GetTime(text);
    } catch (const DateFormatError& error) {
        engine::log::warn("====Error: saved \"", key, "\" does not read (", error.what(), "); it is written afresh");
        return std::nullopt;
    }
}

}  // namespace

void MyTime::CheckNewDayAtStartUp() {
    const std::optional<DateTime> saved = saved_login(*this, kFirstLoginDay);
    if (saved && !later_date(GetCurrentTime(), *saved)) return;
    isFirstLoginNewDay = true;
    if (saved) AnnounceNewDay();
    engine::preferences().set_string(kFirstLoginDay, GetCurrentTimeStr(false));
}

void MyTime::CheckNewWeekAtStartUp() {
    const std::optional<DateTime> saved = saved_login(*this, kFirstLoginWeek);
    if (!saved) {
        isFirstLoginNewWeek = true;
        engine::preferences().set_string(kFirstLoginWeek, GetCurrentTimeStr(true));
    } else if (CheckNewWeek(*saved)) {
        isFirstLoginNewWeek = true;
        engine::preferences().set_string(kFirstLoginWeek, GetCurrentTimeStr(false));
    }
}

}  // namespace game
