/*
 * Counts days, runs and launches and sends an event when a count hits a requested milestone. The
 * day count in the preferences is shared: Even_OpenApp raises it, and the win and launch events
 * read it to test their day limits. Wins and launches are saved too, while the runs of
 * Even_PlayGame start from zero with each new object.
 */
#include "game/services/even_ads.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/clock/my_time.hpp"
#include "game/services/bridge_controller.hpp"

namespace game {
namespace {

constexpr const char* kOpenAppD1 = "OpenAppD1";
constexpr const char* kDay = "Day";
constexpr const char* kCountWin = "countWin";
constexpr const char* kSessionStart = "session_start";

// The saved value plus one, saved.
int count_up(const char* key) {
    const int value = engine::preferences().get_int(key, 0) + 1;
    engine::preferences().set_int(key, value);
    return value;
}

}  // namespace

void EvenADS::Awake() {
    EvenADS* first = world().instance<EvenADS>();
    if (first && first != this) {
        // OnDestroy reads this mark, so that a duplicate's end does not touch the registrations of
        // the first one.
        duplicate_ = true;
        world().destroy(game_object());
        return;
    }
    world().install_instance(*this);
    world().install_instance<OpenAppHook>(*this);
}

void EvenADS::OnDestroy() {
    if (duplicate_) return;
    world().uninstall_instance(*this);
    world().uninstall_instance<OpenAppHook>(*this);
}

void EvenADS::Even_OpenApp() {
    const MyTime* clock = world().instance<MyTime>();
    if (!clock) return;
    engine::PreferenceStore& store = engine::preferences();
    // The very first call stores -1 and leaves "Day" at 0. The next new day turns -1 into 1, sends
    // the event and makes "Day" 1; the new day after that makes it 2 without an event.
    if (!store.has_key(kOpenAppD1)) {
        store.set_int(kOpenAppD1, -1);
        return;
    }
    if (!clock->isFirstLoginNewDay) return;
    if (store.get_int(kOpenAppD1) == -1) {
        store.set_int(kOpenAppD1, 1);
        bridge::track(world(), "OpenAppD1");
    }
    count_up(kDay);
}

void EvenADS::Even_PlayGame(int valueCompare1, int valueCompare2, int valueCompare3) {
    ++num_PlayGame;
    if (num_PlayGame == valueCompare1 || num_PlayGame == valueCompare2 || num_PlayGame == valueCompare3)
        bridge::track(world(), "session_play_" + std::to_string(num_PlayGame));
}

void EvenADS::Even_PlayGameWin(DayCount valueCompare1, DayCount valueCompare2) {
    num_playWin = count_up(kCountWin);
    const int day = engine::preferences().get_int(kDay, 0);
    // The count must match exactly, so a milestone passed too late is not sent afterwards. With a
    // limit of 1 and a count of 5, the fifth win is reported on day 0 or 1 but not on day 2.
    auto reached = [&](const DayCount& pair) { return day <= pair.day_limit && num_playWin == pair.count; };
    if (reached(valueCompare1) || reached(valueCompare2))
        bridge::track(world(), "session_playwin_" + std::to_string(num_playWin) + "_in_d" + std::to_string(day));
}

void EvenADS::Even_SessionStart(DayCount valueCompare1, DayCount valueCompare2) {
    if (isSessionStart) return;
    isSessionStart = true;
    // Saved before the milestone test, so launches that match nothing still count.
    const int launches = count_up(kSessionStart);
    const int day = engine::preferences().get_int(kDay, 0);
    const bool first = launches == valueCompare1.count, second = launches == valueCompare2.count;
    if (!first && !second) return;
    bridge::track(world(), "session_start_" + std::to_string(launches));
    // Each count is tested against its own limit. With pairs {0, 2} and {3, 5}, launch 5 on day 4
    // sends "session_start_5" but no event with a day.
    if ((first && day <= valueCompare1.day_limit) || (second && day <= valueCompare2.day_limit))
        bridge::track(world(), "session_start_" + std::to_string(launches) + "_in_d" + std::to_string(day));
}

}  // namespace game
