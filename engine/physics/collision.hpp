#pragma once
// One contact report, as OnCollisionEnter/Stay/Exit receive it. It is written from the point of
// view of the receiver: `collider`, `rigidbody` and `game_object` are the OTHER side (what the
// receiver reacts to); `this_collider` and `this_rigidbody` are the receiver's side.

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
    Collider* this_collider = nullptr;
    Collider* other_collider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;        // the other collider
    Rigidbody* rigidbody = nullptr;      // the other collider's body; nullptr when it is static
    GameObject* game_object = nullptr;    // the other body's object, else the other collider's
    Transform* transform = nullptr;      // game_object's transform
    Collider* this_collider = nullptr;
    Rigidbody* this_rigidbody = nullptr;
    // Enter: the points where the contact began. Stay: the points after this step. Exit: none.
    std::vector<ContactPoint> contacts;
    // Velocity of the other side relative to this one at the contact, m/s, world axes. On Enter
    // it is taken before the solver resolved the impact (the closing speed of the hit).
    Vec3 relative_velocity{};
    // Impulse the solver gave this side during the step, newton-seconds, world axes.
    Vec3 impulse{};

    int contact_count() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& contact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};

}  // namespace engine
