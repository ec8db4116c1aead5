// Launch along the arrow, grips on the vehicle, letting go and ejecting.

#include <gtest/gtest.h>

#include "game/ragdoll/joint_state.hpp"
#include "ragdoll_fixture.hpp"

namespace game::testing {
namespace {

using engine::Vec3;

// Grips are made at launch from whatever vehicle collider covers each grip point, so the tests
// here go in a fixed order: build the stickman, read a grip's position with world_of, put a
// vehicle there with vehicle_at, and only then launch. A vehicle placed after the launch would not
// be held.
class LaunchTest : public RagdollTest {
protected:
    static Vec3 world_of(StickMan& stick, const char* grip) {
        for (const auto& list : {stick._Holder, stick._HolderFoot})
            for (const auto& point : list)
                if (point->name() == grip) return point->transform().position();
        // ADD_FAILURE marks the test as failed without stopping it, so a mistyped grip name still
        // returns the origin and the caller runs on with a vehicle in the wrong place.
        ADD_FAILURE() << "no grip " << grip;
        return {};
    }

    // A vehicle body whose trigger collider covers `at`: it holds the grips and pushes nothing.
    FakeVehiclePart& vehicle_at(Vec3 at, int vehicle_id, const std::string& name = "vehicle") {
        FakeVehiclePart& part = vehicle_body(name, at, {0.3f, 0.3f}, vehicle_id);
        part.get_component<engine::BoxCollider>()->is_trigger = true;
        return part;
    }
};

// The impulse is (tip - tail) × r × f / n × 2 with f between _MinForce and _MaxForce by the
// bar's fill, r the random factor and n every collider at the tip (spine1 and spine2 each take
// a share).
TEST_F(LaunchTest, ImpulseFollowsTheBarAndIsSharedAmongEverythingAtTheTip) {
    // The force grows in a straight line with the fill: 0 gives 100, 1 gives 500, and 0.5 gives
    // 100 + 0.5 × 400 = 300. The share column is the number of colliders expected within reach of
    // the tip.
    struct Case {
        float amount;
        bool extra_collider;
        float force;
        int share;
    };
    const Case cases[] = {
        {0.0f, false, 100, 2}, {1.0f, false, 500, 2}, {0.5f, false, 300, 2},
        {1.5f, false, 500, 2},  // the showcase's 1.5 is cut to a full bar
        {1.0f, true, 500, 3},   // a post at the tip takes a share and gives nothing
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        StickMan& stick = stickman({x, 20, 0});
        x += 20;
        const Vec3 tip = stick._ArrowEnd->transform().position();
        const Vec3 tail = stick._ArrowStart->transform().position();
        if (c.extra_collider) {
            engine::GameObject& post = world.create("post");
            post.transform().set_position(tip + Vec3{0.05f, 0, 0});
            post.add_component<engine::CircleCollider>().radius = 0.02f;
        }
        // The expected impulse divides by this count, so a wrong number of colliders ends the test
        // here instead of showing up as a puzzling velocity below.
        ASSERT_EQ(physics.overlap_sphere(tip, 0.1f).size(), static_cast<std::size_t>(c.share));
        // A copy of the world's generator draws the same number the launch is about to draw,
        // without using it up. This holds only while the random factor is the launch's first draw
        // and nothing else draws in between.
        engine::Random replay = world.random();
        const float r = replay.range(0.9f, 1.1f);
        stick._AddArowForce(c.amount);
        engine::Rigidbody& spine1 = *part(stick, "spine1")._rigi;
        // With r = 1 and a full bar, two colliders give each spine part 500 / 2 × 2 = 500 times
        // the arrow's vector. The post makes it 500 / 3 × 2, about 333, and its third is lost to
        // the body.
        const Vec3 share = (tip - tail) * (r * c.force / static_cast<float>(c.share) * 2.0f);
        for (const char* pushed : {"spine1", "spine2"}) {
            const engine::Rigidbody& body = *part(stick, pushed)._rigi;
            // No step has run since the launch, so gravity has added nothing and the velocity is
            // exactly impulse over mass.
            EXPECT_NEAR(body.velocity().x, share.x / body.simulated_mass(), 1e-3f) << pushed;
            EXPECT_NEAR(body.velocity().y, share.y / body.simulated_mass(), 1e-3f) << pushed;
        }
        EXPECT_EQ(part(stick, "spine3")._rigi->velocity(), Vec3{});
        EXPECT_FALSE(stick._ArrowEnd->active_self());
        EXPECT_TRUE(stick._IsStart);
        EXPECT_FALSE(spine1.is_kinematic);
    }
}

TEST_F(LaunchTest, ArrowTipOverNothingOrHiddenPushesNothing) {
    StickMan& away = stickman({0, 20, 0});
    // Five units off in both directions, the tip has no collider of the body within reach, so
    // there is nothing to share the impulse among.
    away._ArrowEnd->transform().set_position({5, 25, 0});
    away._AddArowForce(1);
    EXPECT_EQ(part(away, "spine1")._rigi->velocity(), Vec3{});
    EXPECT_FALSE(away._ArrowEnd->active_self());  // hidden all the same

    StickMan& hidden = stickman({20, 20, 0});
    hidden._ArrowEnd->set_active(false);
    hidden._AddArowForce(1);
    EXPECT_EQ(part(hidden, "spine1")._rigi->velocity(), Vec3{});
    // A hidden arrow takes away only the push: the parts are still released from kinematic and the
    // body falls.
    EXPECT_FALSE(part(hidden, "legLL")._rigi->is_kinematic);
}

// Hands hold with 4500 on vehicle 18 and 3000 on any other; feet always 3000, and only when
// the vehicle asks for them; on foot nothing is made.
TEST_F(LaunchTest, GripsHoldWithTheStrengthOfTheirVehicle) {
    // The on-foot row asks for feet as well, which shows that the flag alone makes no joint when
    // there is no vehicle to hold.
    struct Case {
        const char* what;
        int vehicle_id;  // -1: no vehicle
        bool feet;
        float hands_strength;
        std::size_t foot_joints;
    };
    const Case cases[] = {
        {"vehicle 18", 18, false, 4500, 0},
        {"another vehicle", 3, false, 3000, 0},
        {"vehicle 18 with feet", 18, true, 4500, 2},
        {"on foot", -1, true, 0, 0},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StickMan& stick = stickman({x, 20, 0}, [&](StickMan& s) { s._IsUseHolderFoot = c.feet; });
        x += 20;
        if (c.vehicle_id >= 0) {
            // One box serves both hands: the two hand joints are expected to connect to this same
            // seat, though it is centred on the left grip.
            vehicle_at(world_of(stick, "HolderHandL"), c.vehicle_id, "seat");
            vehicle_at(world_of(stick, "HolderFootL") + Vec3{0.06f, 0, 0}, c.vehicle_id, "pedals");
        }
        launch_in_place(stick);
        if (c.vehicle_id < 0) {
            EXPECT_TRUE(stick._HolderJoint.empty());
            EXPECT_TRUE(stick._HolderJoinFoot.empty());
            EXPECT_FALSE(stick._IsHolderVehicle);
            // The checks below read the first hand joint, which does not exist on foot.
            continue;
        }
        ASSERT_EQ(stick._HolderJoint.size(), 2u);
        EXPECT_TRUE(stick._IsHolderVehicle);
        for (const auto& joint : stick._HolderJoint) {
            EXPECT_EQ(joint->break_force, c.hands_strength);
            EXPECT_EQ(joint->break_torque, c.hands_strength);
            EXPECT_EQ(joint->connected_body->game_object().name(), "seat");
        }
        // The joint component sits on the stickman's own part and points at the vehicle's body,
        // and the left arm comes first in the list. The anchor is in that part's local space.
        EXPECT_EQ(&stick._HolderJoint[0]->game_object(), &part(stick, "armLL").game_object());
        EXPECT_EQ(stick._HolderJoint[0]->anchor, (Vec3{0, -0.30f, 0}));
        ASSERT_EQ(stick._HolderJoinFoot.size(), c.foot_joints);
        for (const auto& joint : stick._HolderJoinFoot) EXPECT_EQ(joint->break_force, 3000);
    }
}

// The vehicle part may sit on the collider's parent object; a collider without a body gives
// nothing to hold on to.
TEST_F(LaunchTest, GripFindsTheVehiclePartAboveTheColliderAndSkipsStaticOnes) {
    StickMan& stick = stickman({0, 20, 0});
    // The frame's own small box is three units above the hand and cannot be what the grip finds.
    // Only the child handle covers the grip, and it has neither a body nor a vehicle part, so both
    // must come from the parent.
    FakeVehiclePart& frame = vehicle_body("frame", world_of(stick, "HolderHandL") + Vec3{0, 3, 0}, {0.1f, 0.1f}, 18);
    engine::GameObject& handle = world.create("handle", &frame.game_object());
    handle.transform().set_position(world_of(stick, "HolderHandL"));
    auto& handle_box = handle.add_component<engine::BoxCollider>();
    handle_box.size = {0.3f, 0.3f, 1};
    handle_box.is_trigger = true;
    launch_in_place(stick);
    ASSERT_EQ(stick._HolderJoint.size(), 2u);
    EXPECT_EQ(stick._HolderJoint[0]->connected_body.get(), frame.get_component<engine::Rigidbody>());
    // The strength of 4500 proves that the id 18 was read from the parent too; any other id would
    // give 3000.
    EXPECT_EQ(stick._HolderJoint[0]->break_force, 4500);

    StickMan& other = stickman({20, 20, 0});
    engine::GameObject& fixed = world.create("fixed");
    fixed.transform().set_position(world_of(other, "HolderHandL"));
    fixed.add_component<engine::BoxCollider>().is_trigger = true;
    // The vehicle part is there and has the right id, so the absent Rigidbody is the only reason
    // no joint is made.
    fixed.add_component<FakeVehiclePart>().vehicle_id = 18;
    launch_in_place(other);
    EXPECT_TRUE(other._HolderJoint.empty());
}

// Eject releases hands and feet alike, but the jump depends on the hands: a body held by its feet
// alone is let go without a push.
TEST_F(LaunchTest, EjectLetsGoAndJumpsOnlyWhileAHandStillHolds) {
    struct Case {
        const char* what;
        bool hands, feet;
        bool jumps;
    };
    const Case cases[] = {
        {"held by hands and feet", true, true, true},
        {"held by the feet only", false, true, false},
        {"free", false, false, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StickMan& stick = stickman({x, 20, 0}, [](StickMan& s) { s._IsUseHolderFoot = true; });
        x += 20;
        if (c.hands) vehicle_at(world_of(stick, "HolderHandL"), 3);
        if (c.feet) vehicle_at(world_of(stick, "HolderFootL") + Vec3{0.06f, 0, 0}, 3);
        launch_in_place(stick);
        step();
        EXPECT_EQ(stick._CheckHolder(), c.hands);
        EXPECT_EQ(stick._CheckHolderFoot(), c.feet);
        stick.Eject();
        // Checked before any step, so letting go has to take effect within the call itself.
        EXPECT_FALSE(stick._CheckHolder());
        EXPECT_FALSE(stick._CheckHolderFoot());
        step();
        // The limits lie far apart on purpose: a jump leaves the spine rising faster than 20,
        // while a body merely let go is only falling under gravity and stays below 1.
        const float rise = part(stick, "spine1")._rigi->velocity().y;
        if (c.jumps) {
            EXPECT_GT(rise, 20.0f);
        } else {
            EXPECT_LT(rise, 1.0f);
        }
    }
}

TEST_F(LaunchTest, HoldingEndsWhenTheVehicleGoesAndTheEjectButtonIsTurnedOff) {
    StickMan& stick = stickman();
    FakeVehiclePart& seat = vehicle_at(world_of(stick, "HolderHandL"), 3);
    launch_in_place(stick);
    step();
    EXPECT_TRUE(stick._IsHolderVehicle);
    EXPECT_TRUE(run.ejects.empty());
    // Destruction is deferred, so the seat is still there right after this call and it takes the
    // two steps for the holding to end.
    world.destroy(seat.game_object());  // gone at the end of the next frame
    step(2);
    EXPECT_FALSE(stick._CheckHolder());
    EXPECT_FALSE(stick._IsHolderVehicle);
    // Calling back() on an empty vector is undefined, so the test must stop here if no eject call
    // was noted.
    ASSERT_FALSE(run.ejects.empty());
    EXPECT_FALSE(run.ejects.back());
}

TEST_F(LaunchTest, FirstRegisteredHeadHitDropsTheBodyOffTheVehicle) {
    StickMan& stick = stickman({0, 20, 0}, [](StickMan& s) {
        s._IsUseHolderFoot = true;
        s.MinDmg = 20;
        s.BreakDmg = 60;
    });
    vehicle_at(world_of(stick, "HolderHandL"), 3);
    vehicle_at(world_of(stick, "HolderFootL") + Vec3{0.06f, 0, 0}, 3);
    launch_in_place(stick);
    step();
    // At 30 this hit is registered but lies below BreakDmg, which shows that a registered hit on
    // another part does not loosen the grip.
    part(stick, "armLU")._TakeDamage(30, {}, 1);
    EXPECT_TRUE(stick._CheckHolder());
    part(stick, "head")._TakeDamage(19, {}, 1);  // below MinDmg: not registered
    EXPECT_TRUE(stick._CheckHolder());
    // Exactly MinDmg is enough. The threshold looks at raw damage: the 19 before it would have
    // passed 20 if the head's weight of 1.5 had been counted first.
    part(stick, "head")._TakeDamage(20, {}, 1);
    EXPECT_FALSE(stick._CheckHolder());
    EXPECT_FALSE(stick._CheckHolderFoot());
}

}  // namespace
}  // namespace game::testing
