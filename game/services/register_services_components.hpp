#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the services room's components readable from templates and scenes.
void register_services_components(engine::ComponentRegistry& registry);

}  // namespace game
