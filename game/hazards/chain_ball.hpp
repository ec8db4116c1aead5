#pragma once
// The heavy ball at the end of a swinging chain. Every frame it puts its body's rotation back to
// a turn about z alone, the object's own angle about z, so however the chain jerks it the ball
// only ever turns in the plane of the level.

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class ChainBall : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> _rigi;  // the ball's own body, found when it starts

    void Start() override;
    void Update() override;
};

}  // namespace game
