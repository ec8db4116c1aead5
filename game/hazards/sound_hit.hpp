#pragma once
// A surface that thuds when a body part hits it hard enough: one clip of its list, as loud as
// the impact speed over `_maxForceToSound` (not clamped: a faster hit asks for more than 1).
// Silent during the menu showcase.

#include "engine/core/component.hpp"
#include "game/effects/random_audio.hpp"

namespace game {

class SoundHit : public RandomAudio {
public:
    float _minForceToSound = 10;  // m/s: slower impacts make no sound (not-a-number fails too)
    float _maxForceToSound = 30;  // m/s: the impact speed that plays at volume scale 1

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
