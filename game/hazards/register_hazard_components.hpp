#pragma once
// Makes the hazards readable from level and prop templates. Each family registers its own
// components (register_<family>.cpp).
namespace engine {
class ComponentRegistry;
}

namespace game {

void register_hazard_components(engine::ComponentRegistry& registry);

void register_contact_hazards(engine::ComponentRegistry& registry);     // saw, pads, booster, steam, belt
void register_explosives_hazards(engine::ComponentRegistry& registry);  // bomb, brick wall, chain ball
void register_shooters_hazards(engine::ComponentRegistry& registry);    // arrows, turret, arrow zone, spawner
void register_mechanisms_hazards(engine::ComponentRegistry& registry);  // lever, piston, pistol

}  // namespace game
