#pragma once
// The engine's hum: a looping source whose pitch rises with the vehicle's forward speed, from
// `_Pitch` at rest to `_MaxPitch` at 20 m/s, and follows slow motion.

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class EngineAudio : public engine::Component {
public:
    float _Pitch = 1;     // pitch at rest and below
    float _MaxPitch = 2;  // pitch at 20 m/s and above
    engine::Ref<engine::AudioSource> _AudioSource;  // none: the source on this object
    float _pitch = 0;     // the pitch at time scale 1 for the last speed

    float Value() const { return _pitch; }
    // The pitch for a forward speed of `speed` m/s.
    void set_value(float speed);

    void Awake() override;
    void Update() override;
};

}  // namespace game
