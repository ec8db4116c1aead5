#include "engine/physics/fixed_joint.hpp"

#include "engine/physics/internal/box2d_math.hpp"
#include "engine/physics/internal/joint_frames.hpp"

namespace engine {

using physics_internal::to_b2;

// A rigid weld (no stiffness given): Box2D's weld solves point and angle together.
b2Joint* FixedJoint::create(b2World& world, const Frames& frames) {
    b2WeldJointDef def;
    physics_internal::fill_frames(def, frames);
    return world.CreateJoint(&def);
}

}  // namespace engine
