#pragma once
// A conveyor belt: every physics step a body touches it, its velocity is replaced by `_Dir` ×
// `_Force` × the physics step's length (so `_Force` 600 at 60 steps a second carries at 10 m/s).
// Bodiless colliders are left alone.

#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

namespace game {

class Conveyor : public engine::Component {
public:
    engine::Vec3 _Dir{1, 0, 0};  // world direction of the belt
    float _Force = 0;            // belt speed factor: the belt runs at _Force × step length, m/s

    void OnCollisionStay(const engine::Collision& collision) override;
};

}  // namespace game
