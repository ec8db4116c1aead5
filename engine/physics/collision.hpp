#pragma once
// One contact report, as OnCollisionEnter/Stay/Exit receive it. It is written from the point of
// view of the receiver: `collider`, `rigidbody` and `gameObject` are the OTHER side (as in the
// rules the game was written from); `thisCollider` and `thisRigidbody` are the receiver's side.

#include <cstddef>
#include <vector>

#include "engine/base/math.hpp"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point{};           // world, metres
    Vec3 normal{};          // world unit vector, from the other collider towards this one
    float separation = 0;   // metres; below 0 when the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;        // the other collider
    Rigidbody* rigidbody = nullptr;      // the other collider's body; nullptr when it is static
    GameObject* gameObject = nullptr;    // the other body's object, else the other collider's
    Transform* transform = nullptr;      // gameObject's transform
    Collider* thisCollider = nullptr;
    Rigidbody* thisRigidbody = nullptr;
    // Enter: the points where the contact began. Stay: the points after this step. Exit: none.
    std::vector<ContactPoint> contacts;
    // Velocity of the other side relative to this one at the contact, m/s, world axes. On Enter
    // it is taken before the solver resolved the impact (the closing speed of the hit).
    Vec3 relativeVelocity{};
    // Impulse the solver gave this side during the step, newton-seconds, world axes.
    Vec3 impulse{};

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};

}  // namespace engine
