/*
 * Passes each contact begin straight to the run hooks, without reading the collision.
 */
#include "game/hazards/slow_on_hit.hpp"

#include "game/seams/run_hooks.hpp"

namespace game {

void SlowOnHit::OnCollisionEnter(const engine::Collision& /*collision*/) { run_hooks::change_slow_time(world()); }

}  // namespace game
