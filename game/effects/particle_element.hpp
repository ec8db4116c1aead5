#pragma once
// One effect: a burst of particles at a point, sized by the strength of what caused it.

#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/render/particle_curves.hpp"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticleElement : public engine::Component {
public:
    int _emissionCount = 10;     // particles in a burst at strength 1
    float _maxStrength = 5;      // strengths above this are cut to it
    bool _affectCount = true;    // strength scales the particle count
    bool _affectLifeTime = true;
    bool _affectSpeed = true;
    bool _affectSize = true;

    // Taken from the effect when created: its values at strength 1.
    float _origLifeTime = 0;
    float _origSpeed = 0;
    float _origSize = 0;
    // The current burst.
    int _count = 0;
    float _lifeTime = 0;
    float _speed = 0;
    float _size = 0;

    // One burst at the world `position`, turned to `angle` degrees about z.
    void Emit(engine::Vec3 position, float angle, float strength);
    void StopEffect();
    int EmissionCount() const { return _emissionCount; }

    engine::ParticleSystem* particle() const { return _particle; }

    void Awake() override;

private:
    engine::ParticleSystem* _particle = nullptr;
    // The effect's own ranges at strength 1, so a burst keeps their spread.
    engine::FloatRange authored_lifetime_, authored_speed_, authored_size_;
};

}  // namespace game
