/*
 * Applies a force that fades linearly over a number of physics steps.
 */
#include "game/hazards/fading_push.hpp"

#include "engine/physics/rigidbody.hpp"

namespace game {
namespace {

engine::Sequence fading_push(engine::Ref<engine::Rigidbody> body, engine::Vec3 force, int frames,
                             engine::ForceMode mode) {
    for (int i = 0; i < frames; ++i) {
        // Looked up again on each step, because the body may be destroyed while the sequence
        // waits.
        engine::Rigidbody* target = body.get();
        if (!target) co_return;
        // With 5 frames the shares are 1, 0.8, 0.6, 0.4 and 0.2.
        const float left = 1.0f - static_cast<float>(i) / static_cast<float>(frames);
        target->add_force(force * left, mode);
        co_await engine::next_fixed_step();
    }
}

}  // namespace

engine::SequenceHandle start_fading_push(engine::Component& owner, engine::Ref<engine::Rigidbody> body,
                                         engine::Vec3 force, int frames, engine::ForceMode mode) {
    return owner.start_sequence(fading_push(body, force, frames, mode));
}

}  // namespace game
