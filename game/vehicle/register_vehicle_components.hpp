#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the vehicle room's components readable from templates and scenes.
void register_vehicle_components(engine::ComponentRegistry& registry);

}  // namespace game
