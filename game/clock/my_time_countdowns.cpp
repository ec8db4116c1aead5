// MyTime's countdown labels. They wait in real time, so a paused or slowed game does not slow
// them, and count down from the remaining time taken once at the start (the clock is not read
// again each second).

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/clock/my_time.hpp"

namespace game {
namespace {

using namespace std::chrono;

// "Shown": the label and all its parents are active.
bool shown(const engine::Ref<engine::UiLabel>& label) {
    // A label that no longer exists counts as not shown, which lets the sequences below end by
    // themselves.
    const engine::UiLabel* target = label.get();
    return target && target->game_object().active_in_hierarchy();
}

// Both handles are looked up at each call, since either label may have gone during a wait; the
// clone is optional.
void show_text(const engine::Ref<engine::UiLabel>& label, const engine::Ref<engine::UiLabel>& clone, const std::string& text) {
    if (engine::UiLabel* target = label.get()) target->set_text(text);
    if (engine::UiLabel* copy = clone.get()) copy->set_text(text);
}

}  // namespace

// onIntEvent is kept as a bare pointer and used on every tick, so the event must outlive the
// countdown.
void MyTime::CountDownTime(DateTime DateTimeNext, engine::UiLabel& labelTime, const std::string& firstStr,
                           const std::string& strColor, engine::UiLabel* labelTimeClone, std::function<void()> onDone,
                           const MyIntEvent* onIntEvent) {
    // Activated before the sequence starts, which would otherwise find the label hidden and give
    // up. Inactive parents still stop it.
    labelTime.game_object().set_active(true);
    start_sequence(CountDownSequence(DateTimeNext, labelTime, firstStr + strColor, labelTimeClone, std::move(onDone), onIntEvent));
}

void MyTime::CountDownTimeToNextDay(engine::UiLabel& labelTime, const std::string& firstStr, const std::string& strColor,
                                    engine::UiLabel* labelTimeClone, std::function<void()> onNextDay) {
    // RepeatingCountDown allows a hidden label no delay, so it must be active by the first check.
    labelTime.game_object().set_active(true);
    start_sequence(RepeatingCountDown(false, labelTime, firstStr + strColor, labelTimeClone, std::move(onNextDay)));
}

void MyTime::CountDownTimeToNextWeek(engine::UiLabel& labelTime, const std::string& firstStr, const std::string& strColor,
                                     engine::UiLabel* labelTimeClone, std::function<void()> onNextWeek) {
    labelTime.game_object().set_active(true);
    start_sequence(RepeatingCountDown(true, labelTime, firstStr + strColor, labelTimeClone, std::move(onNextWeek)));
}

// The parameters are taken by value because the coroutine runs on long after its caller has
// returned; references to the caller's strings would dangle.
engine::Sequence MyTime::CountDownSequence(DateTime next, engine::Ref<engine::UiLabel> label, std::string prefix,
                                           engine::Ref<engine::UiLabel> clone, std::function<void()> onDone,
                                           const MyIntEvent* onIntEvent) {
    TimeSpan remaining = next - GetCurrentTime();
    while (true) {
        // Listeners are told before the label is checked, so they still get this value when the
        // countdown then ends on a hidden label.
        if (onIntEvent) onIntEvent->Invoke(static_cast<std::int32_t>(duration_cast<seconds>(remaining).count()));
        if (!shown(label)) {
            // A label hidden for a moment (a panel switching) gets a tenth of a second to come back.
            co_await engine::wait_real(0.1);
            // Leaves without calling onDone: a countdown whose label stays hidden is dropped, not
            // finished.
            if (!shown(label)) co_return;
        }
        show_text(label, clone, prefix + DisplayTime(remaining));
        // Tested after the text is set, and only below zero: 0 is still shown for a second, and a
        // target already past shows zero once and finishes without waiting.
        if (remaining < TimeSpan::zero()) break;
        co_await engine::wait_real(1);
        remaining -= seconds{1};
    }
    engine::log::info("Finish!!");
    if (onDone) onDone();
}

// Runs period after period until the label is found hidden, then ends without calling onReached.
engine::Sequence MyTime::RepeatingCountDown(bool week, engine::Ref<engine::UiLabel> label, std::string prefix,
                                            engine::Ref<engine::UiLabel> clone, std::function<void()> onReached) {
    TimeSpan remaining = week ? TimeToNextWeek() : TimeToNextDay();
    while (shown(label)) {
        // Exactly 86400 s still counts as a day left, shown as "1day,00:00:00" with the default
        // formatTimeSpan.
        const bool days_left = week && remaining >= seconds{86400};
        show_text(label, clone, prefix + DisplayTime(remaining, days_left ? formatTimeSpan : formatTimeSpanMS));
        co_await engine::wait_real(1);
        remaining -= seconds{1};
        if (remaining < TimeSpan::zero()) {
            engine::log::info(week ? "New Week!!" : "New Day!!");
            if (onReached) onReached();
            // The clock is read again for each new period, so lateness gathered over the
            // one-second waits does not carry over into the next.
            remaining = week ? TimeToNextWeek() : TimeToNextDay();
        }
    }
}

}  // namespace game
