// Pose states: which one the body picks each step, and the hinge springs each one sets.

#include <gtest/gtest.h>

#include "ragdoll_fixture.hpp"

namespace game::testing {
namespace {

using engine::Vec3;
using Type = StickMan::Type;

class PoseTest : public RagdollTest {
protected:
    static engine::HingeJoint& hinge(StickMan& stick, const std::string& name) { return *part(stick, name)._hingleJoint; }
    static void expect_spring(const engine::HingeJoint& joint, engine::JointSpring spring) {
        EXPECT_EQ(joint.spring.spring, spring.spring);
        EXPECT_EQ(joint.spring.damper, spring.damper);
        EXPECT_EQ(joint.spring.target_position, spring.target_position);
    }
};

// One step of a launched, weightless body in each situation; each case far from the others.
TEST_F(PoseTest, PoseChoiceEachStep) {
    using Arrange = std::function<void(PoseTest&, StickMan&, Vec3 at)>;
    struct Case {
        const char* what;
        Arrange arrange;
        Type expected;
    };
    const Arrange ground_below_head = [](PoseTest& t, StickMan&, Vec3 at) { t.ground(at + Vec3{0, -0.5f, 0}, {4, 1}); };
    const Arrange vehicle_near = [](PoseTest& t, StickMan&, Vec3 at) {
        // The part itself is out of reach; a collider on a child of it is two metres off.
        FakeVehiclePart& frame = t.vehicle_body("frame", at + Vec3{10, 0, 0}, {0.1f, 0.1f}, 3);
        frame.get_component<engine::BoxCollider>()->is_trigger = true;
        engine::GameObject& panel = t.world.create("panel", &frame.game_object());
        panel.transform().set_position(at + Vec3{2, 0, 0});
        panel.add_component<engine::BoxCollider>().is_trigger = true;
    };
    const Case cases[] = {
        {"nothing around", [](PoseTest&, StickMan&, Vec3) {}, Type::Fly},
        {"ground ahead, slow head", ground_below_head, Type::Relax},
        {"ground ahead, fast head",
         [](PoseTest& t, StickMan& s, Vec3 at) {
             t.ground(at + Vec3{0, -3, 0}, {4, 1});  // the look-ahead point is 2 m lower
             set_body_velocity(s, {0, -4, 0});
         },
         Type::Defend},
        {"grounded", [](PoseTest&, StickMan& s, Vec3) { part(s, "footR")._TouchGround = true; }, Type::Relax},
        {"near a vehicle it never gripped", vehicle_near, Type::OnVehicle},
        {"head hit once, on the ground",
         [ground_below_head](PoseTest& t, StickMan& s, Vec3 at) {
             ground_below_head(t, s, at);
             set_body_velocity(s, {0, -4, 0});
             part(s, "head")._TakeDamage(s.MinDmg, {}, 1);
         },
         Type::Relax},
        {"spine3 torn, near a vehicle",
         [vehicle_near](PoseTest& t, StickMan& s, Vec3 at) {
             vehicle_near(t, s, at);
             s.TearedParts.push_back("spine3");
         },
         Type::Relax},
    };
    Vec3 at{0, 50, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StickMan& stick = stickman(at);
        launch_in_place(stick);
        float_free(stick);
        c.arrange(*this, stick, at);
        stick._AnimType = c.expected == Type::Fly ? Type::Relax : Type::Fly;  // so a switch shows
        step();
        EXPECT_EQ(stick._AnimType, c.expected);
        at.x += 50;
    }
}

// A body whose hand grips all broke is no longer on the vehicle, though still near it; once it
// has been far from every vehicle it never counts as near again.
TEST_F(PoseTest, NearAVehicleOnlyWhileHeldOrNeverGripped) {
    StickMan& stick = stickman({0, 50, 0});
    FakeVehiclePart& seat = vehicle_body("seat", stick._Holder[0]->transform().position(), {0.3f, 0.3f}, 3);
    seat.get_component<engine::BoxCollider>()->is_trigger = true;
    launch_in_place(stick);
    float_free(stick);
    step();
    EXPECT_EQ(stick._AnimType, Type::OnVehicle);
    for (auto& joint : stick._HolderJoint) world.destroy(*joint);
    step(2);
    EXPECT_FALSE(stick._IsHolderVehicle);
    EXPECT_EQ(stick._AnimType, Type::Fly);
    EXPECT_FALSE(stick._IsLeftVehicle);

    StickMan& walker = stickman({20, 50, 0});
    launch_in_place(walker);
    float_free(walker);
    step();
    EXPECT_TRUE(walker._IsLeftVehicle);
    FakeVehiclePart& late = vehicle_body("late", part(walker, "spine1").transform().position(), {0.3f, 0.3f}, 3);
    late.get_component<engine::BoxCollider>()->is_trigger = true;
    step();
    EXPECT_EQ(walker._AnimType, Type::Fly);
}

TEST_F(PoseTest, DefendSetsFixedSpringsAndRelaxRestoresTheTemplateSprings) {
    StickMan& stick = stickman();
    step();
    hinge(stick, "armLU").use_spring = false;
    const engine::JointSpring template_spring = part(stick, "armLU")._Joint;
    stick.SetAnim(Type::Defend);
    EXPECT_TRUE(hinge(stick, "armLU").use_spring);
    expect_spring(hinge(stick, "armLU"), {100, 0, 25});
    expect_spring(hinge(stick, "legRL"), {105, 0, -105});
    expect_spring(hinge(stick, "footR"), {90, 0, -5});
    expect_spring(hinge(stick, "head"), {120, 0, -25});
    expect_spring(hinge(stick, "spine3"), {120, 0, -25});
    stick.SetAnim(Type::Relax);
    expect_spring(hinge(stick, "armLU"), template_spring);
    expect_spring(hinge(stick, "head"), part(stick, "head")._Joint);
    EXPECT_TRUE(hinge(stick, "armLU").use_spring);  // Relax leaves the switch as it was
}

TEST_F(PoseTest, OnVehicleHoldsTheAnglesOfTheMomentStiffly) {
    StickMan& stick = stickman();
    launch_in_place(stick);
    step(20);  // the limbs swing a little as the body settles into the fall
    stick.SetAnim(Type::OnVehicle);
    for (const char* name : {"armLU", "legLL", "spine2"}) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(hinge(stick, name).spring.target_position, hinge(stick, name).angle());
    }
    expect_spring(hinge(stick, "armRL"), {1000, 10, hinge(stick, "armRL").angle()});
    expect_spring(hinge(stick, "spine3"), {5000, 10, hinge(stick, "spine3").angle()});
    expect_spring(hinge(stick, "footR"), {1000, 10, hinge(stick, "footR").angle()});
}

// Fly windmills: each limb swaps targets every half second of game time, left and right in
// opposite phase; a pose switch stops the windmill.
TEST_F(PoseTest, FlyCyclesTheLimbsUntilThePoseChanges) {
    StickMan& stick = stickman({0, 50, 0}, [](StickMan& s) { s._AnimType = Type::Relax; });
    step();
    stick.SetAnim(Type::Fly);
    EXPECT_EQ(hinge(stick, "armLU").spring.target_position, 90);
    EXPECT_EQ(hinge(stick, "armRU").spring.target_position, -30);
    expect_spring(hinge(stick, "spine2"), {100, 3, -10});
    step(32);
    EXPECT_EQ(hinge(stick, "armLU").spring.target_position, -30);
    EXPECT_EQ(hinge(stick, "armRU").spring.target_position, 90);
    step(31);
    EXPECT_EQ(hinge(stick, "armLU").spring.target_position, 90);
    stick.SetAnim(Type::Defend);
    step(40);
    EXPECT_EQ(hinge(stick, "armLU").spring.target_position, 25);
    EXPECT_FALSE(part(stick, "armLU").has_spring_sequence());
}

TEST_F(PoseTest, PartsWithoutAHingeIgnoreSprings) {
    StickMan& stick = stickman();
    step();
    world.destroy(*part(stick, "armLL")._hingleJoint);
    step();
    ASSERT_EQ(part(stick, "armLL")._hingleJoint.get(), nullptr);
    stick.SetAnim(Type::Defend);
    stick.SetAnim(Type::Relax);
    stick.SetAnim(Type::Fly);
    EXPECT_FALSE(part(stick, "armLL").has_spring_sequence());
    EXPECT_FALSE(part(stick, "spine1").has_spring_sequence());
    EXPECT_TRUE(part(stick, "armLU").has_spring_sequence());
}

}  // namespace
}  // namespace game::testing
