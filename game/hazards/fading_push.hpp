#pragma once
// The fading push of pads, vents, boosters and levers: a force F applied on N physics steps in a
// row, F × (1 − i/N) on step i, so the first step gets all of it and the last F/N. Each push is
// a sequence of the hazard that started it: several may run on one body at once, a push whose
// body is gone applies nothing more, and it stops with its owner (disabled or destroyed).
#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

// Starts the push on `owner`. The first share is applied at once (it acts in the coming physics
// step), the others after each following step. `body` may be none: nothing is applied.
engine::SequenceHandle start_fading_push(engine::Component& owner, engine::Ref<engine::Rigidbody> body,
                                         engine::Vec3 force, int frames, engine::ForceMode mode);

}  // namespace game
