#include "engine/physics/fixed_joint.hpp"

#include "engine/physics/internal/box2d_math.hpp"

namespace engine {

using physics_internal::to_b2;

// A rigid weld (no stiffness given): Box2D's weld solves point and angle together.
b2Joint* FixedJoint::create(b2World& world, const Frames& frames) {
    b2WeldJointDef def;
    def.bodyA = frames.other;
    def.bodyB = frames.own;
    def.localAnchorA = frames.other->GetLocalPoint(to_b2(frames.connected_anchor_world));
    def.localAnchorB = frames.own->GetLocalPoint(to_b2(frames.own_anchor_world));
    def.referenceAngle = frames.own->GetAngle() - frames.other->GetAngle();
    def.collideConnected = frames.collide;
    return world.CreateJoint(&def);
}

}  // namespace engine
