/*
 * Ties a Rigidbody component to its Box2D body: creates the body, passes changed fields on to it,
 * derives its mass from the attached colliders and tears it down. ensure_body() creates the body
 * on first need and release_body() undoes that; a null body_ means there is none.
 * apply_definition() compares the public fields with applied_ and calls refresh_mass() when type,
 * constraints or mass changed. That in turn ends by rebuilding the joint for frozen axes, because
 * the joint is anchored at the centre of mass.
 */
#include "engine/physics/rigidbody.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/internal/box2d_math.hpp"
#include "engine/physics/internal/world_impl.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

using physics_internal::to_b2;
using physics_internal::to_vec3;

namespace {
constexpr float kLightestMass = 1e-4f;  // kg; lighter bodies make the solver ill-conditioned

// A Box2D body turns only about z, so the X and Y rotation flags have no effect.
bool freezes_rotation(RigidbodyConstraints c) { return has_any(c, RigidbodyConstraints::FreezeRotationZ); }
}  // namespace

// Does nothing if OnDestroy() has already released the body.
Rigidbody::~Rigidbody() { release_body(); }

void Rigidbody::Awake() {
    if (!ensure_body()) return;
    // A body just created has had everything applied; this catches fields changed since an earlier
    // call created it.
    apply_definition(false);
    adopt_colliders();
}

void Rigidbody::OnEnable() {
    if (!ensure_body()) return;
    if (!body_->IsEnabled()) {
        // It may have been moved while it was out of the world.
        teleport(transform().position(), transform().rotation());
        body_->SetEnabled(true);
        cache_pose();
    }
}

void Rigidbody::OnDisable() {
    // The body is kept, so its fixtures, joints and velocity survive until OnEnable().
    if (body_) body_->SetEnabled(false);
}

void Rigidbody::OnDestroy() {
    // Colliders staying behind (the body alone is destroyed) fall to the next body up, or static.
    std::vector<Collider*> staying = colliders_;
    for (Collider* collider : staying) collider->detach();
    release_body();
    // Reattached only once body_ is gone; inactive colliders stay detached.
    for (Collider* collider : staying)
        if (collider->is_active_and_enabled()) collider->attach();
}

b2Body* Rigidbody::ensure_body() {
    if (body_) return body_;
    // Callers treat nullptr as nothing to do: an inactive or dying object gets no body.
    if (!game_object().active_in_hierarchy() || game_object().destroy_pending()) return nullptr;
    physics_ = &PhysicsWorld::of(world());
    b2BodyDef def;
    def.type = is_kinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position = to_b2(transform().position());
    def.angle = transform().rotation() * kDegToRad;
    // Leads from the b2Body back to this component, so the body must not outlive it.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = physics_->impl().world.CreateBody(&def);
    physics_->impl().enlist(*this);
    applied_ = {};
    apply_definition(true);
    // Without this the first before_step() would see a moved transform and teleport.
    cache_pose();
    return body_;
}

void Rigidbody::release_body() {
    if (!body_) return;
    physics_internal::WorldImpl& impl = physics_->impl();
    // Goes first: DestroyBody() also destroys attached joints, which would leave freeze_joint_
    // dangling.
    destroy_constraint_joints();
    // Collected before any call, since body_lost() may destroy the joint whose edge is being
    // walked.
    std::vector<Joint*> jointed;
    for (b2JointEdge* edge = body_->GetJointList(); edge; edge = edge->next)
        if (Joint* joint = physics_internal::joint_of(edge->joint)) jointed.push_back(joint);
    for (Joint* joint : jointed) joint->body_lost(*this);
    std::vector<Collider*> attached = colliders_;
    for (Collider* collider : attached) collider->detach();
    impl.delist(*this);
    impl.world.DestroyBody(body_);
    body_ = nullptr;
}

// Moves colliders that attached elsewhere before this body existed. Those nearer to another body
// stay where they are.
void Rigidbody::adopt_colliders() {
    for (Collider* collider : game_object().get_components_in_children<Collider>())
        if (collider->attached() && collider->attached_rigidbody() != this && collider->nearest_rigidbody() == this)
            collider->rebuild();
}

void Rigidbody::apply() {
    if (ensure_body()) apply_definition(false);
}

// Applies the fields that differ from what the body was last given.
void Rigidbody::apply_definition(bool force) {
    if (!body_) return;
    Applied& was = applied_;
    const bool kinematic_changed = force || is_kinematic != was.kinematic;
    if (kinematic_changed) {
        body_->SetType(is_kinematic ? b2_kinematicBody : b2_dynamicBody);
        // Targets are meant for a kinematic body; one left over would pull it back after a later
        // switch.
        has_move_position_ = has_move_rotation_ = false;
    }
    // With 0 as the first argument, std::max turns NaN into 0 as well as negative values.
    if (force || drag != was.drag) body_->SetLinearDamping(std::max(0.0f, drag));
    if (force || angular_drag != was.angular_drag) body_->SetAngularDamping(std::max(0.0f, angular_drag));
    if (force || use_gravity != was.use_gravity) body_->SetGravityScale(use_gravity ? 1.0f : 0.0f);
    if (force || collision_detection_mode != was.detection)
        body_->SetBullet(collision_detection_mode != CollisionDetectionMode::Discrete);
    const bool constraints_changed = force || constraints != was.constraints;
    if (constraints_changed) body_->SetFixedRotation(freezes_rotation(constraints));
    const bool mass_changed = force || mass != was.mass;
    was = {mass, drag, angular_drag, use_gravity, is_kinematic, constraints, collision_detection_mode, true};
    // Box2D's SetType() and SetFixedRotation() recompute the mass data, so the custom values must
    // be restored.
    if (kinematic_changed || constraints_changed || mass_changed) refresh_mass();
}

// Spreads `mass` over the solid colliders by area, then puts the centre of mass where it was set.
void Rigidbody::refresh_mass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Written as a negation so that NaN is caught too: 0 becomes 1e-4 kg, NaN becomes 1 kg.
    if (!(mass >= kLightestMass)) {
        log::warn("Rigidbody on '", game_object().name(), "': mass ", mass, " kg is too small; using ", kLightestMass);
        mass = std::max(mass, kLightestMass);
        if (!std::isfinite(mass)) mass = 1.0f;
    }
    float area = 0.0f;
    smallest_extent_ = 0.0f;
    for (const Collider* collider : colliders_) {
        const float solid = collider->solid_area();
        area += solid;
        if (solid > 0.0f) {
            const float extent = collider->smallest_extent();
            smallest_extent_ = smallest_extent_ > 0.0f ? std::min(smallest_extent_, extent) : extent;
        }
    }
    // For example, 6 kg over solid areas of 1 and 2 m² gives density 2, so 2 and 4 kg at weight 1.
    const float density = area > 0.0f ? mass / area : 0.0f;
    for (const Collider* collider : colliders_)
        for (const Collider::Fixture& piece : collider->fixtures_)
            piece.fixture->SetDensity(collider->is_trigger ? 0.0f : density * piece.weight);
    b2MassData data;
    if (area > 0.0f) {
        // SetDensity() alone does not change the body's mass.
        body_->ResetMassData();
        body_->GetMassData(&data);
    } else {
        // No solid shape: a disc half a metre across carries the mass.
        data.mass = mass;
        data.center = {0, 0};
        // m·r²/2 with r = 0.5 m.
        data.I = mass * 0.125f;
    }
    if (custom_center_ || area <= 0.0f) {
        const float central = data.I - data.mass * b2Dot(data.center, data.center);
        const b2Vec2 center = custom_center_ ? to_b2(custom_center_local_) : data.center;
        data.center = center;
        data.I = std::max(central, 1e-6f * data.mass) + data.mass * b2Dot(center, center);
        body_->SetMassData(&data);
    }
    rebuild_constraint_joints();
}

// Frozen position axes are held by a joint to the world's ground body: a line joint for one
// axis, a pin for both. A frozen rotation is Box2D's fixed rotation.
void Rigidbody::rebuild_constraint_joints() {
    destroy_constraint_joints();
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    const bool freeze_x = has_any(constraints, RigidbodyConstraints::FreezePositionX);
    const bool freeze_y = has_any(constraints, RigidbodyConstraints::FreezePositionY);
    if (!freeze_x && !freeze_y) return;
    physics_internal::WorldImpl& impl = physics_->impl();
    const b2Vec2 centre = body_->GetWorldCenter();
    if (freeze_x && freeze_y) {
        b2RevoluteJointDef pin;
        pin.Initialize(impl.ground, body_, centre);
        freeze_joint_ = impl.world.CreateJoint(&pin);
    } else {
        b2WheelJointDef line;
        // The axis is the direction left free: freezing x allows travel along y.
        line.Initialize(impl.ground, body_, centre, freeze_x ? b2Vec2(0, 1) : b2Vec2(1, 0));
        freeze_joint_ = impl.world.CreateJoint(&line);
    }
}

void Rigidbody::destroy_constraint_joints() {
    if (!freeze_joint_) return;
    physics_->impl().world.DestroyJoint(freeze_joint_);
    freeze_joint_ = nullptr;
}

int Rigidbody::hierarchy_depth() const {
    int depth = 0;
    for (const GameObject* up = game_object().parent(); up; up = up->parent()) ++depth;
    return depth;
}

// before_step() takes any difference from this pose for a move made by code, so it must follow the
// engine's own writes.
void Rigidbody::cache_pose() {
    cached_position_ = transform().position();
    cached_rotation_ = transform().rotation();
}

// To the pose, turning the short way so joint angles stay continuous.
void Rigidbody::teleport(Vec3 position, float degrees) {
    if (!body_) return;
    settled_ = false;
    const float angle = body_->GetAngle();
    // From 350 to 10 degrees the difference of -340 wraps to +20, so the body ends at 370.
    body_->SetTransform(to_b2(position), angle + physics_internal::wrap_radians(degrees * kDegToRad - angle));
    body_->SetAwake(true);
    // The joint is still anchored at the old place and would pull the body back.
    if (freeze_joint_) rebuild_constraint_joints();
}

}  // namespace engine
