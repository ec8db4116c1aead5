// Hinges (limits, springs, motors), welds, breaking, and jointed bodies leaving the world.

#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_support.hpp"

namespace engine::testing {
namespace {

class JointTest : public PhysicsTest {
protected:
    // A bar of `length` along x, its left end at `pivot`, hinged there to `to` (the world if none).
    HingeJoint& arm(const std::string& name, Vec3 pivot, float length, float mass, Rigidbody* to = nullptr,
                    bool gravity = true) {
        Rigidbody& body = box(name, pivot + Vec3{length / 2, 0, 0}, {length, 0.1f}, mass, gravity);
        HingeJoint& hinge = body.game_object().add_component<HingeJoint>();
        hinge.anchor = {-length / 2, 0, 0};
        hinge.connected_body = to;
        return hinge;
    }
    // A bar of `length` hanging straight down from `pivot`, hinged to the world.
    HingeJoint& hanging(const std::string& name, Vec3 pivot, float length, float mass) {
        Rigidbody& body = box(name, pivot - Vec3{0, length / 2, 0}, {0.1f, length}, mass);
        HingeJoint& hinge = body.game_object().add_component<HingeJoint>();
        hinge.anchor = {0, length / 2, 0};
        return hinge;
    }
};

TEST_F(JointTest, HingeSpringSettlesAtItsTargetAngle) {
    HingeJoint& hinge = arm("limb", {0, 0, 0}, 0.4f, 1.0f, nullptr, false);
    hinge.use_spring = true;
    hinge.spring = {50, 2, 40};
    step(300);
    EXPECT_NEAR(hinge.angle(), 40.0f, 0.5f);
    EXPECT_NEAR(hinge.velocity(), 0.0f, 1.0f);
}

// A load must bend the spring as far as it would bend a real one: torque m·g·L/2 against
// stiffness k gives a sag of m·g·L/(2k) radians.
TEST_F(JointTest, HingeSpringSagsUnderLoadLikeARealSpring) {
    HingeJoint& hinge = arm("arm", {0, 0, 0}, 1.0f, 1.0f);
    hinge.use_spring = true;
    hinge.spring = {500, 5, 0};
    step(300);
    const float sag_degrees = -1.0f * kG * 0.5f / 500.0f * kRadToDeg;
    EXPECT_NEAR(hinge.angle(), sag_degrees, 0.15f * std::fabs(sag_degrees));
}

// The stiff spring of a ragdoll joint on a 1 kg limb at 60 steps per second: an explicit
// spring would blow up (ω·dt ≈ 10); the implicit one must stay finite and never gain energy.
TEST_F(JointTest, StiffSpringOnALightLimbStaysStableForTenSeconds) {
    HingeJoint& thigh = hanging("thigh", {0, 5, 0}, 0.4f, 1.0f);
    Rigidbody& thigh_body = *thigh.game_object().get_component<Rigidbody>();
    Rigidbody& shin_body = box("shin", {0, 4.4f, 0}, {0.1f, 0.4f}, 1.0f);
    HingeJoint& knee = shin_body.game_object().add_component<HingeJoint>();
    knee.anchor = {0, 0.2f, 0};
    knee.connected_body = &thigh_body;
    for (HingeJoint* joint : {&thigh, &knee}) {
        joint->use_spring = true;
        joint->spring = {5000, 10, 60};  // far from where it starts
    }
    auto energy = [&] {
        float e = 0;
        for (Rigidbody* body : {&thigh_body, &shin_body}) {
            const Vec3 v = body->velocity();
            e += 0.5f * body->simulated_mass() * v.sqr_length() +
                 0.5f * body->inertia() * body->angular_velocity() * body->angular_velocity() +
                 body->simulated_mass() * kG * body->world_center_of_mass().y;
        }
        for (HingeJoint* joint : {&thigh, &knee}) {
            const float error = (joint->angle() - 60.0f) * kDegToRad;
            e += 0.5f * 5000.0f * error * error;
        }
        return e;
    };
    step();
    const float start = energy();
    float highest = start, wander = 0;
    for (int i = 0; i < 600; ++i) {
        step();
        ASSERT_TRUE(finite(thigh_body.position()) && finite(shin_body.position())) << "step " << i;
        ASSERT_TRUE(std::isfinite(thigh_body.angular_velocity()) && std::isfinite(shin_body.angular_velocity()));
        highest = std::max(highest, energy());
        if (i >= 60) wander = std::max({wander, std::fabs(thigh.angle() - 60), std::fabs(knee.angle() - 60)});
    }
    EXPECT_LE(highest, start + 0.5f);
    // After the first second both joints hold their angle (to the small ripple of a held load).
    EXPECT_LT(wander, 2.0f);
}

TEST_F(JointTest, HingeLimitsStopTheSwing) {
    HingeJoint& hinge = arm("gate", {0, 0, 0}, 1.0f, 1.0f);
    hinge.use_limits = true;
    hinge.limits = {-30, 30};
    float lowest = 0;
    for (int i = 0; i < 120; ++i) {
        step();
        lowest = std::min(lowest, hinge.angle());
    }
    EXPECT_GT(lowest, -31.0f);
    EXPECT_NEAR(hinge.angle(), -30.0f, 1.0f);
}

class WheelTest : public JointTest {
protected:
    HingeJoint& wheel(const std::string& name, Vec3 at) {
        Rigidbody& body = ball(name, at, 0.3f, 2.0f, false);
        body.angular_drag = 0;
        return body.game_object().add_component<HingeJoint>();
    }
};

TEST_F(WheelTest, MotorDrivesToItsTargetSpeedInDegreesPerSecond) {
    HingeJoint& hinge = wheel("wheel", {0, 0, 0});
    hinge.use_motor = true;
    hinge.motor = {180, 50, false};
    step(60);
    EXPECT_NEAR(hinge.velocity(), 180.0f, 1.0f);
    EXPECT_NEAR(hinge.game_object().get_component<Rigidbody>()->angular_velocity(), 180.0f * kDegToRad, 0.02f);
}

TEST_F(WheelTest, FreeSpinNeverBrakesAFasterWheel) {
    HingeJoint& free = wheel("free", {0, 0, 0});
    HingeJoint& held = wheel("held", {5, 0, 0});
    free.use_motor = held.use_motor = true;
    free.motor = {180, 50, true};
    held.motor = {180, 50, false};
    step();
    for (HingeJoint* h : {&free, &held}) h->game_object().get_component<Rigidbody>()->set_angular_velocity(10);
    step(30);
    EXPECT_NEAR(free.velocity() * kDegToRad, 10.0f, 0.01f);
    EXPECT_NEAR(held.velocity(), 180.0f, 1.0f);
    // And it still drives a slower one.
    free.game_object().get_component<Rigidbody>()->set_angular_velocity(0);
    step(30);
    EXPECT_NEAR(free.velocity(), 180.0f, 1.0f);
}

// A 2 kg weight on a hinge pulls with m·g = 19.62 N.
TEST_F(JointTest, HingeBreaksWhenTheWeightExceedsItsBreakForceAndReportsTheForce) {
    struct Case {
        float break_force;
        bool breaks;
    };
    const float weight = 2.0f * kG;
    for (Case c : {Case{10, true}, Case{19, true}, Case{21, false}, Case{40, false}}) {
        SCOPED_TRACE(c.break_force);
        HingeJoint& hinge = hanging("weight", {0, 10, 0}, 0.5f, 2.0f);
        hinge.break_force = c.break_force;
        GameObject& object = hinge.game_object();
        Ear& ear = object.add_component<Ear>();
        Ref<HingeJoint> joint(hinge);
        step(120);
        EXPECT_EQ(ear.count("break"), c.breaks ? 1 : 0);
        EXPECT_EQ(!joint, c.breaks);  // a broken joint is destroyed
        if (c.breaks) {
            EXPECT_NEAR(ear.first("break")->force, weight, 0.05f * weight);
            EXPECT_LT(object.transform().position().y, 5.0f);  // and the weight fell
        } else {
            EXPECT_NEAR(object.transform().position().y, 9.75f, 0.01f);
            EXPECT_NEAR(joint->current_force().y, weight, 0.02f * weight);
        }
        world.destroy(object);
        step();
    }
    EXPECT_EQ(physics.joint_count(), 0);
}

// A 1 m bar welded to the world at one end: force m·g, torque m·g·0.5 = 4.9 N·m.
TEST_F(JointTest, WeldBreaksOnTorque) {
    struct Case {
        float break_torque;
        bool breaks;
    };
    for (Case c : {Case{4.0f, true}, Case{6.0f, false}}) {
        SCOPED_TRACE(c.break_torque);
        Rigidbody& bar = box("bar", {0.5f, 10, 0}, {1, 0.1f}, 1.0f);
        Ear& ear = bar.game_object().add_component<Ear>();
        FixedJoint& weld = bar.game_object().add_component<FixedJoint>();
        weld.anchor = {-0.5f, 0, 0};
        weld.break_torque = c.break_torque;
        Ref<FixedJoint> joint(weld);
        step(60);
        EXPECT_EQ(ear.count("break"), c.breaks ? 1 : 0);
        EXPECT_EQ(!joint, c.breaks);
        if (!c.breaks) {
            EXPECT_NEAR(bar.position().y, 10.0f, 0.01f);
            EXPECT_NEAR(std::fabs(joint->current_torque()), kG * 0.5f, 0.05f * kG);
        }
        world.destroy(bar.game_object());
        step();
    }
}

TEST_F(JointTest, WeldAddedAtRunTimeHoldsThePairTogetherAndBreaks) {
    Rigidbody& crate = box("crate", {0, 10, 0}, {1, 1}, 1.0f);
    Rigidbody& hand = box("hand", {1, 10.2f, 0}, {1, 0.6f}, 1.0f);
    step(5);
    FixedJoint& grip = hand.game_object().add_component<FixedJoint>();
    grip.connected_body = &crate;  // set after add_component, as game code does
    const Vec3 offset = hand.position() - crate.position();
    crate.add_torque(50, ForceMode::Impulse);
    step(60);
    EXPECT_TRUE(grip.connected());
    // It turns with the crate: distance kept, relative angle kept.
    EXPECT_NEAR((hand.position() - crate.position()).length(), offset.length(), 0.01f);
    EXPECT_NEAR(wrap_degrees(hand.rotation() - crate.rotation()), 0.0f, 0.5f);
    EXPECT_LT(crate.position().y, 7.0f);  // they fall together

    Ear& ear = hand.game_object().add_component<Ear>();
    grip.break_force = 5.0f;
    hand.add_force({0, 2000, 0});
    step();
    EXPECT_EQ(ear.count("break"), 1);
    EXPECT_GT(ear.first("break")->force, 5.0f);
}

TEST_F(JointTest, ConnectedAnchorIsFilledInTheConnectedBodysCoordinates) {
    Rigidbody& torso = box("torso", {2, 5, 0}, {0.5f, 1});
    torso.transform().set_rotation(90);
    HingeJoint& shoulder = arm("upper-arm", {2, 5.5f, 0}, 0.5f, 1.0f, &torso);
    step();
    // (2, 5.5) seen from a torso at (2, 5) turned 90°: half a metre along its -x.
    EXPECT_NEAR(shoulder.connected_anchor.x, 0.0f + 0.5f, 1e-4f);
    EXPECT_NEAR(shoulder.connected_anchor.y, 0.0f, 1e-4f);
}

class JointedChainTest : public JointTest {
protected:
    void build_chain() {
        torso = &box("torso", {0, 10, 0}, {0.5f, 0.5f}, 5.0f);
        torso->is_kinematic = true;
        arm_joint = &arm("arm", {0.25f, 10, 0}, 0.6f, 1.0f, torso);
        arm_body = arm_joint->game_object().get_component<Rigidbody>();
        hand_joint = &arm("hand", {0.85f, 10, 0}, 0.2f, 0.3f, arm_body);
        hand_body = hand_joint->game_object().get_component<Rigidbody>();
        step(10);
    }
    Rigidbody* torso = nullptr;
    HingeJoint* arm_joint = nullptr;
    HingeJoint* hand_joint = nullptr;
    Rigidbody* arm_body = nullptr;
    Rigidbody* hand_body = nullptr;
};

TEST_F(JointedChainTest, DestroyingTheMiddleBodyLetsTheRestGoWithNothingDangling) {
    build_chain();
    ASSERT_TRUE(arm_joint->connected() && hand_joint->connected());
    Ref<HingeJoint> hand_ref(*hand_joint);
    world.destroy(arm_body->game_object());
    step(60);
    ASSERT_TRUE(hand_ref);
    EXPECT_FALSE(hand_joint->connected());  // slack: its body is gone, it is not pinned to the world
    EXPECT_LT(hand_body->position().y, 7.0f);
    EXPECT_EQ(physics.joint_count(), 0);
    // A new connected body revives it.
    hand_joint->connected_body = torso;
    hand_joint->auto_configure_connected_anchor = true;
    step();
    EXPECT_TRUE(hand_joint->connected());
    EXPECT_EQ(physics.joint_count(), 1);
}

TEST_F(JointedChainTest, DeactivatedBodyTakesItsJointsOutUntilItComesBack) {
    build_chain();
    const float hand_y = hand_body->position().y;
    // The arm's own joint goes; the hand's waits while its connected body is out of the world.
    arm_body->game_object().set_active(false);
    step(30);
    EXPECT_FALSE(arm_joint->connected());
    EXPECT_LT(hand_body->position().y, hand_y - 1.0f);  // the hand fell free
    arm_body->game_object().set_active(true);
    step();
    EXPECT_TRUE(arm_joint->connected());
    EXPECT_TRUE(hand_joint->connected());
}

TEST_F(JointedChainTest, DestroyingEverythingAtOnceIsClean) {
    build_chain();
    world.destroy(torso->game_object());
    world.destroy(hand_body->game_object());
    world.destroy(arm_body->game_object());
    step(2);
    EXPECT_EQ(physics.joint_count(), 0);
    EXPECT_EQ(physics.body_count(), 1);  // the ground body of the world's joints
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// However strong a joint is, once its anchors are ten metres apart the solver has lost it:
// pulling on would fling both bodies across the world. It breaks, and says so. (Two kinematic
// bodies: the solver moves neither, so the stretch stays as it is put.)
TEST_F(PhysicsTest, AJointStretchedPastItsReachBreaksHoweverStrong) {
    struct Case {
        const char* what;
        float moved;  // metres the connected body is put away from its anchor
        bool breaks;
    };
    for (const Case& c : {Case{"two metres, as in a hard crash", 2, false}, Case{"twelve metres", 12, true}}) {
        SCOPED_TRACE(c.what);
        Rigidbody& a = box(std::string("a ") + c.what, {0, 10, 0}, {0.5f, 0.5f});
        Rigidbody& b = box(std::string("b ") + c.what, {0.5f, 10, 0}, {0.5f, 0.5f});
        a.is_kinematic = b.is_kinematic = true;
        FixedJoint& weld = a.game_object().add_component<FixedJoint>();
        weld.connected_body = &b;
        const Ref<FixedJoint> joint(weld);
        Ear& ear = a.game_object().add_component<Ear>();
        step();
        ASSERT_TRUE(weld.connected());
        b.game_object().transform().set_position({0.5f + c.moved, 10, 0});
        step(2);
        EXPECT_EQ(ear.count("break"), c.breaks ? 1 : 0);
        EXPECT_EQ(joint.get() != nullptr, !c.breaks) << "a broken joint goes";
    }
}

}  // namespace
}  // namespace engine::testing
