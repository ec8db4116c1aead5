#pragma once
// Fills what every joint definition shares from where the joint's two frames are now: the
// connected body (or the ground) is body A, the joint's own body is body B, so a joint angle is
// the own body's turn relative to the connected one.

#include <box2d/box2d.h>

#include "engine/physics/internal/box2d_math.hpp"
#include "engine/physics/joint.hpp"

namespace engine::physics_internal {

template <class Definition>
void fill_frames(Definition& def, const Joint::Frames& frames) {
    def.bodyA = frames.other;
    def.bodyB = frames.own;
    def.localAnchorA = frames.other->GetLocalPoint(to_b2(frames.connected_anchor_world));
    def.localAnchorB = frames.own->GetLocalPoint(to_b2(frames.own_anchor_world));
    def.referenceAngle = frames.own->GetAngle() - frames.other->GetAngle();
    def.collideConnected = frames.collide;
}

}  // namespace engine::physics_internal
