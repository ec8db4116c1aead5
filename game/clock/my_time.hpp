#pragma once
// MyTime: the game's clock, a single object of the game scene. At start-up it notes the
// device's time zone, asks the time source for the time of day, and then decides whether this
// launch is the first of a new calendar day and of a new week; calendar decisions use the
// device's local clock, the network time is kept beside it. It also writes and reads dates in
// one fixed pattern and runs countdown labels that tick once a second in real time.
//
// The daily gift waits for isCheckedTimeOnline and then takes the local date from
// GetCurrentTime(); the flags are raised once per launch and never lowered.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"
#include "game/clock/date_time.hpp"

namespace engine {
class UiLabel;
}

namespace game {

class LocalClock;

// An event carrying one 32-bit integer (a countdown's whole seconds left, once a second).
class MyIntEvent {
public:
    void AddListener(std::function<void(std::int32_t)> listener) { listeners_.push_back(std::move(listener)); }
    void Invoke(std::int32_t value) const {
        for (const auto& listener : listeners_) listener(value);
    }

private:
    std::vector<std::function<void(std::int32_t)>> listeners_;
};

class MyTime : public engine::Component {
public:
    static inline engine::CurrentInstance<MyTime> instance;

    bool isFirstLoginNewDay = false;
    bool isFirstLoginNewWeek = false;
    bool isCheckedTimeOnline = false;
    DateTime timeOnline{};   // the network time, in the zone of the first launch
    double deltaTime = 0;    // real seconds since start when timeOnline was taken

    // "/" and ":" are always those characters (see date_time.hpp), so a saved time reads back
    // whatever the device's language.
    std::string format = "dd/MM/yyyy HH:mm:ss";
    std::string formatTimeSpan = R"(d\d\a\y\,hh\:mm\:ss)";
    std::string formatTimeSpanMS = R"(mm\:ss)";

    // Minutes to add to a time of the device's current zone to put it in the zone of the first
    // launch (saved as "timeZone").
    int BuTruChechLechMuiGio();

    bool CheckNewDay(DateTime timeOld);
    bool CheckNewWeek(DateTime timeOld);

    DateTime GetCurrentTime() const;
    std::string GetCurrentTimeStr(bool isResetTime) const;
    // An empty pattern means `format`. GetTime throws DateFormatError when the text does not match.
    std::string GetStrTime(DateTime time, const std::string& pattern = "") const;
    DateTime GetTime(const std::string& time, const std::string& pattern = "") const;

    // From the saved "TimeClaimRewardsAFK" to now; the smallest duration when it is missing or
    // unreadable (logged).
    TimeSpan TimeClaimRewardsAfkToNow() const;
    // Under a second shows as zero; an empty pattern means formatTimeSpanMS.
    std::string DisplayTime(TimeSpan timeSpan, const std::string& pattern = "") const;
    bool CheckFinishTime(DateTime time1, DateTime time2, double totalSecToFinish) const;

    // Until the next local midnight, and until the next Monday 00:00 after today (seven days
    // ahead on a Monday).
    TimeSpan TimeToNextDay() const;
    TimeSpan TimeToNextWeek() const;

    // Countdown labels, ticking once a second of real time while the label is shown.
    void CountDownTime(DateTime DateTimeNext, engine::UiLabel& labelTime, const std::string& firstStr,
                       const std::string& strColor, engine::UiLabel* labelTimeClone = nullptr,
                       std::function<void()> onDone = {}, const MyIntEvent* onIntEvent = nullptr);
    void CountDownTimeToNextDay(engine::UiLabel& labelTime, const std::string& firstStr, const std::string& strColor,
                                engine::UiLabel* labelTimeClone = nullptr, std::function<void()> onNextDay = {});
    void CountDownTimeToNextWeek(engine::UiLabel& labelTime, const std::string& firstStr, const std::string& strColor,
                                 engine::UiLabel* labelTimeClone = nullptr, std::function<void()> onNextWeek = {});

    // The longest pause between two time requests after failures: 1 s, then doubling up to this.
    static constexpr double kLongestRetryPause = 60;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    const LocalClock& clock() const;
    engine::Sequence StartUpCheck();
    // The new-day flag is raised before the hook is told, so the hook sees it up.
    void CheckNewDayAtStartUp();
    void CheckNewWeekAtStartUp();
    void AnnounceNewDay();
    engine::Sequence CountDownSequence(DateTime next, engine::Ref<engine::UiLabel> label, std::string prefix,
                                       engine::Ref<engine::UiLabel> clone, std::function<void()> onDone,
                                       const MyIntEvent* onIntEvent);
    engine::Sequence RepeatingCountDown(bool week, engine::Ref<engine::UiLabel> label, std::string prefix,
                                        engine::Ref<engine::UiLabel> clone, std::function<void()> onReached);

    bool started_ = false;
    bool duplicate_ = false;
};

}  // namespace game
