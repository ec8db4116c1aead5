#include "game/hazards/conveyor.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/time/time.hpp"

namespace game {

void Conveyor::OnCollisionStay(const engine::Collision& collision) {
    engine::Rigidbody* body = collision.rigidbody;
    if (!body) return;
    body->set_velocity(_Dir * (_Force * static_cast<float>(time().fixed_delta())));
}

}  // namespace game
