/*
 * Ties the two saved-state components to the text names under which the registry knows them.
 */
#include "game/state/register_state_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "game/state/first_launch.hpp"
#include "game/state/func.hpp"

namespace game {

void register_state_components(engine::ComponentRegistry& registry) {
    registry.add<Func>("Func");
    registry.add<FirstLaunch>("FirstLaunch");
}

}  // namespace game
