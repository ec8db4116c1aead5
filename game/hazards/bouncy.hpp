#pragma once
// A bounce pad: each new contact kicks the touching body away from the pad's centre, by
// `_BounceForce` per metre between the centre and the first contact point (not normalised: the
// farther from the centre, the harder; dead centre gives nothing). The kick fades out over
// `_BounceFrames` physics steps. Disabling or destroying the pad stops its running kicks.
//
// Only a contact on the pad's top counts: its normal within 60 degrees of the pad's down. A foot
// caught against the side of a pad's housing, kicked at each new touch, jerked the body lying
// beside the pad every second or so, and the run never came to rest.
//
// A body that keeps coming back is kicked three times: a body (rigidbody) that lands again within
// 3 s of its last landing is kicked only while that makes three kicks in a row or fewer; it
// must stay off the pad 3 s before it is kicked again. A leg resting on a pad beside the body
// lying next to it was kicked up and fell back onto it every second for ever.

#include <vector>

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

private:
    // Whether this landing of `body` may be kicked (see above); notes the landing.
    bool kick_again(engine::Rigidbody& body);

    struct Landing {
        engine::Ref<engine::Rigidbody> body;
        double at = 0;  // game time of its last landing
        int kicks = 0;  // landings in a row, each within 3 s of the one before
    };
    std::vector<Landing> landings_;
};

}  // namespace game
