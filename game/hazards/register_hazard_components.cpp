/*
 * Single entry point for hazard registration: it hands one registry to the four family functions
 * in turn.
 */
#include "game/hazards/register_hazard_components.hpp"

namespace game {

void register_hazard_components(engine::ComponentRegistry& registry) {
    register_contact_hazards(registry);
    register_explosives_hazards(registry);
    register_shooters_hazards(registry);
    register_mechanisms_hazards(registry);
}

}  // namespace game
