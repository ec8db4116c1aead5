#pragma once
// Anti-tunnelling for a body part: when a step carried the part farther than its own smallest
// half-size, a ray along that movement finds any solid it passed through, and the part is put
// back just in front of it. While it is enabled the body is not also made a bullet by the
// physics (Rigidbody::set_sweeps_itself); Box2D still sweeps it against static ground.

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class DontGoThroughThings : public engine::Component {
public:
    int layerMask = 0;       // layers that count as solid, bit n for layer n; none when not set
    float skinWidth = 0.1f;  // fraction of the smallest half-size held back as clearance

    // Computed when created, from the part's collider bounds (metres).
    float minimumExtent = 0;
    float partialExtent = 0;
    float sqrMinimumExtent = 0;
    engine::Vec3 previousPosition{};  // body position at the end of the last step (world)
    engine::Ref<engine::Rigidbody> myRigidbody;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
};

}  // namespace game
