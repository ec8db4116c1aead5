/*
 * Runs the physics step of one world and keeps the lists that the step walks. Component changes go
 * into Box2D first, the solver runs, poses come back and overstrained joints are released, and
 * only then do contact and break reports go out, so game code never meets a half-finished step.
 * Each listed body, collider and joint stores its own index, which makes removal cheap but
 * disturbs the order; bodies are therefore sorted by depth again before a step. The layer matrix
 * decides which colliders Box2D may pair.
 */
#include "engine/physics/physics_world.hpp"

#include <chrono>

#include "engine/core/guarded_call.hpp"

#include <algorithm>
#include <exception>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/internal/box2d_math.hpp"
#include "engine/physics/internal/world_impl.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

// The header repeats Box2D's limit as its own number; a Box2D built with another value stops the
// build here.
static_assert(PhysicsWorld::kMaxTranslationPerStep == b2_maxTranslation);

namespace physics_internal {
namespace {

// A slot of -1 means not listed, so adding an item twice leaves a single entry.
template <class T>
void add_to(std::vector<T*>& list, T& item, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(list.size());
    list.push_back(&item);
}

// Fills the gap with the last item: removing B from [A, B, C, D] gives [A, D, C], and D's slot
// becomes 1. The item's own slot is set to -1 last, because when it is itself the last item the
// line above has just written its old index back.
template <class T, class SlotOf>
void remove_from(std::vector<T*>& list, int& slot, SlotOf slot_of) {
    if (slot < 0) return;
    T* last = list.back();
    list[static_cast<std::size_t>(slot)] = last;
    slot_of(*last) = slot;
    list.pop_back();
    slot = -1;
}

}  // namespace

// All mask bits start set, so every pair of layers collides. The ground body comes from a default
// definition, which in Box2D is static and at the origin.
WorldImpl::WorldImpl(PhysicsWorld& owner_world) : owner(owner_world), world(b2Vec2(0.0f, -9.81f)) {
    std::fill(std::begin(layer_masks), std::end(layer_masks), 0xFFFFFFFFu);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    world.SetContactListener(&contacts);
    b2BodyDef def;
    ground = world.CreateBody(&def);
}

// The contact book is declared after the b2World and so is destroyed before it, which is why the
// world must let go of it here.
WorldImpl::~WorldImpl() {
    // The b2World goes with everything in it; nothing of ours may point into it afterwards.
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
}

// Reads a single row of the matrix, which gives the same answer for (a, b) and (b, a) only because
// set_layer_collision writes both. A fixture without a collider collides with everything.
bool WorldImpl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider* first = collider_of(a);
    const Collider* second = collider_of(b);
    if (!first || !second) return true;
    return (layer_masks[first->filter_layer_] >> second->filter_layer_) & 1u;
}

// Box2D calls this when destroying a body takes its joints along. Clearing joint_ keeps release
// from destroying the same joint a second time.
void WorldImpl::SayGoodbye(b2Joint* joint) {
    if (Joint* owner_joint = joint_of(joint)) owner_joint->joint_ = nullptr;
}

void WorldImpl::SayGoodbye(b2Fixture* fixture) {
    if (Collider* collider = collider_of(fixture)) collider->forget_fixture(fixture);
}

void WorldImpl::enlist(Rigidbody& body) {
    add_to(bodies, body, body.registry_slot_);
    bodies_sorted = false;
}
// Removal moves the last body into the gap, possibly ahead of its parent, so the order has to be
// checked again.
void WorldImpl::delist(Rigidbody& body) {
    remove_from(bodies, body.registry_slot_, [](Rigidbody& b) -> int& { return b.registry_slot_; });
    bodies_sorted = false;
}
void WorldImpl::enlist(Collider& collider) { add_to(colliders, collider, collider.registry_slot_); }
void WorldImpl::delist(Collider& collider) {
    remove_from(colliders, collider.registry_slot_, [](Collider& c) -> int& { return c.registry_slot_; });
}
void WorldImpl::enlist(Joint& joint) { add_to(joints, joint, joint.registry_slot_); }
void WorldImpl::delist(Joint& joint) {
    remove_from(joints, joint.registry_slot_, [](Joint& j) -> int& { return j.registry_slot_; });
}

// Parents are written before their children; depths change when parts are torn off and
// reparented, and the list's order when bodies come and go.
void WorldImpl::sort_bodies_by_depth() {
    const unsigned reparentings = owner.world().reparentings();
    if (bodies_sorted && reparentings == sorted_at_reparenting) return;
    bodies_sorted = true;
    sorted_at_reparenting = reparentings;
    // Depths are refreshed and checked in one pass; entry i - 1 is already up to date when entry i
    // is compared with it. Depths 0, 2, 1 call for a sort, 0, 1, 1 do not.
    bool sorted = true;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->depth_ = bodies[i]->hierarchy_depth();
        if (i > 0 && bodies[i]->depth_ < bodies[i - 1]->depth_) sorted = false;
    }
    if (sorted) return;
    std::stable_sort(bodies.begin(), bodies.end(), [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
    // Sorting moves the pointers but not the stored indices. Without this, a later remove_from
    // would overwrite some other body's entry.
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->registry_slot_ = static_cast<int>(i);
}

// Bodies come first and joints last, so a joint built in this pass starts from bodies that have
// already taken in their changes.
void WorldImpl::before_step(float dt) {
    sort_bodies_by_depth();
    for (Rigidbody* body : bodies) body->before_step(dt);
    // A collider's change of shape rebuilds it, which reorders the list: walk a copy.
    collider_scratch = colliders;
    for (Collider* collider : collider_scratch) collider->before_step();
    for (std::size_t i = 0; i < joints.size(); ++i) joints[i]->sync(dt);
}

// Two passes over the bodies: no finish_sync runs until every body has had its after_step.
void WorldImpl::after_step(float dt) {
    for (Rigidbody* body : bodies) body->after_step();
    for (Rigidbody* body : bodies) body->finish_sync();
    const float inv_dt = 1.0f / dt;
    for (Joint* joint : joints) {
        float force = 0;
        if (!joint->exceeds_break_limits(inv_dt, force)) continue;
        // The force was read before this, since the Box2D joint is gone afterwards. The component
        // stays in the list, so the loop remains valid, and broken_ stops the next sync from
        // building it again.
        joint->release();
        joint->broken_ = true;
        breaks.push_back({Ref<Joint>(joint), force});
    }
}

// OnJointBreak to every component of the joint's object, then the joint component goes.
void WorldImpl::deliver_joint_breaks() {
    if (breaks.empty()) return;
    std::vector<Break> broken;
    // Callbacks may cause new breaks; with the list swapped out, those land in breaks and not in
    // the vector being walked.
    broken.swap(breaks);
    for (const Break& b : broken) {
        Joint* joint = b.joint.get();
        if (!joint) continue;
        GameObject& object = joint->game_object();
        std::vector<Ref<Component>> receivers;
        // Held as Refs because one component's OnJointBreak may destroy another that is still
        // waiting its turn.
        for (Component* component : object.get_components<Component>()) receivers.emplace_back(component);
        for (const Ref<Component>& ref : receivers) {
            Component* component = ref.get();
            if (!component) continue;
            guarded_call(*component, "OnJointBreak", [&] { component->OnJointBreak(b.force); });
        }
        // Looked up again, since a callback may already have destroyed the joint.
        if (Joint* still = b.joint.get()) still->world().destroy(*still);
    }
}

}  // namespace physics_internal

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<physics_internal::WorldImpl>(*this)) {}

// Defined here because unique_ptr needs the complete WorldImpl to delete it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(World& world) {
    if (PhysicsWorld* existing = world.system<PhysicsWorld>()) return *existing;
    return world.add_system<PhysicsWorld>(world);
}

Vec3 PhysicsWorld::gravity() const { return physics_internal::to_vec3(impl_->world.GetGravity()); }

// A gravity that is not finite is ignored. Sleeping bodies are not integrated, so without the
// wake-up they would hang where they are under the new gravity.
void PhysicsWorld::set_gravity(Vec3 gravity) {
    if (!physics_internal::finite(gravity)) return;
    impl_->world.SetGravity(physics_internal::to_b2(gravity));
    for (b2Body* body = impl_->world.GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

int PhysicsWorld::velocity_iterations() const { return impl_->velocity_iterations; }
int PhysicsWorld::position_iterations() const { return impl_->position_iterations; }

void PhysicsWorld::set_iterations(int velocity, int position) {
    impl_->velocity_iterations = std::max(1, velocity);
    impl_->position_iterations = std::max(1, position);
}

void PhysicsWorld::set_layer_collision(int layer_a, int layer_b, bool collide) {
    if (layer_a < 0 || layer_a > 31 || layer_b < 0 || layer_b > 31) {
        log::error("layer collision ", layer_a, "/", layer_b, ": layers are 0..31");
        return;
    }
    // Turning off 2 and 5 clears bit 5 of row 2 and bit 2 of row 5, which keeps the matrix
    // symmetric.
    auto set_bit = [&](int row, int column) {
        if (collide)
            impl_->layer_masks[row] |= 1u << column;
        else
            impl_->layer_masks[row] &= ~(1u << column);
    };
    set_bit(layer_a, layer_b);
    set_bit(layer_b, layer_a);
    // Pairs already in contact or already filtered out are looked at again in the next step.
    for (Collider* collider : impl_->colliders)
        if (collider->filter_layer_ == layer_a || collider->filter_layer_ == layer_b)
            for (const auto& piece : collider->fixtures_) piece.fixture->Refilter();
}

bool PhysicsWorld::layers_collide(int layer_a, int layer_b) const {
    if (layer_a < 0 || layer_a > 31 || layer_b < 0 || layer_b > 31) return false;
    return (impl_->layer_masks[layer_a] >> layer_b) & 1u;
}

LayerMask PhysicsWorld::collision_mask(int layer) const {
    return layer >= 0 && layer < 32 ? impl_->layer_masks[layer] : 0u;
}

int PhysicsWorld::body_count() const { return impl_->world.GetBodyCount(); }
int PhysicsWorld::joint_count() const { return impl_->world.GetJointCount(); }
int PhysicsWorld::touching_pairs() const { return impl_->contacts.touching_pairs(); }

void PhysicsWorld::fixed_step() { step(static_cast<float>(world_.time().fixed_delta())); }

void PhysicsWorld::step(float dt) {
    // Also turns away NaN, and protects the divisions by dt further on.
    if (!(dt > 0.0f)) return;
    physics_internal::WorldImpl& impl = *impl_;
    impl.before_step(dt);
    // Must precede Step, because Box2D calls the contact listener from inside it.
    impl.contacts.begin_step();
    const auto solver_start = std::chrono::steady_clock::now();
    impl.world.Step(dt, impl.velocity_iterations, impl.position_iterations);
    solver_seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - solver_start).count();
    impl.contacts.end_step();
    impl.after_step(dt);
    impl.contacts.collect();
    // Reports wait until poses are written and broken joints released; breaks go out after the
    // contacts.
    impl.contacts.deliver();
    impl.deliver_joint_breaks();
}

}  // namespace engine
