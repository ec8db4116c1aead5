#pragma once
// A steam vent: every physics step a collider stays in its trigger, the body it belongs to gets
// a new fading push along `VectorForce` (so a body that stays carries up to `_BounceFrames`
// pushes at once and settles at (N + 1)/2 times the push per step). During the menu showcase the
// first thing to stay in it (unless on layer 5) starts the freeze-frame, once in the vent's life.

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/physics_types.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class Steam : public engine::Component {
public:
    static constexpr int kIgnoredLayer = 5;  // level data's layer the vent never slows time for

    float _SteamFoece = 3000;                            // size of the push (per unit of VectorForce)
    engine::ForceMode _ForceMode = engine::ForceMode::Force;
    int _BounceFrames = 5;                               // physics steps one push fades over
    engine::Vec3 VectorForce{0, 1, 0};                   // world direction of the push
    bool _isSlow = false;                                // this vent has started the freeze-frame

    // Starts a fading push of `force` (world axes) on `rigi` over `frames` steps; none: nothing.
    void AddForce(engine::Vec3 force, engine::Ref<engine::Rigidbody> rigi, int frames);

    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game
