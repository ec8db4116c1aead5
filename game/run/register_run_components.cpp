#include "game/run/register_run_components.hpp"

#include "engine/assets/component_registry.hpp"

namespace game {

void register_run_components(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
