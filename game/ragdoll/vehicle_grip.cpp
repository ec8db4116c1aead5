/*
 * Finds the vehicle part a collider belongs to by asking its object first, then that object's
 * direct parent.
 */
#include "game/ragdoll/vehicle_grip.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "game/ragdoll/component_of.hpp"

namespace game {

VehicleGrip* vehicle_part_of(const engine::Collider& collider) {
    const engine::GameObject& object = collider.game_object();
    if (auto* own = component_of<VehicleGrip>(object)) return own;
    // Ancestors further up are not searched.
    return object.parent() ? component_of<VehicleGrip>(*object.parent()) : nullptr;
}

}  // namespace game
