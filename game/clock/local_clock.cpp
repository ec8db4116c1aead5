/*
 * Reads the system's time and zone afresh on each call, through one shared object that holds no
 * state.
 */
#include "game/clock/local_clock.hpp"

#include <ctime>

namespace game {

std::chrono::sys_seconds SystemLocalClock::now_utc() const {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::chrono::minutes SystemLocalClock::utc_offset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff counts seconds east of UTC, daylight saving included.
    return std::chrono::minutes{local.tm_gmtoff / 60};
}

const SystemLocalClock& SystemLocalClock::shared() {
    static const SystemLocalClock clock;
    return clock;
}

}  // namespace game
