// Rigidbody: pose and velocity accessors, forces, and the per-step transform sync.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/internal/box2d_math.hpp"
#include "engine/physics/internal/world_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

using physics_internal::finite;
using physics_internal::to_b2;
using physics_internal::to_vec3;

namespace {

// Returns true when the value must be dropped, so callers can use it as a guard and leave the body
// as it was.
bool reject(const Rigidbody& body, const char* what, Vec3 value) {
    if (finite(value)) return false;
    log::error("Rigidbody on '", body.game_object().name(), "': ", what, " is not a number; ignored");
    return true;
}

// Bit for bit: a zero of the other sign or a changed NaN is a change.
bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool same_bits(Vec3 a, Vec3 b) { return same_bits(a.x, b.x) && same_bits(a.y, b.y) && same_bits(a.z, b.z); }

// Box2D reports inertia about the body origin; taking off m·|c|² moves it to the centre of mass.
// With 2 kg, inertia 3 and the centre 1 m from the origin, the result is 1. The clamp keeps
// rounding from making it negative.
float central_inertia(const b2Body& body) {
    const b2Vec2 c = body.GetLocalCenter();
    return std::max(0.0f, body.GetInertia() - body.GetMass() * b2Dot(c, c));
}

}  // namespace

Vec3 Rigidbody::position() const {
    if (!body_) return transform().position();
    b2Vec2 p = body_->GetPosition();
    // Box2D has no z, so it comes from the transform.
    return {p.x, p.y, transform().position().z};
}

void Rigidbody::set_position(Vec3 world_position) {
    if (reject(*this, "position", world_position)) return;
    // The transform is set even when no body can exist, so an inactive object still moves and a
    // body created later starts from there.
    transform().set_position(world_position);
    if (!ensure_body()) return;
    teleport(world_position, rotation());
    // Keeps the next before_step() from taking this move for a second one.
    cache_pose();
}

// The body's angle is not wrapped, so after two full turns this can exceed 720, while after_step()
// gives the transform wrapped degrees.
float Rigidbody::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation(); }

void Rigidbody::set_rotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    transform().set_rotation(degrees);
    if (!ensure_body()) return;
    teleport(position(), degrees);
    cache_pose();
}

Vec3 Rigidbody::velocity() const { return body_ ? to_vec3(body_->GetLinearVelocity()) : Vec3{}; }

// On a kinematic body the value lasts only until before_step(), which computes its own velocity.
void Rigidbody::set_velocity(Vec3 velocity) {
    if (reject(*this, "velocity", velocity) || !ensure_body()) return;
    body_->SetLinearVelocity(to_b2(velocity));
    // Box2D's setter wakes the body only for a non-zero velocity; this wakes it for zero too.
    body_->SetAwake(true);
}

float Rigidbody::angular_velocity() const { return body_ ? body_->GetAngularVelocity() : 0.0f; }

void Rigidbody::set_angular_velocity(float radians_per_second) {
    if (!std::isfinite(radians_per_second) || !ensure_body()) return;
    body_->SetAngularVelocity(radians_per_second);
    body_->SetAwake(true);
}

Vec3 Rigidbody::point_velocity(Vec3 world_point) const {
    return body_ ? to_vec3(body_->GetLinearVelocityFromWorldPoint(to_b2(world_point))) : Vec3{};
}

Vec3 Rigidbody::center_of_mass() const { return body_ ? to_vec3(body_->GetLocalCenter()) : custom_center_local_; }

// Without a body the centre is only stored, and refresh_mass() uses it once a dynamic body exists.
// The z part is dropped.
void Rigidbody::set_center_of_mass(Vec3 local_center) {
    if (reject(*this, "centre of mass", local_center)) return;
    custom_center_ = true;
    custom_center_local_ = {local_center.x, local_center.y, 0};
    refresh_mass();
}

void Rigidbody::reset_center_of_mass() {
    custom_center_ = false;
    refresh_mass();
}

Vec3 Rigidbody::world_center_of_mass() const {
    return body_ ? to_vec3(body_->GetWorldCenter()) : transform().transform_point(custom_center_local_);
}

float Rigidbody::inertia() const { return body_ ? central_inertia(*body_) : 0.0f; }

float Rigidbody::simulated_mass() const { return body_ ? body_->GetMass() : 0.0f; }

// Box2D takes forces and impulses, so the two modes that ignore mass are multiplied by it first.
// For a 2 kg body an Acceleration of 3 becomes 6 N, and a VelocityChange of 3 becomes 6 N·s, which
// is 3 m/s. Box2D ignores all four on a body that is not dynamic.
void Rigidbody::add_force(Vec3 force, ForceMode mode) {
    if (reject(*this, "force", force) || !ensure_body()) return;
    const b2Vec2 f = to_b2(force);
    const float m = body_->GetMass();
    switch (mode) {
        case ForceMode::Force: body_->ApplyForceToCenter(f, true); break;
        case ForceMode::Acceleration: body_->ApplyForceToCenter(m * f, true); break;
        case ForceMode::Impulse: body_->ApplyLinearImpulseToCenter(f, true); break;
        case ForceMode::VelocityChange: body_->ApplyLinearImpulseToCenter(m * f, true); break;
    }
}

void Rigidbody::add_relative_force(Vec3 force, ForceMode mode) {
    if (reject(*this, "force", force) || !ensure_body()) return;
    // Turned into world axes first, then add_force() handles the modes.
    add_force(to_vec3(body_->GetWorldVector(to_b2(force))), mode);
}

// Scales by mode as add_force() does, but a push off the centre of mass also turns the body.
void Rigidbody::add_force_at_position(Vec3 force, Vec3 world_point, ForceMode mode) {
    if (reject(*this, "force", force) || reject(*this, "force position", world_point) || !ensure_body()) return;
    const b2Vec2 f = to_b2(force), at = to_b2(world_point);
    const float m = body_->GetMass();
    switch (mode) {
        case ForceMode::Force: body_->ApplyForce(f, at, true); break;
        case ForceMode::Acceleration: body_->ApplyForce(m * f, at, true); break;
        case ForceMode::Impulse: body_->ApplyLinearImpulse(f, at, true); break;
        case ForceMode::VelocityChange: body_->ApplyLinearImpulse(m * f, at, true); break;
    }
}

void Rigidbody::add_torque(float torque_z, ForceMode mode) {
    if (!std::isfinite(torque_z) || !ensure_body()) return;
    // Torque acts about the centre of mass, so the central inertia is the right factor: with 0.5
    // kg·m², an Acceleration of 4 rad/s² becomes 2 N·m.
    const float inertia = central_inertia(*body_);
    switch (mode) {
        case ForceMode::Force: body_->ApplyTorque(torque_z, true); break;
        case ForceMode::Acceleration: body_->ApplyTorque(inertia * torque_z, true); break;
        case ForceMode::Impulse: body_->ApplyAngularImpulse(torque_z, true); break;
        case ForceMode::VelocityChange: body_->ApplyAngularImpulse(inertia * torque_z, true); break;
    }
}

void Rigidbody::add_explosion_force(float strength, Vec3 centre, float radius, float upwards_modifier,
                                  ForceMode mode) {
    if (!std::isfinite(strength) || !std::isfinite(radius) || !std::isfinite(upwards_modifier) ||
        reject(*this, "explosion centre", centre) || !ensure_body())
        return;
    const Vec3 target = to_vec3(body_->GetWorldCenter());
    const float distance = (target - Vec3{centre.x, centre.y, 0}).length();
    float falloff = 1.0f;
    // With strength 10, radius 4 and distance 1 the falloff is 0.75 and the push 7.5. At the
    // radius or beyond nothing is applied; a radius of 0 or less keeps full strength.
    if (radius > 0.0f) {
        if (distance >= radius) return;
        falloff = 1.0f - distance / radius;
    }
    // The lowered centre changes only the direction, not the falloff. With the blast at (0, 0),
    // the target at (3, 0) and a modifier of 4, the push points along (0.6, 0.8).
    Vec3 direction = (target - Vec3{centre.x, centre.y - upwards_modifier, 0}).normalized();
    if (direction == Vec3{}) direction = {0, 1, 0};  // right at the centre: straight up
    add_force(direction * (strength * falloff), mode);
}

void Rigidbody::move_position(Vec3 world_position) {
    if (reject(*this, "position", world_position) || !ensure_body()) return;
    if (body_->GetType() == b2_kinematicBody) {
        // Only stored here; before_step() aims for it and after_step() clears it. A second call
        // before the step replaces the first.
        has_move_position_ = true;
        move_position_ = world_position;
        return;
    }
    set_position(world_position);
}

void Rigidbody::move_rotation(float degrees) {
    if (!std::isfinite(degrees) || !ensure_body()) return;
    if (body_->GetType() == b2_kinematicBody) {
        has_move_rotation_ = true;
        move_rotation_ = degrees;
        return;
    }
    set_rotation(degrees);
}

void Rigidbody::sleep() {
    if (ensure_body()) body_->SetAwake(false);
}

void Rigidbody::wake_up() {
    if (ensure_body()) body_->SetAwake(true);
}

bool Rigidbody::is_sleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody::set_sweeps_itself(bool sweeps) { sweeps_itself_ = sweeps; }

// Before the step. Kinematic: sweep towards the transform (or the move_position/move_rotation
// target) by velocity, so contacts push; a jump beyond one step's reach is a teleport.
// Dynamic: a transform that differs from what the last sync left was moved by code: teleport.
void Rigidbody::before_step(float dt) {
    if (!body_ || !body_->IsEnabled()) return;
    // Comes before the type test, since a changed is_kinematic decides which branch runs.
    apply_definition(false);
    if (body_->GetType() == b2_kinematicBody) {
        // Each target stands alone: with only a position given, the rotation still follows the
        // transform.
        const Vec3 target = has_move_position_ ? move_position_ : transform().position();
        const float degrees = has_move_rotation_ ? move_rotation_ : transform().rotation();
        const b2Vec2 step = to_b2(target) - body_->GetPosition();
        const float turn = physics_internal::wrap_radians(degrees * kDegToRad - body_->GetAngle());
        // Box2D clamps the travel and turn of one step, so a larger move by velocity would fall
        // short. The factor 0.9 leaves a margin below that clamp.
        if (step.Length() > 0.9f * b2_maxTranslation || std::fabs(turn) > 0.9f * b2_maxRotation) {
            body_->SetTransform(to_b2(target), body_->GetAngle() + turn);
            // Otherwise the body would drift on from the target with its old speed.
            body_->SetLinearVelocity({0, 0});
            body_->SetAngularVelocity(0);
        } else {
            // The speed that covers the distance in exactly one step: 0.1 m with dt 0.02 s gives 5
            // m/s. A target already reached gives zero, which stops the body. dt must not be 0.
            body_->SetLinearVelocity((1.0f / dt) * step);
            body_->SetAngularVelocity(turn / dt);
        }
        return;
    }
    const Vec3 position = transform().position();
    const float degrees = transform().rotation();
    if (position != cached_position_ || degrees != cached_rotation_) {
        teleport(position, degrees);
        // teleport() does not update the cached pose, so without this the same move would be
        // repeated each step.
        cached_position_ = position;
        cached_rotation_ = degrees;
    }
    if (collision_detection_mode == CollisionDetectionMode::Discrete && body_->IsAwake()) {
        // A body crossing more than half its own size in a step is swept like a bullet, unless
        // it sweeps itself.
        const bool fast = !sweeps_itself_ && smallest_extent_ > 0.0f &&
                          body_->GetLinearVelocity().Length() * dt > 0.5f * smallest_extent_;
        if (fast != body_->IsBullet()) body_->SetBullet(fast);
    }
    warn_if_too_fast(dt);
}

void Rigidbody::warn_if_too_fast(float dt) {
    if (warned_speed_ || !body_->IsAwake()) return;
    // Includes the gravity of the coming step, which Box2D adds before it clamps.
    const b2Vec2 v = body_->GetLinearVelocity() + (dt * body_->GetGravityScale()) * physics_->impl().world.GetGravity();
    const float w = body_->GetAngularVelocity();
    if (v.Length() * dt <= b2_maxTranslation && std::fabs(w) * dt <= b2_maxRotation) return;
    // One warning for the life of the component, not one a step.
    warned_speed_ = true;
    log::warn("'", game_object().name(), "' moves at ", v.Length(), " m/s and turns at ", w,
              " rad/s; Box2D clamps a step to ", b2_maxTranslation / dt, " m/s and ", b2_maxRotation / dt,
              " rad/s, so it is slowed down");
}

// After the step: dynamic bodies write their pose to the transform (z is kept); a kinematic
// body that was given a target lands its transform there.
void Rigidbody::after_step() {
    // Cleared before the early return, so finish_sync() never acts on flags from an earlier step.
    wrote_ = skipped_ = false;
    if (!body_ || !body_->IsEnabled()) return;
    Transform& t = transform();
    if (body_->GetType() == b2_dynamicBody) {
        const b2Vec2 p = body_->GetPosition();
        const float angle = body_->GetAngle();
        // The pose must match bit for bit and placement_changes() must equal the count
        // finish_sync() stored; any change to the transform since then forces a write.
        if (settled_ && same_bits(p.x, written_.x) && same_bits(p.y, written_.y) && same_bits(angle, written_.angle) &&
            t.placement_changes() == written_.placement) {
            skipped_ = true;
            return;
        }
        written_.x = p.x;
        written_.y = p.y;
        written_.angle = angle;
        written_.position = {p.x, p.y, cached_position_.z};
        written_.degrees = wrap_degrees(angle * kRadToDeg);
        t.set_position(written_.position);
        t.set_rotation(written_.degrees);
        wrote_ = true;
        return;
    }
    // The transform gets the exact target, not the pose the solver reached. With the flags
    // cleared, the next step follows the transform, which now stands at that target.
    if (has_move_position_) t.set_position(move_position_);
    if (has_move_rotation_) t.set_rotation(move_rotation_);
    has_move_position_ = has_move_rotation_ = false;
}

// Has to wait for every body's after_step(), because a parent written later can still move this
// transform.
void Rigidbody::finish_sync() {
    if (skipped_) return;
    cache_pose();
    // Rounding, or a parent that moved, can make the value read back differ from the one written;
    // the body then stays unsettled and is written again next step. Kinematic bodies never set
    // wrote_, so they never settle.
    settled_ = wrote_ && same_bits(cached_position_, written_.position) && same_bits(cached_rotation_, written_.degrees);
    if (settled_) written_.placement = transform().placement_changes();
}

}  // namespace engine
