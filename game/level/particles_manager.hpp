#pragma once
// The effect registry: finds a particle effect by name ("Blood", "dust", "wheeldust", "Crash").
// One manager lives in the game scene; its children carry the effects. The registry is rebuilt
// from the manager's active descendants each time a manager is created.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"

namespace game {

class ParticleElement;

class ParticlesManager : public engine::Component {
public:
    static inline ParticlesManager* _instance = nullptr;
    // Every registered effect by its object's name in lower case.
    static inline std::map<std::string, ParticleElement*> _elements;

    // The effect whose name equals `particleName` ignoring case, or nullptr.
    static ParticleElement* Get(std::string_view particleName);
    // Stops every registered effect from emitting (each reset of the run).
    void StopAllEffect();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
