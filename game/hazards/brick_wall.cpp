#include "game/hazards/brick_wall.hpp"

#include <cstddef>

#include "engine/core/game_object.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game {

void BrickWall::Start() { _rigi = game_object().get_component<engine::Rigidbody>(); }

void BrickWall::OnCollisionEnter(const engine::Collision& collision) {
    if (_isHit || !collision.game_object) return;
    const int layer = collision.game_object->layer();
    if (layer != kVehicleLayer && layer != kStickManLayer) return;
    engine::GameObject* wall = game_object().parent();
    if (!wall) {
        release(*this);
        return;
    }
    for (std::size_t i = 0; i < wall->child_count(); ++i) {
        BrickWall* brick = wall->child(i).get_component<BrickWall>();
        // A brick yet to start has not found its body; its object has it all the same.
        if (brick && brick->game_object().get_component<engine::Rigidbody>()) release(*brick);
    }
}

// Loose: free to move, and to turn in the plane (the x and y turns a side view never has).
void BrickWall::release(BrickWall& brick) {
    brick._isHit = true;
    engine::Rigidbody* body = brick._rigi.get();
    if (!body) body = brick.game_object().get_component<engine::Rigidbody>();
    if (!body) return;
    body->constraints = engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationY;
    body->apply();
}

}  // namespace game
