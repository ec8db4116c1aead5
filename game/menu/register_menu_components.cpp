#include "game/menu/register_menu_components.hpp"

#include "engine/assets/component_registry.hpp"

namespace game {

void register_menu_components(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
