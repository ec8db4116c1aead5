// Overlap and ray queries, collider bounds and awkward shapes.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.hpp"
#include "physics_test_support.hpp"

namespace engine::testing {
namespace {

using ::testing::UnorderedElementsAre;

// Along x at height 0.5, near spans 1.5 to 2.5, the trigger zone 3.5 to 4.5 and far 5.5 to 6.5,
// all above ground whose top is y = 0. The numbers in the tests below follow from these edges, so
// moving anything here changes them.
class QueryTest : public PhysicsTest {
protected:
    QueryTest() {
        ground(0);
        near_crate = &box("near", {2, 0.5f, 0}, {1, 1});
        far_crate = &box("far", {6, 0.5f, 0}, {1, 1});
        // A layer of its own lets a mask leave out this crate and keep the rest.
        far_crate->game_object().set_layer(4);
        GameObject& zone = world.create("zone");
        zone.transform().set_position({4, 0.5f, 0});
        BoxCollider& area = zone.add_component<BoxCollider>();
        area.size = {1, 1, 1};
        area.is_trigger = true;
        step();
    }
    // Keeps duplicates, so the matchers also fail if a query reports one collider twice.
    static std::vector<std::string> names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders) out.push_back(c->game_object().name());
        return out;
    }
    Rigidbody* near_crate = nullptr;
    Rigidbody* far_crate = nullptr;
};

TEST_F(QueryTest, OverlapCircleFindsWhatItTouchesWithinTheMask) {
    EXPECT_THAT(names(physics.overlap_circle({2, 0.5f, 0}, 0.2f)), UnorderedElementsAre("near"));
    // The closest corners, (2.5, 1) and (3.5, 1), are 0.5 across and 0.3 down from the centre,
    // which is 0.58 away and outside the radius of 0.5. A test of bounding boxes alone would
    // report both, since the circle's box runs from x = 2.5 to 3.5 and from y = 0.8 to 1.8.
    EXPECT_THAT(names(physics.overlap_circle({3.0f, 1.3f, 0}, 0.5f)), ::testing::IsEmpty());  // between corners
    EXPECT_THAT(names(physics.overlap_circle({2, 0.5f, 0}, 0.0f)), UnorderedElementsAre("near"));  // a point inside
    EXPECT_THAT(names(physics.overlap_circle({2, 3.5f, 0}, 0.0f)), ::testing::IsEmpty());
    // A negative radius finds nothing even from inside the crate, where a radius of 0 still finds
    // it.
    EXPECT_THAT(names(physics.overlap_circle({2, 0.5f, 0}, -1.0f)), ::testing::IsEmpty());
    EXPECT_THAT(names(physics.overlap_sphere({4, 0.5f, 0}, 2.6f)), UnorderedElementsAre("near", "zone", "far", "ground"));
    EXPECT_THAT(names(physics.overlap_circle({4, 0.5f, 0}, 2.6f, kAllLayers & ~layer_bit(4))),
                UnorderedElementsAre("near", "zone", "ground"));
    EXPECT_THAT(names(physics.overlap_circle({4, 0.5f, 0}, 2.6f, kAllLayers, QueryTriggers::Ignore)),
                UnorderedElementsAre("near", "far", "ground"));
    // With the world's switch off, a query that states no trigger choice skips the zone, the only
    // collider within 0.1 of this centre.
    physics.queries_hit_triggers = false;
    EXPECT_THAT(names(physics.overlap_circle({4, 0.5f, 0}, 0.1f)), ::testing::IsEmpty());
}

// The early-ending question gives the answer of testing every collider the overlap finds.
TEST_F(QueryTest, AnyOverlapAnswersAsTheFullOverlapWouldWithinTheMask) {
    struct Case {
        const char* what;
        Vec3 centre;
        float radius;
        PhysicsWorld::ColliderTest accept;
        LayerMask layers;
        QueryTriggers triggers;
    };
    auto is_far = [](const Collider& c) { return c.game_object().name() == "far"; };
    auto is_zone = [](const Collider& c) { return c.game_object().name() == "zone"; };
    auto anything = [](const Collider&) { return true; };
    auto nothing = [](const Collider&) { return false; };
    // Some cases must reject colliders that were really found. From x = 2 a radius of 2.6 reaches
    // 4.6: that takes in the zone but stops short of far, which begins at 5.5, so is_far has to
    // refuse everything in reach.
    const Case cases[] = {
        {"the far crate in reach", {4, 0.5f, 0}, 2.6f, is_far, kAllLayers, QueryTriggers::UseGlobal},
        {"the far crate out of reach", {2, 0.5f, 0}, 2.6f, is_far, kAllLayers, QueryTriggers::UseGlobal},
        {"the far crate's layer left out", {4, 0.5f, 0}, 2.6f, is_far, kAllLayers & ~layer_bit(4), QueryTriggers::UseGlobal},
        {"the zone, triggers asked for", {4, 0.5f, 0}, 0.1f, is_zone, kAllLayers, QueryTriggers::Collide},
        {"the zone, triggers left out", {4, 0.5f, 0}, 0.1f, is_zone, kAllLayers, QueryTriggers::Ignore},
        {"anything, between the crates' corners", {3.0f, 1.3f, 0}, 0.5f, anything, kAllLayers, QueryTriggers::UseGlobal},
        {"anything, a point inside", {2, 0.5f, 0}, 0.0f, anything, kAllLayers, QueryTriggers::UseGlobal},
        {"nothing taken", {4, 0.5f, 0}, 2.6f, nothing, kAllLayers, QueryTriggers::UseGlobal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Collider*> found = physics.overlap_circle(c.centre, c.radius, c.layers, c.triggers);
        // The expected answer comes from overlap_circle with the same arguments, so this checks
        // that the two agree; the test above pins what overlap_circle itself finds.
        const bool expected = std::any_of(found.begin(), found.end(), [&](Collider* f) { return c.accept(*f); });
        EXPECT_EQ(physics.any_overlap_circle(c.centre, c.radius, c.accept, c.layers, c.triggers), expected);
    }
    // The same question with the mask and trigger arguments left to their defaults.
    EXPECT_TRUE(physics.any_overlap_circle({4, 0.5f, 0}, 2.6f, is_far));
    EXPECT_FALSE(physics.any_overlap_circle({2, 0.5f, 0}, 2.6f, is_far));
}

TEST_F(QueryTest, RaycastFindsTheNearestHitWithinTheMask) {
    auto hit = physics.raycast({0, 0.5f, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->game_object().name(), "near");
    EXPECT_EQ(hit->rigidbody, near_crate);
    // The crate's left face is at 2 - 0.5 = 1.5 and the ray starts at x = 0, so distance and
    // point.x are the same number. The normal points back towards the start.
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);

    EXPECT_FALSE(physics.raycast({0, 0.5f, 0}, {1, 0, 0}, 1.4f));  // too short
    // Starts just beyond near's right face at 2.5. The direction has length 2, so a ray need not
    // be given a unit vector.
    auto past_near = physics.raycast({2.6f, 0.5f, 0}, {2, 0, 0}, 10);
    ASSERT_TRUE(past_near);
    EXPECT_EQ(past_near->collider->game_object().name(), "zone");  // triggers count by default
    auto solid_only = physics.raycast({2.6f, 0.5f, 0}, {1, 0, 0}, 10, kAllLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(solid_only);
    EXPECT_EQ(solid_only->collider->game_object().name(), "far");
    // Nothing is left to hit: far is on layer 4, the zone is ignored, and the ray runs level above
    // the ground.
    EXPECT_FALSE(physics.raycast({2.6f, 0.5f, 0}, {1, 0, 0}, 10, layer_bit(0), QueryTriggers::Ignore));

    auto down = physics.raycast({10, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider->game_object().name(), "ground");
    // The ground has a collider but no Rigidbody, so a hit can carry a null body and callers must
    // check for it.
    EXPECT_EQ(down->rigidbody, nullptr);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(physics.raycast({10, 5, 0}, {0, 0, 0}));  // no direction
}

TEST_F(QueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
    // The ray enters the three at 1.5, 3.5 and 5.5. It runs parallel to the ground's top, half a
    // unit above, so the ground is not listed.
    std::vector<RaycastHit> hits = physics.raycast_all({0, 0.5f, 0}, {1, 0, 0}, 20);
    std::vector<std::string> order;
    for (const RaycastHit& h : hits) order.push_back(h.collider->game_object().name());
    EXPECT_THAT(order, ::testing::ElementsAre("near", "zone", "far"));
    EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(),
                               [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; }));
}

TEST_F(QueryTest, BoundsCarryTheOutlineAndADepth) {
    GameObject& plank = world.create("plank");
    plank.transform().set_position({1, 2, 5});
    plank.transform().set_rotation(90);
    plank.transform().set_local_scale({2, 1, 1});
    BoxCollider& shape = plank.add_component<BoxCollider>();
    shape.size = {1, 0.25f, 1};
    // Read without a step in between: the bounds must already follow the transform and size just
    // set.
    ColliderBounds b = shape.bounds();
    EXPECT_NEAR(b.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.center.y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(b.center.z, 5.0f);
    EXPECT_NEAR(b.extents.x, 0.125f, 1e-5f);  // turned a quarter: the scaled 2 m length is upright
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 0.125f, 1e-5f);  // depth: the smallest extent in the plane
    // The depth is a full length, so the extent is half of it: 3 / 2 = 1.5.
    shape.depth = 3;
    EXPECT_NEAR(shape.bounds().extents.z, 1.5f, 1e-5f);
}

TEST_F(QueryTest, PolygonsBeyondEightPointsAndBrokenOutlinesAreHandled) {
    GameObject& wheel = world.create("wheel");
    // Kept inactive until the points and the mass are set, so that activation meets a finished
    // shape.
    wheel.set_active(false);
    wheel.transform().set_position({-5, 3, 0});
    PolygonCollider& round = wheel.add_component<PolygonCollider>();
    // Twenty points on a circle of radius 0.5; a single Box2D polygon takes at most eight.
    for (int i = 0; i < 20; ++i) {
        float a = i * 2 * std::numbers::pi_v<float> / 20;
        round.points.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    Rigidbody& body = wheel.add_component<Rigidbody>();
    body.mass = 3;
    wheel.set_active(true);
    step();
    EXPECT_NEAR(body.simulated_mass(), 3.0f, 1e-3f);
    // A disc has m r² / 2 = 3 × 0.25 / 2 = 0.375. A regular polygon of twenty sides has about 1.6
    // % less, within the 3 % allowed.
    EXPECT_NEAR(body.inertia(), 3.0f * 0.25f / 2, 0.03f * 3.0f * 0.25f / 2);  // close to a disc's
    // Two seconds: the 2.5 m drop takes about 0.7 s, which leaves the rest for settling. Standing
    // on a flat side puts the centre at 0.494 rather than 0.5, within the tolerance.
    step(120);
    EXPECT_NEAR(body.position().y, 0.5f, 0.02f);  // rests on its rim

    log::set_capture(true);
    // Drops earlier text, so the searches below can only match what these two colliders cause.
    log::clear_captured();
    GameObject& flat = world.create("flat");
    // Three points on one line enclose nothing, and the single point given to the edge below makes
    // no segment. Both must be reported in the log while the world goes on stepping.
    flat.add_component<PolygonCollider>().points = {{0, 0}, {1, 0}, {2, 0}};
    flat.add_component<EdgeCollider>().points = {{0, 0}};
    step();
    const std::string logged = log::captured();
    log::set_capture(false);
    EXPECT_NE(logged.find("has no area"), std::string::npos);
    EXPECT_NE(logged.find("too short"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
