#include "game/hazards/sound_hit.hpp"

#include "game/level/contact_sides.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/seams/run_hooks.hpp"

namespace game {

void SoundHit::OnCollisionEnter(const engine::Collision& collision) {
    if (!on_other_side<StickManPart>(collision)) return;
    const float speed = collision.relativeVelocity.length();
    if (!(speed >= _minForceToSound)) return;
    if (run_hooks::ShowcasePlaying(world())) return;
    Play(_AudioClip, speed / _maxForceToSound);
}

}  // namespace game
