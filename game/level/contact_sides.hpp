#pragma once
// The behaviour on the other side of a contact report: on the touching body's object, else on
// the touching collider's own object (a part may keep its collider on a child).

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"

namespace game {

template <class T>
T* on_other_side(const engine::Collision& collision) {
    if (collision.game_object)
        if (T* found = collision.game_object->get_component<T>()) return found;
    if (collision.collider && &collision.collider->game_object() != collision.game_object)
        return collision.collider->game_object().get_component<T>();
    return nullptr;
}

}  // namespace game
