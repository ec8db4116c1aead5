/*
 * Reads the saved float on each call, so a change made through set() applies from the next event.
 */
#include "game/services/analytics_switch.hpp"

#include "engine/prefs/preferences_service.hpp"

namespace game::analytics_switch {

bool on() { return engine::preferences().get_float(kKey, 1.0f) == 1.0f; }

void set(bool on) { engine::preferences().set_float(kKey, on ? 1.0f : -1.0f); }

}  // namespace game::analytics_switch
