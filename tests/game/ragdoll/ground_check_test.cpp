// The ground probe: contact bookkeeping and the search over joints and contacts.

#include <gtest/gtest.h>

#include "ragdoll_fixture.hpp"

namespace game::testing {
namespace {

class GroundSearchTest : public RagdollTest {
protected:
    // A probe on a light body, hinged to `to` when given (the probe on `to` is its parent).
    GroundCheck& probe(const std::string& name, engine::Vec3 at, GroundCheck* to = nullptr) {
        world.begin_construction();
        engine::GameObject& object = world.create(name);
        object.transform().set_position(at);
        object.add_component<engine::Rigidbody>().is_kinematic = true;
        object.add_component<engine::BoxCollider>().size = {0.2f, 0.2f, 1};
        if (to) object.add_component<engine::HingeJoint>().connected_body = to->get_component<engine::Rigidbody>();
        auto& made = object.add_component<GroundCheck>();
        world.end_construction(object);
        return made;
    }
};

TEST_F(GroundSearchTest, LinksAreSharedByBothProbesAndNumberedDownwardsAcrossTheGame) {
    GroundCheck& a = probe("a", {0, 0, 0});
    GroundCheck& b = probe("b", {1, 0, 0}, &a);
    GroundCheck& c = probe("c", {2, 0, 0}, &b);
    ASSERT_EQ(a._links.size(), 1u);
    ASSERT_EQ(b._links.size(), 2u);
    ASSERT_EQ(c._links.size(), 1u);
    EXPECT_EQ(a._links[0], b._links[0]);  // one record in both
    EXPECT_EQ(b._links[1], c._links[0]);
    EXPECT_EQ(b._links[0]->Parent.get(), &a);
    EXPECT_EQ(b._links[0]->Child.get(), &b);
    EXPECT_LT(b._links[0]->Id, 0);
    EXPECT_EQ(c._links[0]->Id, b._links[0]->Id - 1);
}

// A chain a - b - c - d: which probes touch ground, which links are gone, and what each end
// finds.
TEST_F(GroundSearchTest, ChainIsGroundedThroughUnbrokenLinksOnly) {
    struct Case {
        const char* what;
        int touching;  // index of the probe that touches ground, -1 for none
        int broken;    // index of the probe whose own joint is destroyed, -1 for none
        bool from_a, from_d;
    };
    const Case cases[] = {
        {"nothing touches", -1, -1, false, false},
        {"far end touches", 3, -1, true, true},
        {"middle touches", 1, -1, true, true},
        {"link c-d gone, d touches", 3, 3, false, true},
        {"link b-c gone, a touches", 0, 2, true, false},
        {"link gone away from the path", 1, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroundCheck* chain[4];
        chain[0] = &probe("a", {0, 0, 0});
        for (int i = 1; i < 4; ++i) chain[i] = &probe("p", {static_cast<float>(i), 0, 0}, chain[i - 1]);
        if (c.touching >= 0) chain[c.touching]->_TouchGround = true;
        if (c.broken >= 0) world.destroy(*chain[c.broken]->get_component<engine::HingeJoint>());
        EXPECT_EQ(chain[0]->CheckForGround(), c.from_a);
        EXPECT_EQ(chain[3]->CheckForGround(), c.from_d);
        for (GroundCheck* p : chain) world.destroy_immediate(p->game_object());
    }
}

// A rider touching a vehicle part is grounded through that contact when the vehicle is, and the
// search ends though the contact and the links make a cycle.
TEST_F(GroundSearchTest, ContactWithAnotherProbeJoinsItsGraphAndCyclesEnd) {
    GroundCheck& seat = probe("seat", {0, 0, 0});
    GroundCheck& wheel = probe("wheel", {1, 0, 0}, &seat);
    GroundCheck& rider = probe("rider", {0, 1, 0});
    GroundCheck& hand = probe("hand", {0, 2, 0}, &rider);
    rider._collider = &seat;
    seat._collider = &rider;  // the seat touches the rider back: a cycle
    EXPECT_FALSE(hand.CheckForGround());
    wheel._TouchGround = true;
    EXPECT_TRUE(hand.CheckForGround());
    EXPECT_TRUE(seat.CheckForGround());
    wheel._TouchGround = false;
    hand._collider = &hand;  // even a probe noted as touching itself ends
    EXPECT_FALSE(hand.CheckForGround());
}

// The visited list keeps probes and links apart and visits each once: a ring of four probes
// closed by a fourth joint has four probes and four links to see, and a failed search sees all.
TEST_F(GroundSearchTest, SearchVisitsEachProbeAndLinkOnceInARing) {
    GroundCheck& a = probe("a", {0, 0, 0});
    GroundCheck& b = probe("b", {1, 0, 0}, &a);
    GroundCheck& c = probe("c", {1, 1, 0}, &b);
    GroundCheck& d = probe("d", {0, 1, 0}, &c);
    // Close the ring d - a with a link of its own (a joint the probe on a did not start with).
    auto& closing = d.game_object().add_component<engine::FixedJoint>();
    closing.connected_body = a.get_component<engine::Rigidbody>();
    auto ring = std::make_shared<GroundCheck::GdLink>(&closing, &a, &d);
    a._links.push_back(ring);
    d._links.push_back(ring);

    EXPECT_FALSE(a.CheckForGround());
    EXPECT_EQ(a._CheckedIds.probes.size(), 4u);
    EXPECT_EQ(a._CheckedIds.links.size(), 4u);
    d._TouchGround = true;
    EXPECT_TRUE(b.CheckForGround());
    EXPECT_TRUE(c.CheckForGround());
}

// Real contacts: touching a Ground sets the probe; leaving it clears it; touching a probe that
// is not ground records it without grounding.
TEST_F(GroundSearchTest, ContactsWithGroundAndWithProbesAreRecorded) {
    ground({0, -0.5f, 0});
    world.begin_construction();
    engine::GameObject& box = world.create("box");
    box.transform().set_position({0, 0.15f, 0});
    box.add_component<engine::Rigidbody>();
    box.add_component<engine::BoxCollider>().size = {0.3f, 0.3f, 1};
    auto& falling = box.add_component<GroundCheck>();
    world.end_construction(box);
    step(10);
    EXPECT_TRUE(falling._TouchGround);
    EXPECT_TRUE(falling.CheckForGround());
    falling.get_component<engine::Rigidbody>()->set_position({0, 5, 0});
    step(2);
    EXPECT_FALSE(falling._TouchGround);
    EXPECT_EQ(falling._collider.get(), nullptr);
}

// A body part resting on a vehicle whose wheel stands on the ground is grounded through the
// vehicle; once the vehicle is in the air, so is the body, even while it still touches it.
TEST_F(GroundSearchTest, RiderIsGroundedOnlyWhileTheVehicleIs) {
    ground({0, -0.5f, 0});
    FakeVehiclePart& chassis = vehicle_body("chassis", {0, 0.8f, 0}, {2, 0.4f}, 3, false);
    world.begin_construction();
    engine::GameObject& wheel = world.create("wheel");
    wheel.transform().set_position({0, 0.3f, 0});
    wheel.add_component<engine::Rigidbody>().mass = 5;
    wheel.add_component<engine::CircleCollider>().radius = 0.3f;
    wheel.add_component<engine::HingeJoint>().connected_body = chassis.get_component<engine::Rigidbody>();
    auto& wheel_part = wheel.add_component<FakeVehiclePart>();
    world.end_construction(wheel);
    ASSERT_EQ(wheel_part._links.size(), 1u);

    world.begin_construction();
    engine::GameObject& rider = world.create("rider");
    rider.transform().set_position({0, 1.25f, 0});
    rider.add_component<engine::Rigidbody>().mass = 1;
    rider.add_component<engine::BoxCollider>().size = {0.4f, 0.4f, 1};
    auto& seat_probe = rider.add_component<GroundCheck>();
    world.end_construction(rider);

    step(30);
    ASSERT_FALSE(seat_probe._TouchGround);
    EXPECT_EQ(seat_probe._collider.get(), &chassis);
    EXPECT_TRUE(seat_probe.CheckForGround());

    for (engine::Rigidbody* body : {chassis.get_component<engine::Rigidbody>(), wheel.get_component<engine::Rigidbody>(),
                                    rider.get_component<engine::Rigidbody>()})
        body->set_velocity({0, 8, 0});
    step(10);
    EXPECT_FALSE(wheel_part._TouchGround);
    EXPECT_FALSE(seat_probe.CheckForGround());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class GripSearchTest : public GroundSearchTest {};

// A rider's hand welded to a vehicle part that stands on the ground: the grip counts for the
// ground search (his parts pass through the vehicle, so no touch would), until it breaks.
TEST_F(GripSearchTest, AGripLinksTheRiderToTheGroundThroughHisVehicle) {
    GroundCheck& seat = probe("seat", {0, 0, 0});
    GroundCheck& hand = probe("hand", {0, 0.5f, 0});
    seat._TouchGround = true;
    EXPECT_FALSE(hand.CheckForGround());
    auto& grip = hand.game_object().add_component<engine::FixedJoint>();
    grip.connected_body = seat.get_component<engine::Rigidbody>();
    StickMan::link_grip_for_ground_search(grip, hand.game_object(), *seat.get_component<engine::Rigidbody>());
    EXPECT_TRUE(hand.CheckForGround());
    world.destroy(grip);
    step();
    EXPECT_FALSE(hand.CheckForGround()) << "a broken grip carries nothing";
}

}  // namespace
}  // namespace game::testing
