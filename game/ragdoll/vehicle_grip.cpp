/*
 * Resolves a collider to its vehicle part by checking its own object, then one parent up; a
 * grandchild's collider finds nothing.
 */
#include "game/ragdoll/vehicle_grip.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"

namespace game {

VehicleGrip* vehicle_part_of(const engine::Collider& collider) {
    const engine::GameObject& object = collider.game_object();
    if (auto* own = object.get_component<VehicleGrip>()) return own;
    return object.parent() ? object.parent()->get_component<VehicleGrip>() : nullptr;
}

}  // namespace game
