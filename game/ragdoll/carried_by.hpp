#pragma once
// Whether the other side of a contact, or a collider found by a query, "carries" a behaviour:
// the collider's own object first, then the object of the body it belongs to (a part may keep
// its collider on a child object).

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/ragdoll/component_of.hpp"

namespace game {

template <class T>
T* carried_by(const engine::Collider& collider) {
    if (T* own = component_of<T>(collider.game_object())) return own;
    if (const engine::Rigidbody* body = collider.attached_rigidbody()) return component_of<T>(body->game_object());
    return nullptr;
}

template <class T>
T* carried_by_other(const engine::Collision& collision) {
    if (collision.collider) return carried_by<T>(*collision.collider);
    return collision.game_object ? component_of<T>(*collision.game_object) : nullptr;
}

}  // namespace game
