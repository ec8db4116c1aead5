#include "engine/physics/internal/contact_book.hpp"

#include "engine/core/guarded_call.hpp"

#include <algorithm>
#include <exception>
#include <iterator>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/internal/box2d_math.hpp"
#include "engine/physics/internal/world_impl.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine::physics_internal {
namespace {

bool awake(const Ref<Rigidbody>& body) {
    const Rigidbody* rb = body.get();
    return rb && !rb->is_sleeping();
}

}  // namespace

ContactBook::Key ContactBook::key_of(b2Contact* contact, bool& flipped) const {
    const Collider* a = collider_of(contact->GetFixtureA());
    const Collider* b = collider_of(contact->GetFixtureB());
    // The smaller id goes first, so a pair has one key whichever way round Box2D lists its
    // fixtures: ids 7 and 3 give {3, 7} with flipped set. Both fixtures must still lead to their
    // colliders here.
    flipped = a->id_ > b->id_;
    return flipped ? Key{b->id_, a->id_} : Key{a->id_, b->id_};
}

void ContactBook::begin_step() {
    in_step_ = true;
    just_begun_ = nullptr;
    for (auto& [key, pair] : pairs_) {
        // Must run before the world steps, because the callbacks change the contact list and the
        // state at the start of the step would be lost.
        pair.was_touching = !pair.contacts.empty();
        pair.touched_in_step = false;
        pair.enter_captured = false;
        pair.enter_points.clear();
    }
}

int ContactBook::touching_pairs() const {
    return static_cast<int>(std::count_if(pairs_.begin(), pairs_.end(), [](const auto& p) { return !p.second.contacts.empty(); }));
}

void ContactBook::BeginContact(b2Contact* contact) {
    bool flipped = false;
    const Key key = key_of(contact, flipped);
    auto [it, fresh] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    if (fresh) {
        Collider* a = collider_of(flipped ? contact->GetFixtureB() : contact->GetFixtureA());
        Collider* b = collider_of(flipped ? contact->GetFixtureA() : contact->GetFixtureB());
        pair.a = a;
        pair.b = b;
        pair.body_a = a->attached_rigidbody();
        pair.body_b = b->attached_rigidbody();
        pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    }
    pair.contacts.push_back(contact);
    pair.touched_in_step = true;
    just_begun_ = contact;
}

void ContactBook::EndContact(b2Contact* contact) {
    // Box2D may free the contact after this call and reuse its address, so the mark must not
    // outlive it.
    if (just_begun_ == contact) just_begun_ = nullptr;
    bool flipped = false;
    auto it = pairs_.find(key_of(contact, flipped));
    if (it == pairs_.end()) return;
    Pair& pair = it->second;
    std::erase(pair.contacts, contact);
    // Within a step a pair with no contacts left stays in the map, since collect() still has to
    // report its Exit and then erases it.
    if (in_step_ || !pair.contacts.empty()) return;
    // Outside the step: a collider or body left the world. Reported after the next step.
    Event exit{Kind::Exit, pair.trigger, pair.a, pair.b, pair.body_a, pair.body_b};
    held_exits_.push_back(std::move(exit));
    pairs_.erase(it);
}

// Box2D calls this right after BeginContact for a solid contact, before the solver touches the
// velocities: the moment to read how hard the pair closed.
void ContactBook::PreSolve(b2Contact* contact, const b2Manifold* old_manifold) {
    if (contact != just_begun_) return;
    just_begun_ = nullptr;
    bool flipped = false;
    auto it = pairs_.find(key_of(contact, flipped));
    if (it == pairs_.end()) return;
    Pair& pair = it->second;
    // Just the first solid contact of a new touch is captured. A pair already touching gets no
    // Enter, and a second piece landing in the same step must not replace the first reading.
    if (pair.was_touching || pair.enter_captured) return;

    b2PointState before[b2_maxManifoldPoints], now[b2_maxManifoldPoints];
    b2GetPointStates(before, now, old_manifold, contact->GetManifold());
    b2WorldManifold world_manifold;
    contact->GetWorldManifold(&world_manifold);
    const b2Body& body_a = *contact->GetFixtureA()->GetBody();
    const b2Body& body_b = *contact->GetFixtureB()->GetBody();
    // Box2D's normal points from fixture A to fixture B; the sign turns it to run from the pair's
    // a to its b.
    const float sign = flipped ? -1.0f : 1.0f;
    b2Vec2 closing{0, 0};
    int added = 0;
    for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
        const b2Vec2 at = world_manifold.points[i];
        pair.enter_points.push_back({at, sign * world_manifold.normal, world_manifold.separations[i]});
        // Every manifold point is reported, but those carried over from the old manifold stay out
        // of the velocity average.
        if (now[i] != b2_addState) continue;
        closing += body_b.GetLinearVelocityFromWorldPoint(at) - body_a.GetLinearVelocityFromWorldPoint(at);
        ++added;
    }
    // Mean velocity of b relative to a. Two new points with b falling at 4 m/s onto a resting a
    // sum to (0, -8) and give (0, -4); when flipped, the sum is (0, 8) and the sign brings it back
    // to (0, -4).
    if (added > 0) pair.enter_velocity = (sign / static_cast<float>(added)) * closing;
    pair.enter_captured = true;
}

// Contact points, the relative velocity and the solver's impulse from the pair's live contacts.
void ContactBook::measure(const Pair& pair, Event& event, bool with_points) {
    const Collider* a = pair.a.get();
    b2Vec2 velocity{0, 0}, impulse{0, 0};
    int count = 0;
    for (b2Contact* contact : pair.contacts) {
        const b2Manifold& manifold = *contact->GetManifold();
        if (manifold.pointCount == 0) continue;
        // Decided per contact, since contacts of one pair may list the two colliders in either
        // order.
        const float sign = collider_of(contact->GetFixtureA()) == a ? 1.0f : -1.0f;
        b2WorldManifold world_manifold;
        contact->GetWorldManifold(&world_manifold);
        const b2Vec2 normal = sign * world_manifold.normal;
        const b2Body& body_a = *contact->GetFixtureA()->GetBody();
        const b2Body& body_b = *contact->GetFixtureB()->GetBody();
        for (int i = 0; i < manifold.pointCount; ++i) {
            const b2Vec2 at = world_manifold.points[i];
            if (with_points) points_.push_back({at, normal, world_manifold.separations[i]});
            velocity += sign * (body_b.GetLinearVelocityFromWorldPoint(at) - body_a.GetLinearVelocityFromWorldPoint(at));
            // Impulses add up over the points while velocities are averaged below. Only the normal
            // part counts, not friction, and the sum is the push on b.
            impulse += manifold.points[i].normalImpulse * normal;
            ++count;
        }
    }
    if (count > 0) event.velocity = (1.0f / static_cast<float>(count)) * velocity;
    event.impulse = impulse;
}

void ContactBook::add_event(Kind kind, const Pair& pair) {
    Event event{kind, pair.trigger, pair.a, pair.b, pair.body_a, pair.body_b};
    // Triggers and exits carry no points, velocity or impulse.
    if (!pair.trigger && kind != Kind::Exit) {
        event.first_point = static_cast<std::uint32_t>(points_.size());
        if (kind == Kind::Enter && pair.enter_captured) {
            // Called for the impulse, which exists only after the solver has run. The velocity it
            // writes is the one after the impact, so the captured closing velocity replaces it
            // below.
            measure(pair, event, false);
            points_.insert(points_.end(), pair.enter_points.begin(), pair.enter_points.end());
            event.velocity = pair.enter_velocity;
        } else {
            measure(pair, event, true);
        }
        // Events refer to their points by index and count, because points_ may reallocate as later
        // events add to it.
        event.point_count = static_cast<std::uint32_t>(points_.size()) - event.first_point;
    }
    events_.push_back(std::move(event));
}

// Enter when a pair started touching, Stay while it goes on (not while both sides sleep), Exit
// when it stopped; a pair that touched and parted within the step gets both.
void ContactBook::collect() {
    events_.clear();
    points_.clear();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& pair = it->second;
        const bool now = !pair.contacts.empty();
        // A pair that touched and parted within the step has now false and touched_in_step true,
        // so it gets Enter here and Exit two lines on. One that parted and met again counts as
        // unbroken and gets at most a Stay.
        if (!pair.was_touching && (now || pair.touched_in_step)) add_event(Kind::Enter, pair);
        if (pair.was_touching && now && (awake(pair.body_a) || awake(pair.body_b))) add_event(Kind::Stay, pair);
        if (!now && (pair.was_touching || pair.touched_in_step)) add_event(Kind::Exit, pair);
        // A pair that has parted leaves the map, so its next touch starts afresh with an Enter.
        it = now ? std::next(it) : pairs_.erase(it);
    }
}

void ContactBook::deliver() {
    delivering_.clear();
    // Exits held from outside the step go first. Swapping them out lets callbacks add new ones to
    // held_exits_ without disturbing the loop; those wait for the next delivery.
    delivering_.swap(held_exits_);
    delivering_.insert(delivering_.end(), std::make_move_iterator(events_.begin()), std::make_move_iterator(events_.end()));
    events_.clear();
    for (const Event& event : delivering_) {
        deliver(event, true);
        deliver(event, false);
    }
    delivering_.clear();
}

namespace {

// Components of an active object hear contacts even when disabled (so a hit can switch one on);
// one whose own destruction is pending (enabled, yet not active and enabled) does not.
bool receives(const Component& component) { return !component.destroy_pending(); }

bool listening(const GameObject* object) {
    return object && object->active_in_hierarchy() && !object->destroy_pending();
}

// Whether any component of the object listens for this kind of report.
bool anyone_hears(const GameObject* object, bool trigger, int kind) {
    if (!object) return false;
    for (std::size_t i = 0; i < object->component_count(); ++i)
        if (object->component(i).hears_contact(trigger, kind)) return true;
    return false;
}

// Calls `call` on every receiving component of the object that listens for this kind of
// report. Components added meanwhile wait for the next report; an object destroyed by a
// callback stops the round.
template <class Call>
void for_each_receiver(const Ref<GameObject>& object, bool trigger, int kind, const char* what, Call call) {
    if (!object) return;
    const std::size_t count = object->component_count();
    for (std::size_t i = 0; i < count && object && i < object->component_count(); ++i) {
        Component& component = object->component(i);
        if (receives(component) && component.hears_contact(trigger, kind))
            guarded_call(component, what, [&] { call(component); });
    }
}

const char* name_of(bool trigger, int kind) {
    static const char* const names[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                            {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
    // The columns follow the numeric order of Kind, which the callers cast to int; the two must
    // change together.
    return names[trigger ? 1 : 0][kind];
}

}  // namespace

// Every component on the collider's object and on its body's object (once when they are the
// same) hears about it; a side whose other collider no longer exists hears nothing.
void ContactBook::deliver(const Event& event, bool to_side_a) {
    Collider* self = (to_side_a ? event.a : event.b).get();
    Collider* other = (to_side_a ? event.b : event.a).get();
    if (!self || !other) return;
    Rigidbody* body = (to_side_a ? event.body_a : event.body_b).get();
    GameObject* own = &self->game_object();
    GameObject* body_object = body && &body->game_object() != own ? &body->game_object() : nullptr;
    // Held as refs: a callback may take either object down at once.
    const int kind = static_cast<int>(event.kind);
    const bool trigger = event.trigger;
    if (!anyone_hears(own, trigger, kind) && !anyone_hears(body_object, trigger, kind)) return;
    const Ref<GameObject> first(listening(own) ? own : nullptr);
    const Ref<GameObject> second(listening(body_object) ? body_object : nullptr);
    if (!first && !second) return;
    if (!event.trigger) return deliver_collision(event, to_side_a, *self, *other, first, second);

    const char* what = name_of(true, static_cast<int>(event.kind));
    Ref<Collider> other_ref(other);
    auto call = [&](Component& component) {
        Collider* still = other_ref.get();
        if (!still) return;
        switch (event.kind) {
            case Kind::Enter: component.OnTriggerEnter(*still); break;
            case Kind::Stay: component.OnTriggerStay(*still); break;
            case Kind::Exit: component.OnTriggerExit(*still); break;
        }
    };
    for_each_receiver(first, true, kind, what, call);
    for_each_receiver(second, true, kind, what, call);
}

void ContactBook::deliver_collision(const Event& event, bool to_side_a, Collider& self, Collider& other,
                                     const Ref<GameObject>& first, const Ref<GameObject>& second) {
    // Stored from a towards b; the receiver sees the normal from the other side towards itself.
    const float sign = to_side_a ? -1.0f : 1.0f;
    Collision& c = scratch_;
    Rigidbody* other_body = (to_side_a ? event.body_b : event.body_a).get();
    c.collider = &other;
    c.rigidbody = other_body;
    c.game_object = other_body ? &other_body->game_object() : &other.game_object();
    c.transform = &c.game_object->transform();
    c.this_collider = &self;
    c.this_rigidbody = (to_side_a ? event.body_a : event.body_b).get();
    c.relative_velocity = to_vec3((to_side_a ? 1.0f : -1.0f) * event.velocity);
    c.impulse = to_vec3(sign * event.impulse);
    c.contacts.clear();
    for (std::uint32_t i = 0; i < event.point_count; ++i) {
        const Point& p = points_[event.first_point + i];
        c.contacts.push_back({to_vec3(p.point), to_vec3(sign * p.normal), p.separation, &self, &other});
    }
    const char* what = name_of(false, static_cast<int>(event.kind));
    Ref<Collider> self_ref(self), other_ref(other);
    auto call = [&](Component& component) {
        if (!self_ref || !other_ref) return;
        switch (event.kind) {
            case Kind::Enter: component.OnCollisionEnter(c); break;
            case Kind::Stay: component.OnCollisionStay(c); break;
            case Kind::Exit: component.OnCollisionExit(c); break;
        }
    };
    const int kind = static_cast<int>(event.kind);
    for_each_receiver(first, false, kind, what, call);
    for_each_receiver(second, false, kind, what, call);
}

}  // namespace engine::physics_internal
