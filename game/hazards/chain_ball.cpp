#include "game/hazards/chain_ball.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game {

void ChainBall::Start() { _rigi = game_object().get_component<engine::Rigidbody>(); }

void ChainBall::Update() {
    engine::Rigidbody* body = _rigi.get();
    if (!body) return;
    // Euler angles (0, 0, z): in the plane the only angle a body has is z, so the body is moved
    // only when its angle and the object's have parted (code turned the object). Moving it to
    // the angle it already has would wake it every frame and a resting ball could never sleep.
    const float z = transform().euler_angles().z;
    if (body->rotation() != z) body->move_rotation(z);
}

}  // namespace game
