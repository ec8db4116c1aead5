// Bodies and their transforms: constraints, kinematic bodies, moves by code, nesting, fast
// bodies, the speed limit, deactivation.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/log.hpp"
#include "physics_test_support.hpp"

namespace engine::testing {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, ConstraintsFreezeTheirAxesUntilReleased) {
    struct Case {
        RigidbodyConstraints constraints;
        bool x_moves, y_moves, turns;
    };
    const Case cases[] = {
        {RigidbodyConstraints::FreezePositionX, false, true, true},
        {RigidbodyConstraints::FreezePositionY, true, false, true},
        {RigidbodyConstraints::FreezeRotationZ, true, true, false},
        {RigidbodyConstraints::FreezePosition, false, false, true},
        {RigidbodyConstraints::FreezeAll, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.constraints));
        Rigidbody& body = box("held", {1, 2, 0}, {1, 0.5f}, 2.0f, false);
        body.constraints = c.constraints;
        for (int i = 0; i < 30; ++i) {
            body.add_force_at_position({20, 20, 0}, body.position() + Vec3{0.5f, 0, 0});
            step();
        }
        EXPECT_EQ(std::fabs(body.position().x - 1) > 0.1f, c.x_moves);
        EXPECT_EQ(std::fabs(body.position().y - 2) > 0.1f, c.y_moves);
        EXPECT_EQ(std::fabs(body.rotation()) > 2.0f, c.turns);

        body.constraints = RigidbodyConstraints::None;
        const Vec3 held_at = body.position();
        const float held_angle = body.rotation();
        for (int i = 0; i < 30; ++i) {
            body.add_force_at_position({20, 20, 0}, body.position() + Vec3{0.5f, 0, 0});
            step();
        }
        EXPECT_GT(std::fabs(body.position().x - held_at.x), 0.1f);
        EXPECT_GT(std::fabs(body.position().y - held_at.y), 0.1f);
        EXPECT_GT(std::fabs(body.rotation() - held_angle), 2.0f);
        world.destroy(body.game_object());
        step();
    }
    EXPECT_EQ(physics.joint_count(), 0);  // the axis holders went with their bodies
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushesADynamicOne) {
    ground(0);
    Rigidbody& pusher = box("pusher", {-2, 0.5f, 0}, {1, 1}, 1.0f);
    pusher.is_kinematic = true;
    Rigidbody& crate = box("crate", {0, 0.5f, 0}, {1, 1}, 1.0f);
    step();
    for (int i = 1; i <= 90; ++i) {
        pusher.transform().set_position({-2 + 2.0f * i * kStepF, 0.5f, 0});  // 2 m/s by code
        step();
        EXPECT_NEAR(pusher.position().x, pusher.transform().position().x, 1e-4f);
    }
    EXPECT_NEAR(pusher.velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(pusher.position().y, 0.5f, 1e-5f);  // gravity and the crate do not move it
    EXPECT_GT(crate.position().x, pusher.position().x + 0.95f);  // pushed ahead, not passed through
    EXPECT_GT(crate.position().x, 1.0f);
}

TEST_F(BodyTest, KinematicMovePositionSweepsThroughTheStep) {
    Rigidbody& lift = box("lift", {0, 0, 0}, {2, 0.2f}, 1.0f);
    lift.is_kinematic = true;
    step();
    lift.move_position({0, 0.5f, 0});
    lift.move_rotation(10);
    step();
    EXPECT_NEAR(lift.position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(lift.transform().position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(lift.transform().rotation(), 10.0f, 1e-3f);
    EXPECT_NEAR(lift.velocity().y, 0.5f / kStepF, 1e-2f);  // got there by velocity, not a jump
}

TEST_F(BodyTest, DynamicBodyMovedByCodeTeleportsAndKeepsItsVelocity) {
    Rigidbody& body = ball("stone", {0, 10, 0}, 0.2f);
    step(30);
    const float falling = body.velocity().y;
    body.transform().set_position({5, 20, 0});
    body.transform().set_rotation(45);
    step();
    EXPECT_NEAR(body.position().x, 5.0f, 1e-4f);
    // The step adds gravity to the velocity first and then moves by the new velocity, so the body
    // ends one step's fall below 20. A move turned into velocity, as for a kinematic body, would
    // fail the velocity check below.
    EXPECT_NEAR(body.position().y, 20.0f + (falling - kG * kStepF) * kStepF, 1e-3f);
    EXPECT_NEAR(body.rotation(), 45.0f, 1e-3f);
    EXPECT_NEAR(body.velocity().y, falling - kG * kStepF, 1e-3f);
}

TEST_F(BodyTest, ZOfTheTransformIsKeptForDrawingOrder) {
    Rigidbody& body = ball("stone", {0, 10, -3}, 0.2f);
    step(10);
    EXPECT_FLOAT_EQ(body.transform().position().z, -3.0f);
    EXPECT_FLOAT_EQ(body.velocity().z, 0.0f);
}

// A ragdoll keeps its bones as nested objects: a child body must not be dragged along by its
// parent's transform, nor teleported, when both move.
TEST_F(BodyTest, NestedBodiesEachFollowTheirOwnPhysics) {
    GameObject& hips = world.create("hips");
    hips.set_active(false);
    hips.transform().set_position({0, 10, 0});
    hips.add_component<BoxCollider>().size = {0.4f, 0.4f, 1};
    Rigidbody& hips_body = hips.add_component<Rigidbody>();
    GameObject& leg = world.create("leg", &hips);
    leg.transform().set_local_position({3, 0, 0});
    leg.add_component<BoxCollider>().size = {0.2f, 0.6f, 1};
    Rigidbody& leg_body = leg.add_component<Rigidbody>();
    leg_body.use_gravity = false;
    hips.set_active(true);
    hips_body.set_angular_velocity(3);
    step(60);
    // The hips fell and turned; the leg, weightless and untouched, stayed where it was.
    EXPECT_LT(hips_body.position().y, 6.0f);
    EXPECT_NEAR(leg_body.position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(leg_body.position().y, 10.0f, 1e-3f);
    EXPECT_NEAR(leg.transform().position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(leg.transform().position().y, 10.0f, 1e-3f);
    EXPECT_NEAR(leg.transform().rotation(), 0.0f, 1e-2f);
}

// A 5 cm ball shot at 100 m/s (over 1.6 m a step) for half a second at a wall 10 cm thick,
// 5 m away: fixed, or a heavy loose one; the ball sweeping itself or left to the physics.
struct ThinWallShot {
    GameObject& wall;
    Rigidbody& ball;
};
ThinWallShot shoot_at_thin_wall(World& world, bool wall_moves, bool ball_sweeps_itself) {
    GameObject& wall = world.create("wall");
    wall.transform().set_position({5, 0, 0});
    wall.add_component<BoxCollider>().size = {0.1f, 4, 1};
    if (wall_moves) {
        Rigidbody& wall_body = wall.add_component<Rigidbody>();
        wall_body.mass = 500;
        wall_body.use_gravity = false;
    }
    GameObject& ball = world.create("ball");
    ball.add_component<CircleCollider>().radius = 0.05f;
    Rigidbody& body = ball.add_component<Rigidbody>();
    body.use_gravity = false;
    body.mass = 0.05f;
    body.set_sweeps_itself(ball_sweeps_itself);
    body.set_velocity({100, 0, 0});
    for (int i = 0; i < 30; ++i) world.tick(kStep);
    return {wall, body};
}

TEST_F(BodyTest, FastSmallBallDoesNotPassThroughAThinWall) {
    struct Case {
        const char* name;
        bool wall_moves;
    };
    for (Case c : {Case{"static wall", false}, Case{"dynamic wall", true}}) {
        SCOPED_TRACE(c.name);
        World local;
        local.time().set_fixed_delta(kStep);
        const ThinWallShot shot = shoot_at_thin_wall(local, c.wall_moves, false);
        EXPECT_LT(shot.ball.position().x, 5.0f);
    }
}

// A body that sweeps itself is not made a bullet: against a loose wall (which Box2D never sweeps
// an ordinary body against) it goes through, until it hands the guarding back.
TEST_F(BodyTest, BodyThatSweepsItselfIsNotMadeABullet) {
    struct Case {
        const char* name;
        bool sweeps_itself;
        bool passes;
    };
    for (Case c : {Case{"the fast-body rule", false, false}, Case{"sweeps itself", true, true}}) {
        SCOPED_TRACE(c.name);
        World local;
        local.time().set_fixed_delta(kStep);
        const ThinWallShot shot = shoot_at_thin_wall(local, true, c.sweeps_itself);
        EXPECT_EQ(shot.ball.position().x > shot.wall.transform().position().x, c.passes);
    }
}

// A body at rest is left alone after the step (nothing to write), yet anything that moves its
// transform still counts: code or a parent object moved by code teleports it, and a parent body
// flying on must not drag it along.
TEST_F(BodyTest, BodyAtRestStaysInStepWithItsTransform) {
    enum class Move { ByCode, HolderByCode, HolderFlies };
    struct Case {
        const char* what;
        Move move;
    };
    const Case cases[] = {{"moved by code", Move::ByCode},
                          {"its parent object moved by code", Move::HolderByCode},
                          {"its parent is a body flying away", Move::HolderFlies}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World local;
        local.time().set_fixed_delta(kStep);
        GameObject& floor = local.create("floor");
        floor.transform().set_position({0, -0.5f, 0});
        floor.add_component<BoxCollider>().size = {40, 1, 1};
        GameObject& holder = local.create("holder");  // at the origin, so the crate's pose reads back exactly
        GameObject& crate = local.create("crate", &holder);
        crate.set_active(false);
        crate.transform().set_local_position({1, 0.5f, 0});
        crate.add_component<BoxCollider>().size = {1, 1, 1};
        Rigidbody& body = crate.add_component<Rigidbody>();
        crate.set_active(true);
        for (int i = 0; i < 300 && !body.is_sleeping(); ++i) local.tick(kStep);
        ASSERT_TRUE(body.is_sleeping());
        const Vec3 resting = crate.transform().position();
        local.tick(kStep);
        EXPECT_EQ(crate.transform().position(), resting);
        Vec3 expected = resting + Vec3{3, 0, 0};
        switch (c.move) {
            case Move::ByCode: crate.transform().set_position(expected); break;
            case Move::HolderByCode: holder.transform().set_position({3, 0, 0}); break;
            case Move::HolderFlies: {
                auto& flier = holder.add_component<Rigidbody>();  // no collider: it touches nothing
                flier.use_gravity = false;
                flier.set_velocity({5, 0, 0});
                expected = resting;
                break;
            }
        }
        for (int i = 0; i < 60; ++i) {
            local.tick(kStep);
            ASSERT_NEAR(crate.transform().position().x, body.position().x, 1e-4f) << "after step " << i;
        }
        EXPECT_NEAR(body.position().x, expected.x, 1e-3f);
        EXPECT_NEAR(body.position().y, resting.y, 0.02f);  // on the floor
    }
}

TEST_F(BodyTest, BodyBeyondTheSpeedLimitIsReportedOnce) {
    log::set_capture(true);
    log::clear_captured();
    Rigidbody& body = ball("meteor", {0, 0, 0}, 0.2f, 1.0f, false);
    // 300 m/s would be 5 m a step, beyond the 2 m limit, so three steps end at 6 m and not 15.
    body.set_velocity({300, 0, 0});
    step(3);
    const std::string logged = log::captured();
    // Capture is switched off before the assertion, because a failing ASSERT leaves the test at
    // once and would keep it on for later tests.
    log::set_capture(false);
    std::size_t first = logged.find("'meteor' moves at");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(logged.find("'meteor' moves at", first + 1), std::string::npos);
    // Box2D clamps the step to 2 m.
    EXPECT_NEAR(body.position().x, 3 * PhysicsWorld::kMaxTranslationPerStep, 1e-3f);
}

TEST_F(BodyTest, DeactivatedBodyLeavesTheWorldAndComesBackWhereItWasPut) {
    ground(0);
    Rigidbody& body = box("crate", {0, 0.5f, 0}, {1, 1});
    step(10);
    body.game_object().set_active(false);
    body.transform().set_position({4, 3, 0});
    step(30);
    EXPECT_FLOAT_EQ(body.transform().position().y, 3.0f);  // nothing moved it while away
    // The crate's transform is at (4, 3), right in the ray's path, so hitting the ground shows its
    // collider has left the physics world.
    EXPECT_TRUE(physics.raycast({4, 10, 0}, {0, -1, 0}, 20)->collider->game_object().name() == "ground");
    body.game_object().set_active(true);
    step();
    EXPECT_NEAR(body.position().x, 4.0f, 1e-4f);
    EXPECT_LT(body.position().y, 3.0f);  // and falls again
}

TEST_F(BodyTest, ColliderWithoutABodyIsStaticAndMovesWithItsObject) {
    GameObject& shelf = world.create("shelf");
    shelf.add_component<BoxCollider>().size = {4, 0.2f, 1};
    Rigidbody& crate = box("crate", {0, 0.6f, 0}, {0.5f, 0.5f});
    step(60);
    // The shelf's top is at 0.1 and the crate's half height is 0.25, so it rests at 0.35. With the
    // shelf 2 m lower that becomes -1.65; the fall takes about 0.64 s, within the 60 steps.
    EXPECT_NEAR(crate.position().y, 0.35f, 0.02f);
    shelf.transform().set_position({0, -2, 0});  // moved away by code
    step(60);
    EXPECT_NEAR(crate.position().y, -1.65f, 0.05f);
}

TEST_F(BodyTest, RemovingTheBodyLeavesItsCollidersStatic) {
    Rigidbody& body = box("crate", {0, 5, 0}, {1, 1});
    GameObject& crate = body.game_object();
    step(5);
    world.destroy(body);
    step();
    Collider* collider = crate.get_component<Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->attached_rigidbody(), nullptr);
    const float y = crate.transform().position().y;
    step(30);
    EXPECT_FLOAT_EQ(crate.transform().position().y, y);
    EXPECT_TRUE(physics.raycast({0, 20, 0}, {0, -1, 0}, 40).has_value());
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Outlines set from code (or scaled up past what files allow) that reach absurdly far: Box2D's
// geometry aborted inside its time-of-impact solver on a point 1e20 m out. Such a shape stays
// out of the world, with a warning; the rest of the body and the world go on.
TEST_F(BodyTest, AColliderReachingBeyondTheWorldIsLeftOutAndNothingAborts) {
    ground();
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        Vec3 scale;
    };
    const Case cases[] = {
        {"a far corner", {{-0.5f, 0}, {1e20f, 0}, {0, 0.5f}}, {1, 1, 1}},
        {"scaled past the limit", {{-0.5f, 0}, {0.5f, 0}, {0, 0.5f}}, {1e6f, 1e6f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& object = world.create(c.what);
        object.set_active(false);
        object.transform().set_position({0, 2, 0});
        object.transform().set_local_scale(c.scale);
        object.add_component<PolygonCollider>().points = c.points;
        GameObject& wheel = world.create("wheel", &object);
        wheel.add_component<CircleCollider>().radius = 0.25f / c.scale.x;
        Rigidbody& body = object.add_component<Rigidbody>();
        object.set_active(true);
        step(120);
        EXPECT_TRUE(finite(body.position()));
        EXPECT_LT(body.position().y, 1.0f) << "the body still falls onto the ground";
        world.destroy_immediate(object);
    }
}

}  // namespace
}  // namespace engine::testing
