#include "game/hazards/register_hazard_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/physics/physics_types.hpp"
#include "game/hazards/lever.hpp"
#include "game/hazards/pistol.hpp"
#include "game/hazards/piston.hpp"

namespace game {

void register_mechanisms_hazards(engine::ComponentRegistry& registry) {
    registry.add<Lever>("Lever")
        .field("tweenRotation", &Lever::tweenRotation)
        .field("_Force", &Lever::_Force)
        .field("_ForceMode", &Lever::_ForceMode)
        .field("_BounceFrames", &Lever::_BounceFrames)
        .field("_TimeDelay", &Lever::_TimeDelay)
        .field("_Ishit", &Lever::_Ishit)
        .field("_IsLeft", &Lever::_IsLeft)
        .field("_1", &Lever::_1);
    // Ground's own values, then the scale the piston keeps (written over by Awake, as it is
    // the scale the copy is created with).
    registry.add<Piston>("Piston")
        .field("_particleName", &Piston::_particleName)
        .field("_minForceToParticle", &Piston::_minForceToParticle)
        .field("_UseSpeedUp", &Piston::_UseSpeedUp)
        .field("_force", &Piston::_force)
        .field("frame", &Piston::frame)
        .field("time", &Piston::time)
        .field("localScaleFirt", &Piston::localScaleFirt);
    registry.add<Pistol>("Pistol");
}

}  // namespace game
