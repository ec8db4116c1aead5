#include "game/level/ground.hpp"

#include "engine/assets/component_registry.hpp"

namespace game {

void register_ground_component(engine::ComponentRegistry& registry) {
    registry.add<Ground>("Ground")
        .field("_particleName", &Ground::_particleName)
        .field("_minForceToParticle", &Ground::_minForceToParticle)
        .field("_UseSpeedUp", &Ground::_UseSpeedUp)
        .field("_force", &Ground::_force)
        .field("frame", &Ground::frame)
        .field("time", &Ground::time);
}

}  // namespace game
