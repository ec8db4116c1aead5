#pragma once
// Runs one callback of a component so that an exception in it is logged with the component's
// type and object, and the frame goes on. Every engine room that calls game code uses it.

#include <exception>

#include "engine/base/log.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

template <class Call>
void guarded_call(Component& component, const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        log::error(component.type_name(), " on '", component.game_object().name(), "' failed in ", what, ": ",
                   e.what());
    } catch (...) {
        log::error(component.type_name(), " on '", component.game_object().name(), "' failed in ", what);
    }
}

}  // namespace engine
