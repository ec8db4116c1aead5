#pragma once
// A surface that starts the run's freeze-frame whenever anything begins touching it: no filter
// by body, state or time.

#include "engine/core/component.hpp"

namespace game {

class SlowOnHit : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
