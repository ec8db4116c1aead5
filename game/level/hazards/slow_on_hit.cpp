/*
 * Passes the first touch of each collision to the run's slow-time hook.
 */
#include "game/level/hazards/slow_on_hit.hpp"

#include "game/run/run_hooks.hpp"

namespace game {

void SlowOnHit::OnCollisionEnter(const engine::Collision& /*collision*/) { run_hooks::ChangeSlowTime(); }

}  // namespace game
