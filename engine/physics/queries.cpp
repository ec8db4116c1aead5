// PhysicsWorld queries: overlap and ray casts. They see the bodies as the last step left them.

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/internal/box2d_math.hpp"
#include "engine/physics/internal/world_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

using physics_internal::collider_of;
using physics_internal::to_b2;
using physics_internal::to_vec3;

namespace {

// Uses the object's current layer, not the filter_layer_ that contact filtering reads. A fixture
// without a collider is never wanted, so callers may use collider_of's result unchecked once this
// returns true.
bool wanted(const b2Fixture* fixture, LayerMask layers, bool triggers) {
    if (fixture->IsSensor() && !triggers) return false;
    const Collider* collider = collider_of(fixture);
    return collider && (layers & layer_bit(collider->game_object().layer())) != 0;
}

// Box2D offers fixtures whose broad-phase boxes meet box_, and ReportFixture narrows them down to
// real overlaps. Returning true asks for more candidates, false ends the search.
class OverlapQuery final : public b2QueryCallback {
public:
    OverlapQuery(b2Vec2 centre, float radius, LayerMask layers, bool triggers,
                 PhysicsWorld::ColliderTest accept = nullptr)
        : layers_(layers), triggers_(triggers), accept_(accept) {
        // The disc's centre is stored in world coordinates, which is why it is later tested with
        // an identity transform. A centre of (4, 1) and radius 2 give a box from (2, -1) to (6,
        // 3).
        disc_.m_p = centre;
        disc_.m_radius = radius;
        box_.lowerBound = centre - b2Vec2(radius, radius);
        box_.upperBound = centre + b2Vec2(radius, radius);
    }
    const b2AABB& box() const { return box_; }
    std::vector<Collider*> found;

    // Box2D reports a fixture once per child proxy (each edge of a chain): test each fixture once.
    // With a test to pass, the first collider that passes it and overlaps ends the search.
    bool ReportFixture(b2Fixture* fixture) override {
        if (!wanted(fixture, layers_, triggers_)) return true;
        Collider* collider = collider_of(fixture);
        // A collider may own several fixtures; once one of them overlaps, the others are skipped.
        if (std::find(found.begin(), found.end(), collider) != found.end()) return true;
        if (std::find(tested_.begin(), tested_.end(), fixture) != tested_.end()) return true;
        // Noted before the outcome is known, so misses and refusals are not repeated either. The
        // loop below covers all children in one visit, so the fixture's other proxies have nothing
        // to add.
        tested_.push_back(fixture);
        if (accept_ && !accept_(*collider)) return true;
        const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
        const b2Shape* shape = fixture->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            // A cheap box check for each child spares most distant edges of a long chain the exact
            // shape test.
            if (!b2TestOverlap(fixture->GetAABB(child), box_)) continue;
            if (b2TestOverlap(&disc_, 0, shape, child, identity, fixture->GetBody()->GetTransform())) {
                found.push_back(collider);
                // Without accept_ this goes on collecting; with it, one match is enough and the
                // search stops.
                return !accept_;
            }
        }
        return true;
    }

private:
    b2CircleShape disc_;
    b2AABB box_;
    LayerMask layers_;
    bool triggers_;
    PhysicsWorld::ColliderTest accept_;
    std::vector<b2Fixture*> tested_;
};

// Gathers ray hits in one of two ways: the nearest only, where hits holds at most one entry, or
// all, where it holds one entry for each collider.
class RayQuery final : public b2RayCastCallback {
public:
    RayQuery(float length, LayerMask layers, bool triggers, bool all, const Rigidbody* ignore)
        : length_(length), layers_(layers), triggers_(triggers), all_(all), ignore_(ignore) {}
    std::vector<RaycastHit> hits;

    // Whether the ray may hit this fixture at all: asked before its shape is tested.
    bool accepts(const b2Fixture* fixture) const {
        if (!wanted(fixture, layers_, triggers_)) return false;
        // The wanted check above must come first, as it guarantees a collider to ask. Static
        // colliders have no body, so they never match ignore_.
        return !ignore_ || collider_of(fixture)->attached_rigidbody() != ignore_;
    }

    // The return value steers Box2D's walk: a negative one skips the fixture, a fraction cuts the
    // ray there, and 1 keeps its full length.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!accepts(fixture)) return -1.0f;  // as if it were not there
        Collider* collider = collider_of(fixture);
        RaycastHit hit{to_vec3(point), to_vec3(normal), fraction * length_, collider, collider->attached_rigidbody()};
        if (!all_) {
            // No comparison is needed: after a hit at 0.6 the ray ends there, so whatever is
            // reported later lies no farther.
            hits.assign(1, hit);
            return fraction;  // only nearer hits from now on
        }
        // Several fixtures, or several edges of a chain, can report the same collider, in no order
        // of distance. A hit at 7 m is replaced by a later one at 4 m, but not the other way
        // round.
        auto same = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == collider; });
        if (same == hits.end())
            hits.push_back(hit);
        else if (hit.distance < same->distance)
            *same = hit;
        return 1.0f;
    }

private:
    float length_;
    LayerMask layers_;
    bool triggers_;
    bool all_;
    const Rigidbody* ignore_;
};

// Box2D's own world ray cast tests every shape whose box the ray crosses and only then asks the
// callback; this walks the same broad-phase tree but drops unwanted fixtures (other layers,
// triggers, the casting body's own parts) before their shapes are tested.
struct FilteredRayCast {
    // Both are borrowed from cast and live only as long as that call.
    const b2BroadPhase& broad_phase;
    RayQuery& query;

    // Box2D's tree calls this by name for each proxy whose box the ray crosses, and takes a
    // positive result as the new maxFraction.
    float RayCastCallback(const b2RayCastInput& input, int32 proxy_id) {
        auto* proxy = static_cast<b2FixtureProxy*>(broad_phase.GetUserData(proxy_id));
        b2Fixture* fixture = proxy->fixture;
        // Handing back the current limit leaves the ray as it was; 0 would end the whole cast.
        if (!query.accepts(fixture)) return input.maxFraction;
        b2RayCastOutput output;
        // A proxy stands for one child of the shape, so only that child is tested, not the whole
        // chain.
        if (!fixture->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
        const float fraction = output.fraction;
        // The tree shortens maxFraction but leaves p1 and p2 alone, so fractions always refer to
        // the full ray: 0.25 between (0, 0) and (40, 0) is (10, 0), 10 m along.
        const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
        return query.ReportFixture(fixture, point, output.normal, fraction);
    }
};

// Ignore falls through to the comparison with Collide and gives false, whatever the global
// setting.
bool include_triggers(QueryTriggers triggers, bool global) {
    return triggers == QueryTriggers::UseGlobal ? global : triggers == QueryTriggers::Collide;
}

}  // namespace

std::vector<Collider*> PhysicsWorld::overlap_circle(Vec3 centre, float radius, LayerMask layers,
                                                    QueryTriggers triggers) const {
    // The negated comparison turns away NaN as well as negative radii; zero passes, for the point
    // query.
    if (!physics_internal::finite(centre) || !(radius >= 0.0f) || !std::isfinite(radius)) return {};
    OverlapQuery query(to_b2(centre), radius, layers, include_triggers(triggers, queries_hit_triggers));
    impl_->world.QueryAABB(&query, query.box());
    // found is a member, not a local variable, so it would be copied without the explicit move.
    return std::move(query.found);
}

bool PhysicsWorld::any_overlap_circle(Vec3 centre, float radius, ColliderTest accept, LayerMask layers,
                                      QueryTriggers triggers) const {
    // A null accept must not get through: OverlapQuery would read it as a request to collect
    // everything.
    if (!accept || !physics_internal::finite(centre) || !(radius >= 0.0f) || !std::isfinite(radius)) return false;
    OverlapQuery query(to_b2(centre), radius, layers, include_triggers(triggers, queries_hit_triggers), accept);
    impl_->world.QueryAABB(&query, query.box());
    return !query.found.empty();
}

namespace {

std::vector<RaycastHit> cast(const b2World& world, Vec3 origin, Vec3 direction, float max_distance, LayerMask layers,
                             bool triggers, bool all, const Rigidbody* ignore = nullptr) {
    // Only the plane counts: (3, 4, 5) becomes (0.6, 0.8). If nothing is left after dropping z,
    // there is no ray and no hit.
    const Vec3 unit = Vec3{direction.x, direction.y, 0}.normalized();
    // An infinite distance becomes kLongestRay. A NaN one passes through min unchanged and is
    // caught by the test below.
    const float length = std::min(max_distance, PhysicsWorld::kLongestRay);
    if (!physics_internal::finite(origin) || unit == Vec3{} || !(length > 0.0f)) return {};
    RayQuery query(length, layers, triggers, all, ignore);
    b2RayCastInput input;
    input.p1 = to_b2(origin);
    // The end point lies exactly length metres away, so a hit's fraction times length is its
    // distance.
    input.p2 = input.p1 + length * to_b2(unit);
    input.maxFraction = 1.0f;
    FilteredRayCast filtered{world.GetContactManager().m_broadPhase, query};
    filtered.broad_phase.RayCast(&filtered, input);
    // The tree is walked in its own order, not by distance, so the full list needs sorting; a
    // nearest-only cast has at most one entry.
    std::sort(query.hits.begin(), query.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return std::move(query.hits);
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, LayerMask layers,
                                                QueryTriggers triggers, const Rigidbody* ignore) const {
    std::vector<RaycastHit> hits = cast(impl_->world, origin, direction, max_distance, layers,
                                        include_triggers(triggers, queries_hit_triggers), false, ignore);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycast_all(Vec3 origin, Vec3 direction, float max_distance, LayerMask layers,
                                                  QueryTriggers triggers) const {
    return cast(impl_->world, origin, direction, max_distance, layers,
                include_triggers(triggers, queries_hit_triggers), true);
}

}  // namespace engine
