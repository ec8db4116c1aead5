#pragma once
// A conveyor belt: every physics step a body touches it, its velocity is replaced by `_Dir` ×
// `_Force` × the physics step's length (so `_Force` 600 at 60 steps a second carries at 10 m/s).
// Bodiless colliders are left alone, and so is a body touching an end, a corner or the underside
// of the belt rather than its top (the contact's normal more than 45 degrees off the belt
// object's up): set going into the belt, a body lying against the end of a roof duct's belt
// never moved and never came to rest.
//
// A body the belt cannot carry (pressed against a wall or a saw's housing, held back by the rest
// of a body lying off the belt, or put back by the body's anti-tunnelling) is let go: when in a
// step it covered less than half of what the belt's speed should carry it along the belt's
// surface, the belt stops setting its velocity (it only pulls it along at 20 m/s², as a real
// belt's friction pulls what slips on it, so the step shows how the body really moves) until it
// has been off the belt for five seconds, longer than the run's 3 s countdown. Carried for ever,
// such a body read as moving at the belt's speed every step while it never went anywhere, and
// the run never came to rest; forgotten after half a second, a body rocking on a belt's edge was
// carried afresh at each touch, once a second.

#include <cstdint>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class Conveyor : public engine::Component {
public:
    engine::Vec3 _Dir{1, 0, 0};  // world direction of the belt
    float _Force = 0;            // belt speed factor: the belt runs at _Force × step length, m/s

    void OnCollisionStay(const engine::Collision& collision) override;

private:
    struct Touch {
        engine::Ref<engine::Rigidbody> body;
        std::int64_t seen = 0;     // the last step it touched the belt
        std::int64_t carried = -1; // the last step the belt set its velocity
        engine::Vec3 from{};       // where it was then
        bool held = false;         // let go: something keeps it from going with the belt
    };
    Touch& touch_of(engine::Rigidbody& body, std::int64_t step);

    std::vector<Touch> touches_;
};

}  // namespace game
