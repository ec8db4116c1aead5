/*
 * Filters contact begins by body part, speed and showcase, then plays a clip scaled by speed.
 */
#include "game/hazards/sound_hit.hpp"

#include "game/level/contact_sides.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/seams/run_hooks.hpp"

namespace game {

void SoundHit::OnCollisionEnter(const engine::Collision& collision) {
    if (!on_other_side<StickManPart>(collision)) return;
    const float speed = collision.relative_velocity.length();
    if (!(speed >= _minForceToSound)) return;
    if (run_hooks::showcase_playing(world())) return;
    // With the default 30, 15 m/s gives 0.5 and 45 gives 1.5.
    Play(_AudioClip, speed / _maxForceToSound);
}

}  // namespace game
