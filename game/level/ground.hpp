#pragma once
// Marks a surface as ground. The ground probes of body parts and vehicles, the wheel dust and
// the arrows treat an object as ground when it carries a Ground. Its own behaviour: the dust it
// raises where bodies hit it, and the push it may give vehicles rolling on it.
//
// Dust: when a body with a Rigidbody begins touching it, the impact value is
//   s = truncate(|relative velocity| + |velocity of the body|)           (m/s, summed)
// and below `_minForceToParticle` nothing happens; otherwise the effect `_particleName` bursts at
// each of the first three contact points, turned 0 degrees, at strength
//   (mass of the body × 0.75 + 1) × s / 200,
// times the body's DustDamping factor when it has one (game/level/dust_damping.hpp).
//
// Push: with `_UseSpeedUp`, every physics step a contact lasts, a SpeedUpReceiver on the
// touching object (game/level/speed_up_receiver.hpp) that is not blocked gets
// speed_up_push(_force, frame, time) while the run is launched (run_hooks::is_start_game()).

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
    // Real-time seconds before the vehicle's push starts. The name is the templates'; it hides
    // Component::time(), so code here reaches the clock through world().time().
    float time = 0;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
};

// Makes Ground and its fields readable from templates (the level room's registration calls it).
void register_ground_component(engine::ComponentRegistry& registry);

}  // namespace game
