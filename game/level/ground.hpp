#pragma once
// Marks a surface as ground. The ground probes of body parts and vehicles, the wheel dust and
// the arrows treat an object as ground when it carries a Ground. Its own settings: the dust it
// raises where bodies hit it, and the push it may give vehicles rolling on it.

#include <string>

#include "engine/core/component.hpp"

namespace engine {
class ComponentRegistry;
}

namespace game {

class Ground : public engine::Component {
public:
    std::string _particleName = "dust";  // effect used for impacts
    float _minForceToParticle = 26;      // least impact value that raises dust
    bool _UseSpeedUp = false;            // vehicles rolling on this ground get a push
    float _force = 0;                    // handed to the vehicle's push
    int frame = 0;                       // physics steps of the vehicle's push
    float time = 0;                      // real-time seconds before the vehicle's push starts
};

// Makes Ground and its fields readable from templates (the level room's registration calls it).
void register_ground_component(engine::ComponentRegistry& registry);

}  // namespace game
