#pragma once
// One brick of a brick wall. The bricks of a wall are the children of one parent object; each
// has its own Rigidbody, held fully frozen by the template. The first time the stickman or a
// vehicle (physics layers 9 and 8) knocks any brick, the whole wall comes loose at once: every
// brick under the same parent may move and turn about z. A brick without a parent is a wall of
// its own. Knocks from anything else (props, debris, arrows) leave the wall standing.

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class BrickWall : public engine::Component {
public:
    static constexpr int kVehicleLayer = 8;
    static constexpr int kStickManLayer = 9;

    engine::Ref<engine::Rigidbody> _rigi;  // the brick's own body, found when it starts
    bool _isHit = false;                   // the brick has come loose

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    static void release(BrickWall& brick);
};

}  // namespace game
