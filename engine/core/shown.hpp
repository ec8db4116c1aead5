#pragma once
// Showing and hiding objects held by reference, the way screens and panels are switched: a
// reference that reads as none (the object is gone, or the scene never set it) is skipped.

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

inline void set_shown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.get()) target->set_active(shown);
}

// The object a component sits on; none is skipped.
inline void set_shown(Component* on, bool shown) {
    if (on) on->game_object().set_active(shown);
}

// Whether the object itself is switched on (its parents may still hide it).
inline bool shown(const Ref<GameObject>& object) {
    const GameObject* target = object.get();
    return target && target->active_self();
}

}  // namespace engine
