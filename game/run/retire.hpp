#pragma once
// Takes an object out of the run at once (its bodies leave the physics now) and destroys it at the
// end of the frame. None: nothing to do.

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace game {

inline void retire(engine::GameObject* object) {
    if (!object) return;
    object->set_active(false);
    object->world().destroy(*object);
}

}  // namespace game
