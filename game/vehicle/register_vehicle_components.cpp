#include "game/vehicle/register_vehicle_components.hpp"

#include "engine/assets/component_registry.hpp"

namespace game {

void register_vehicle_components(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
