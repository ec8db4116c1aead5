#pragma once
// The Box2D side of a PhysicsWorld: the b2World, its filter and destruction listener, the
// registries of live bodies, colliders and joints, and the contact book. Internal to the room.

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/physics/internal/contact_book.hpp"

namespace engine {
class Collider;
class Joint;
class PhysicsWorld;
class Rigidbody;
}  // namespace engine

namespace engine::physics_internal {

// The collider that owns a fixture (its user data).
inline Collider* collider_of(const b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}
inline Rigidbody* rigidbody_of(const b2Body* body) {
    return reinterpret_cast<Rigidbody*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}
// The joint component of a Box2D joint; nullptr for the constraint holders of frozen axes.
inline Joint* joint_of(const b2Joint* joint) {
    return reinterpret_cast<Joint*>(const_cast<b2Joint*>(joint)->GetUserData().pointer);
}

struct WorldImpl final : b2ContactFilter, b2DestructionListener {
    explicit WorldImpl(PhysicsWorld& owner);
    ~WorldImpl() override;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    void enlist(Rigidbody& body);
    void delist(Rigidbody& body);
    void enlist(Collider& collider);
    void delist(Collider& collider);
    void enlist(Joint& joint);
    void delist(Joint& joint);

    void sort_bodies_by_depth();
    void before_step(float dt);
    void after_step(float dt);
    void deliver_joint_breaks();

    PhysicsWorld& owner;
    b2World world;
    b2Body* ground = nullptr;  // static, at the origin: the world end of joints
    ContactBook contacts;
    std::uint32_t layer_masks[32];  // bit b of entry a: layers a and b collide
    int velocity_iterations = 12;
    int position_iterations = 8;

    // Parents before children, so a child body's world pose is written after its parent's.
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;
    std::vector<Collider*> collider_scratch;
    // The list is in depth order as of this count of reparentings (World::reparentings); a body
    // coming or going (which reorders the list) clears `bodies_sorted`.
    unsigned sorted_at_reparenting = 0;
    bool bodies_sorted = false;

    struct Break {
        Ref<Joint> joint;
        float force;
    };
    std::vector<Break> breaks;
};

}  // namespace engine::physics_internal
