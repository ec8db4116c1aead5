#pragma once
// Bookkeeping of touching collider pairs. Box2D reports contacts per fixture pair (and per edge
// of a chain), so a pair of colliders may touch through several Box2D contacts at once; a pair
// begins when its first contact begins and ends when its last one ends. Box2D's callbacks only
// write here; after the step collect() turns the changes into reports and deliver() hands them
// to the components, outside every Box2D call.
//
// Contacts that end outside a step (a collider disabled or destroyed, a body disabled) are held
// and reported after the next step, to the sides whose colliders still exist.

#include <box2d/box2d.h>

#include <cstdint>
#include <compare>
#include <map>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/collision.hpp"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::physics_internal {

class ContactBook final : public b2ContactListener {
public:
    // Brackets Box2D's step: contacts ending outside it are held for the next report.
    void begin_step();
    void end_step() { in_step_ = false; }
    // After the step: this step's reports, from the pairs' changes and the live contacts.
    void collect();
    // Hands the collected reports to the components.
    void deliver();

    int touching_pairs() const;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* old_manifold) override;

private:
    // Pairs are kept in the order of their collider ids, which follow creation order: events
    // then come out in the same order in every world built the same way. (Hashing the ids,
    // which count up across the whole process, made a second world in the same process
    // deliver in another order and play out differently.)
    struct Key {
        std::uint64_t low, high;  // collider ids, low < high
        auto operator<=>(const Key&) const = default;
    };
    struct Point {
        b2Vec2 point;
        b2Vec2 normal;  // from side a towards side b
        float separation;
    };
    // Side a is the collider with the lower id.
    struct Pair {
        Ref<Collider> a, b;
        Ref<Rigidbody> body_a, body_b;  // as the pair began
        std::vector<b2Contact*> contacts;
        bool trigger = false;
        bool was_touching = false;    // at the start of this step
        bool touched_in_step = false;
        bool enter_captured = false;
        b2Vec2 enter_velocity{0, 0};  // of b relative to a, before the solver
        std::vector<Point> enter_points;
    };
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        bool trigger;
        Ref<Collider> a, b;
        Ref<Rigidbody> body_a, body_b;
        b2Vec2 velocity{0, 0};  // of b relative to a
        b2Vec2 impulse{0, 0};   // on b
        std::uint32_t first_point = 0, point_count = 0;
    };

    Key key_of(b2Contact* contact, bool& flipped) const;
    void add_event(Kind kind, const Pair& pair);
    void measure(const Pair& pair, Event& event, bool with_points);
    void deliver(const Event& event, bool to_side_a);
    void deliver_collision(const Event& event, bool to_side_a, Collider& self, Collider& other,
                           const Ref<GameObject>& first, const Ref<GameObject>& second);

    std::map<Key, Pair> pairs_;
    std::vector<Event> events_;
    std::vector<Event> held_exits_;  // ended outside a step
    std::vector<Point> points_;
    std::vector<Event> delivering_;
    Collision scratch_;
    b2Contact* just_begun_ = nullptr;
    bool in_step_ = false;
};

}  // namespace engine::physics_internal
