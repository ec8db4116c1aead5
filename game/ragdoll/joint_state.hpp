#pragma once
// Whether a joint between two bodies still holds, and letting one go at once.

#include "engine/core/world.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game {

// A joint between two bodies exists until it breaks (the physics removes it), is destroyed, or
// loses its connected body (a destroyed vehicle lets go of its riders).
inline bool joint_exists(const engine::Joint* joint) {
    return joint && !joint->destroy_pending() && joint->connected_body.get() != nullptr;
}

// Takes the joint out of the physics now (the next step no longer sees it) and destroys it at
// the end of the frame.
inline void destroy_joint(engine::Joint& joint) {
    joint.set_enabled(false);
    joint.world().destroy(joint);
}

}  // namespace game
