#pragma once
// EvenADS: the counters behind the retention events. It counts the new days the game is opened
// on (told by the clock, as its OpenAppHook), the runs of this launch, the finished runs and the
// launches, and sends a milestone event through the facade when a count reaches one it is asked
// about. One per world: a second one destroys its object when created.
//
// Saved: "OpenAppD1" (absent: no day seen yet; -1: waiting for a later day; 1: reported),
// "Day" (new days counted), "countWin" (finished runs), "session_start" (launches).

#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"
#include "game/clock/open_app_hook.hpp"

namespace game {

// A milestone of a count reached within a number of counted days.
struct DayCount {
    int day_limit = 0;
    int count = 0;
};

class EvenADS : public engine::Component, public OpenAppHook {
public:
    static inline engine::CurrentInstance<EvenADS> instance;

    int num_PlayGame = 0;  // runs started this launch
    int num_playWin = 0;   // the saved "countWin" after the last finished run
    bool isSessionStart = false;

    // The clock found a new calendar day: the first one only marks "OpenAppD1" = -1; the next
    // new day reports "OpenAppD1" once, and each new day after the first adds to "Day".
    void Even_OpenApp() override;
    // "session_play_{n}" when this launch's run count n equals one of the three.
    void Even_PlayGame(int valueCompare1, int valueCompare2, int valueCompare3);
    // "session_playwin_{n}_in_d{D}" when the saved finished-run count n matches a pair's count
    // and D counted days are within its limit.
    void Even_PlayGameWin(DayCount valueCompare1, DayCount valueCompare2);
    // Once per launch: "session_start_{n}" when the launch count matches a pair's count, and
    // "session_start_{n}_in_d{D}" when D is also within that pair's limit.
    void Even_SessionStart(DayCount valueCompare1, DayCount valueCompare2);

    void Awake() override;
    void OnDestroy() override;

private:
    bool duplicate_ = false;
};

}  // namespace game
