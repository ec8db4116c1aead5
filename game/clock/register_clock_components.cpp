/*
 * Makes MyTime available to the component registry and binds its three format members to field
 * names spelled the same as the members.
 */
#include "game/clock/register_clock_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "game/clock/my_time.hpp"

namespace game {

void register_clock_components(engine::ComponentRegistry& registry) {
    registry.add<MyTime>("MyTime")
        .field("format", &MyTime::format)
        .field("formatTimeSpan", &MyTime::formatTimeSpan)
        .field("formatTimeSpanMS", &MyTime::formatTimeSpanMS);
}

}  // namespace game
