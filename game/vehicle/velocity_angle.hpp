#pragma once
// Keeps a body spinning at a fixed rate: each physics step its angular velocity is set to
// `_velocity` (a saw blade, a propeller).

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class VelocityAngle : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> _rigidbody;  // none: the body on this object
    float _velocity = 0;                        // radians per second about z

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
