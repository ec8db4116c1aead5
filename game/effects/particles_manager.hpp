#pragma once
// The effect registry: finds a particle effect by name ("Blood", "dust", "wheeldust", "Crash").
// One manager lives in the game scene; its children carry the effects. The registry belongs to
// the world: the first manager created in a world is its instance and holds it, and every
// manager created there rebuilds it from its own active descendants, a second one included.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"

namespace game {

class ParticleElement;

class ParticlesManager : public engine::Component {
public:
    static inline engine::CurrentInstance<ParticlesManager> _instance;
    // Every registered effect of the world by its object's name in lower case (kept by the
    // instance; empty on a later manager).
    std::map<std::string, ParticleElement*> _elements;

    // The effect of `world` whose name equals `particleName` ignoring case, or nullptr.
    static ParticleElement* Get(const engine::World& world, std::string_view particleName);
    // Stops every registered effect from emitting (each reset of the run).
    void StopAllEffect();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
