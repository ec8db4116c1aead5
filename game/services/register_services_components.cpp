#include "game/services/register_services_components.hpp"

#include "engine/assets/component_registry.hpp"

namespace game {

void register_services_components(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
