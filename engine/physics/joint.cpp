/*
 * Keeps one Box2D joint in line with the component's public fields. Enabling only registers the
 * component; sync, run before each step, builds the joint once both bodies exist and rebuilds it
 * when the fields differ from the snapshot in built_. A null joint_ means nothing is built. After
 * the step exceeds_break_limits judges the anchors and the reaction, and once the world has set
 * broken_, sync builds nothing more.
 */
#include "engine/physics/joint.hpp"

#include <cmath>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/internal/box2d_math.hpp"
#include "engine/physics/internal/world_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

using physics_internal::to_vec3;

// Repeats OnDisable's work, which is harmless after it: release stops at a null joint_, and
// delisting stops at a negative slot.
Joint::~Joint() {
    release();
    if (physics_) physics_->impl().delist(*this);
}

void Joint::OnEnable() {
    physics_ = &PhysicsWorld::of(world());
    physics_->impl().enlist(*this);
}

void Joint::OnDisable() {
    release();
    if (physics_) physics_->impl().delist(*this);
}

void Joint::OnDestroy() { OnDisable(); }

// Box2D keeps impulses, so the reading needs the step's rate: 2 N·s over 1/60 s is 120 N.
Vec3 Joint::current_force() const { return joint_ ? to_vec3(joint_->GetReactionForce(inv_dt_)) : Vec3{}; }

float Joint::current_torque() const { return joint_ ? joint_->GetReactionTorque(inv_dt_) : 0.0f; }

// Before each step: rebuild after a change of definition, build when both bodies are there,
// then let the concrete joint drive its motor.
void Joint::sync(float dt) {
    inv_dt_ = 1.0f / dt;
    if (broken_) return;
    if (joint_ && definition_changed()) release();
    if (!joint_) build();
    if (joint_) before_step(dt);
}

// With auto configuration on, build writes connected_anchor itself, so it is compared only when
// that is off. Break limits are absent because they are read afresh after each step.
bool Joint::definition_changed() const {
    return connected_body.get() != built_.connected || anchor != built_.anchor ||
           auto_configure_connected_anchor != built_.auto_anchor || enable_collision != built_.collide ||
           (!auto_configure_connected_anchor && connected_anchor != built_.connected_anchor);
}

void Joint::build() {
    Rigidbody* own = get_component<Rigidbody>();
    if (!own) {
        if (!warned_no_body_) log::error(type_name(), " on '", game_object().name(), "' needs a Rigidbody on its object");
        warned_no_body_ = true;
        return;
    }
    Rigidbody* other = connected_body.get();
    if (slack_ && !other) return;  // the connected body is gone; a new one revives the joint
    slack_ = false;
    if (other == own) {
        if (!warned_no_body_) log::error(type_name(), " on '", game_object().name(), "' is connected to its own body");
        warned_no_body_ = true;
        return;
    }
    b2Body* own_body = own->ensure_body();
    b2Body* other_body = other ? other->ensure_body() : physics_->impl().ground;
    if (!own_body || !other_body) return;  // wait until both are in the world

    const Vec3 own_anchor = transform().transform_point(anchor);
    // Expresses our anchor's world point in the other body's coordinates: for a point at (3, 2)
    // and an unrotated, unscaled body at (1, 2) that is (2, 0).
    if (auto_configure_connected_anchor)
        connected_anchor = other ? other->transform().inverse_transform_point(own_anchor) : own_anchor;
    const Vec3 connected_at = other ? other->transform().transform_point(connected_anchor) : connected_anchor;

    joint_ = create(physics_->impl().world, Frames{own_body, other_body, own_anchor, connected_at, enable_collision});
    joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
    // Taken after connected_anchor is filled in, so the snapshot holds the value actually built.
    built_ = {other, anchor, connected_anchor, auto_configure_connected_anchor, enable_collision};
}

void Joint::release() {
    if (!joint_) return;
    physics_->impl().world.DestroyJoint(joint_);
    joint_ = nullptr;
}

// Compares with the body last built against, as connected_body may no longer resolve. Losing our
// own body leaves slack_ alone, so sync can build again later.
void Joint::body_lost(const Rigidbody& body) {
    if (&body == built_.connected) slack_ = true;
    release();
}

bool Joint::exceeds_break_limits(float inv_dt, float& force) const {
    if (!joint_) return false;
    const b2Vec2 apart = joint_->GetAnchorA() - joint_->GetAnchorB();
    // Written as a negated <= so that a NaN distance also counts as broken.
    if (!(apart.Length() <= kMostStretch)) {
        // Given way at its limit, as far as anyone listening can tell.
        const float reaction = joint_->GetReactionForce(inv_dt).Length();
        force = std::isfinite(break_force) ? break_force : (std::isfinite(reaction) ? reaction : 0.0f);
        return true;
    }
    const bool finite_force = std::isfinite(break_force), finite_torque = std::isfinite(break_torque);
    if (!finite_force && !finite_torque) return false;
    force = joint_->GetReactionForce(inv_dt).Length();
    const float torque = std::fabs(joint_->GetReactionTorque(inv_dt));
    // Limits are strict: a torque of -60 breaks a limit of 50, one of exactly 50 holds. The force
    // reported is the reaction force even when torque broke the joint.
    return (finite_force && force > break_force) || (finite_torque && torque > break_torque);
}

}  // namespace engine
