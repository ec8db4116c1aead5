#pragma once
// The player's analytics switch on the settings panel, saved as "Analytics" like the game's
// other switches: 1 on, -1 off, on when never saved. Off, nothing is written or sent.

namespace game::analytics_switch {

inline constexpr const char* kKey = "Analytics";

// True only when the saved value is exactly 1 (or nothing is saved yet).
bool on();
void set(bool on);

}  // namespace game::analytics_switch
