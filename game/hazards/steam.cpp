/*
 * Answers each stay report with a new fading push, after a one-time check that may start the slow
 * time.
 */
#include "game/hazards/steam.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/hazards/fading_push.hpp"
#include "game/seams/run_hooks.hpp"

namespace game {

void Steam::AddForce(engine::Vec3 force, engine::Ref<engine::Rigidbody> rigi, int frames) {
    start_fading_push(*this, rigi, force, frames, _ForceMode);
}

void Steam::OnTriggerStay(engine::Collider& other) {
    if (run_hooks::showcase_playing(world()) && !_isSlow && other.game_object().layer() != kIgnoredLayer) {
        _isSlow = true;
        run_hooks::change_slow_time(world());
    }
    // Outside the condition above, so layer 5 is pushed too. The defaults give (0, 1, 0) * 3000 =
    // (0, 3000, 0).
    AddForce(VectorForce * _SteamFoece, other.attached_rigidbody(), _BounceFrames);
}

}  // namespace game
