#pragma once
// A bounce pad: each new contact kicks the touching body away from the pad's centre, by
// `_BounceForce` per metre between the centre and the first contact point (not normalised: the
// farther from the centre, the harder; dead centre gives nothing). The kick fades out over
// `_BounceFrames` physics steps. Disabling or destroying the pad stops its running kicks.
//
// Only a contact on the pad's top counts: its normal within 60 degrees of the pad's down. A foot
// caught against the side of a pad's housing, kicked at each new touch, jerked the body lying
// beside the pad every second or so, and the run never came to rest.

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/physics_types.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class Bouncy : public engine::Component {
public:
    float _BounceForce = 3000;                           // per metre of contact offset (world axes)
    engine::ForceMode _ForceMode = engine::ForceMode::Force;
    int _BounceFrames = 5;                               // physics steps one kick fades over

    // Starts a fading kick of `force` (world axes) on `rigi` over `frames` steps.
    void AddForce(engine::Vec3 force, engine::Ref<engine::Rigidbody> rigi, int frames);

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDisable() override;
};

}  // namespace game
