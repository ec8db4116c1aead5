#include "game/i18n/register_i18n_components.hpp"

#include "engine/assets/component_registry.hpp"

namespace game {

void register_i18n_components(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
