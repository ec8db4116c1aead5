/*
 * Registers no components: the function body is empty and ignores its registry.
 */
#include "game/level/hazards/register_hazard_components.hpp"

#include "engine/assets/component_registry.hpp"

namespace game {

void register_shooters_hazards(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
