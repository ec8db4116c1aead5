// Bodies under gravity, forces, torques, explosions and mass, against answers worked out by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_support.hpp"

namespace engine::testing {
namespace {

using MotionTest = PhysicsTest;

// Box2D integrates velocity first (semi-implicit Euler): after n steps v = -g·n·dt exactly and
// y = -g·dt²·n(n+1)/2, which is the exact -g·t²/2 plus g·t·dt/2.
TEST_F(MotionTest, FreeFallForOneSecondMatchesTheIntegrator) {
    // Starts at the origin and at rest, so position and velocity after the run are the fall
    // itself, with no offset to subtract.
    Rigidbody& body = ball("stone", {0, 0, 0}, 0.1f);
    step(60);
    const float t = 1.0f;
    const float exact_y = -0.5f * kG * t * t;
    // 60·61/2 = 1830 step-squares of 1/3600 s² give about -4.987 m, against -4.905 m from the
    // smooth formula. The 0.082 m between them is g·t·dt/2, which is why the check against
    // `exact_y` carries that term as its tolerance, while the check against this value allows only
    // a millimetre.
    const float integrator_y = -kG * kStepF * kStepF * 60 * 61 / 2;
    EXPECT_NEAR(body.velocity().y, -kG * t, 1e-3f);
    EXPECT_NEAR(body.position().y, integrator_y, 1e-3f);
    EXPECT_NEAR(body.position().y, exact_y, 0.5f * kG * t * kStepF + 1e-3f);
    EXPECT_NEAR(body.transform().position().y, body.position().y, 1e-6f);  // the transform follows
    EXPECT_FLOAT_EQ(body.velocity().x, 0.0f);
}

TEST_F(MotionTest, ImpulseAndVelocityChangeGiveTheHandWorkedDeltaV) {
    struct Case {
        float mass;
    };
    for (Case c : {Case{0.25f}, Case{1.0f}, Case{7.5f}, Case{120.0f}}) {
        SCOPED_TRACE(c.mass);
        // One body for each force mode, ten metres apart and without gravity, so that they never
        // touch and the push is the only thing that changes their velocity.
        Rigidbody& a = box("a" + std::to_string(c.mass), {0, 0, 0}, {1, 1}, c.mass, false);
        Rigidbody& b = box("b" + std::to_string(c.mass), {0, 10, 0}, {1, 1}, c.mass, false);
        Rigidbody& f = box("f" + std::to_string(c.mass), {0, 20, 0}, {1, 1}, c.mass, false);
        Rigidbody& acc = box("acc" + std::to_string(c.mass), {0, 30, 0}, {1, 1}, c.mass, false);
        EXPECT_NEAR(a.simulated_mass(), c.mass, 1e-4f * c.mass);
        a.add_force({3, -6, 0}, ForceMode::Impulse);
        b.add_force({3, -6, 0}, ForceMode::VelocityChange);
        f.add_force({3, -6, 0}, ForceMode::Force);
        acc.add_force({3, -6, 0}, ForceMode::Acceleration);
        step();
        EXPECT_NEAR(a.velocity().x, 3 / c.mass, 1e-4f);
        EXPECT_NEAR(a.velocity().y, -6 / c.mass, 1e-4f);
        EXPECT_NEAR(b.velocity().x, 3, 1e-4f);  // independent of the mass
        EXPECT_NEAR(b.velocity().y, -6, 1e-4f);
        // Force and Acceleration act over one step and so are scaled by dt, while Impulse and
        // VelocityChange land whole. At 0.25 kg the force gives 3/60/0.25 = 0.2 m/s, where the
        // same numbers as an impulse give 12 m/s.
        EXPECT_NEAR(f.velocity().x, 3 * kStepF / c.mass, 1e-5f);
        EXPECT_NEAR(acc.velocity().y, -6 * kStepF, 1e-5f);
        // A force lasts one step only.
        step();
        // Without gravity the velocity must stand still here; a force that was kept for the second
        // step would double it.
        EXPECT_NEAR(f.velocity().x, 3 * kStepF / c.mass, 1e-5f);
        world.destroy(a.game_object());
        world.destroy(b.game_object());
        world.destroy(f.game_object());
        world.destroy(acc.game_object());
        // Destruction is carried out by a step, and the next mass builds its boxes in the same
        // places, so the old ones have to be gone first.
        step();
    }
}

// I = m(w² + h²)/12 for a box, m r²/2 for a disc.
TEST_F(MotionTest, TorqueTurnsBodiesByTheirShapesInertia) {
    Rigidbody& plank = box("plank", {0, 0, 0}, {2, 0.5f}, 3.0f, false);
    Rigidbody& disc = ball("disc", {0, 10, 0}, 0.4f, 2.0f, false);
    // Drag would eat into the spin during the step and blur the comparison with torque over
    // inertia.
    plank.angular_drag = disc.angular_drag = 0;
    const float plank_i = 3.0f * (4.0f + 0.25f) / 12.0f;
    const float disc_i = 2.0f * 0.16f / 2.0f;
    EXPECT_NEAR(plank.inertia(), plank_i, 1e-4f);
    EXPECT_NEAR(disc.inertia(), disc_i, 1e-4f);

    plank.add_torque(6.0f);  // N·m over one step
    disc.add_torque(0.5f, ForceMode::Impulse);
    step();
    // 6 N·m for 1/60 s on 1.0625 kg·m² gives about 0.094 rad/s; the disc's impulse of 0.5 on 0.16
    // gives 3.125 rad/s.
    EXPECT_NEAR(plank.angular_velocity(), 6.0f * kStepF / plank_i, 1e-4f);
    EXPECT_NEAR(disc.angular_velocity(), 0.5f / disc_i, 1e-4f);

    // The spin from the first push carries on, so the next two modes are judged by the change
    // alone: 2 rad/s at once, and 30/60 = 0.5 rad/s, neither depending on inertia.
    const float plank_before = plank.angular_velocity(), disc_before = disc.angular_velocity();
    plank.add_torque(Vec3{0, 0, 2.0f}, ForceMode::VelocityChange);
    disc.add_torque(30.0f, ForceMode::Acceleration);
    step();
    EXPECT_NEAR(plank.angular_velocity() - plank_before, 2.0f, 1e-3f);
    EXPECT_NEAR(disc.angular_velocity() - disc_before, 30.0f * kStepF, 1e-3f);
}

TEST_F(MotionTest, ForceAtAPointPushesAndTurns) {
    Rigidbody& plank = box("plank", {0, 0, 0}, {2, 0.5f}, 3.0f, false);
    plank.angular_drag = 0;
    const float inertia = 3.0f * 4.25f / 12.0f;
    plank.add_force_at_position({0, 1.5f, 0}, {1, 0, 0}, ForceMode::Impulse);  // at the right end, upwards
    step();
    EXPECT_NEAR(plank.velocity().y, 0.5f, 1e-4f);
    // The linear part is the same as for a push through the centre, 1.5/3 = 0.5 m/s. The lever arm
    // of 1 m adds the spin on top: 1.5/1.0625, about 1.41 rad/s.
    EXPECT_NEAR(plank.angular_velocity(), 1.0f * 1.5f / inertia, 1e-4f);  // r × J, anticlockwise
}

TEST_F(MotionTest, RelativeForceFollowsTheBodyAxes) {
    Rigidbody& body = box("turned", {0, 0, 0}, {1, 1}, 2.0f, false);
    body.transform().set_rotation(90);
    step();
    body.add_relative_force({4, 0, 0}, ForceMode::Impulse);  // body x points to world y
    step();
    // 4 N·s on 2 kg is 2 m/s. Had the force been taken in world axes, it would show up in x
    // instead.
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 2.0f, 1e-4f);
}

TEST_F(MotionTest, ExplosionFallsOffLinearlyToNothingAtItsRadius) {
    struct Case {
        float distance, radius, expected_share;
    };
    // The share is 1 - distance/radius, held at zero beyond the edge: 2 m of 8 leaves 0.75, and 11
    // m must not turn into a pull. A radius of 0 means no falloff, so 30 m away still gets
    // everything. Distance runs to the body's centre: measured to the ball's surface, the case at
    // 8 m would still get a small push.
    const Case cases[] = {{0.5f, 0, 1},    {30, 0, 1},     {0, 8, 1},       {2, 8, 0.75f},
                          {4, 8, 0.5f},    {6, 8, 0.25f},  {8, 8, 0},       {11, 8, 0}};
    const float strength = 12.0f, mass = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "distance " << c.distance << " radius " << c.radius);
        Rigidbody& body = ball("crate", {c.distance, 0, 0}, 0.2f, mass, false);
        body.add_explosion_force(strength, {0, 0, 0}, c.radius, 0, ForceMode::Impulse);
        step();
        const Vec3 v = body.velocity();
        EXPECT_NEAR(v.length() * mass, strength * c.expected_share, 1e-3f);
        // At distance 0 there is no direction away from the centre, so only the strength is
        // checked there.
        if (c.expected_share > 0 && c.distance > 0) {
            EXPECT_GT(v.x, 0.0f);  // away from the centre
        }
        world.destroy(body.game_object());
        step();
    }
}

TEST_F(MotionTest, ExplosionUpwardsModifierLiftsTheDirection) {
    Rigidbody& body = ball("crate", {5, 0, 0}, 0.2f, 1.0f, false);
    body.add_explosion_force(10, {0, 0, 0}, 10, 5, ForceMode::VelocityChange);
    step();
    const Vec3 v = body.velocity();
    // 5 m out of a radius of 10 leaves half of 10. Measured from the lowered centre, the distance
    // would be 7.07 m and the speed only about 2.9 m/s.
    EXPECT_NEAR(v.length(), 5.0f, 1e-3f);  // the falloff uses the true distance
    EXPECT_NEAR(v.x, v.y, 1e-3f);          // aimed from 5 m below the centre: 45°
}

TEST_F(MotionTest, MassIsSpreadByAreaAndTheCentreCanBeMoved) {
    GameObject& cart = world.create("cart");
    // Kept inactive while it is put together, so the body enters the world with both colliders and
    // its mass already set.
    cart.set_active(false);
    cart.add_component<BoxCollider>().size = {1, 1, 1};                  // area 1 at x = 0
    GameObject& load = world.create("load", &cart);
    load.transform().set_local_position({2, 0, 0});
    load.add_component<BoxCollider>().size = {3, 1, 1};                  // area 3 at x = 2
    Rigidbody& body = cart.add_component<Rigidbody>();
    body.mass = 8;
    cart.set_active(true);
    step();
    EXPECT_NEAR(body.simulated_mass(), 8.0f, 1e-4f);
    // (1·0 + 3·2)/4 = 1.5: the child's collider counts towards the parent's body, at its offset.
    EXPECT_NEAR(body.center_of_mass().x, 1.5f, 1e-4f);

    body.set_center_of_mass({0, 0, 0});
    EXPECT_NEAR(body.center_of_mass().x, 0.0f, 1e-5f);
    EXPECT_NEAR(body.simulated_mass(), 8.0f, 1e-4f);
    body.mass = 4;  // a field change applies before the next step
    step();
    EXPECT_NEAR(body.simulated_mass(), 4.0f, 1e-4f);
    // Applying the new mass must not bring back the centre worked out from the shapes; the one set
    // by hand holds until it is reset.
    EXPECT_NEAR(body.center_of_mass().x, 0.0f, 1e-5f);
    body.reset_center_of_mass();
    // Checked without a step in between: the reset acts at once, unlike a change to the mass
    // field.
    EXPECT_NEAR(body.center_of_mass().x, 1.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
