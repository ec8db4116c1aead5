#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the menu room's components readable from templates and scenes.
void register_menu_components(engine::ComponentRegistry& registry);

}  // namespace game
