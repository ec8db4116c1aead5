// Contact and trigger reports: when they come, what they carry, who hears them, and the layer
// matrix that decides which pairs touch at all.

#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_support.hpp"

namespace engine::testing {
namespace {

using ContactTest = PhysicsTest;

TEST_F(ContactTest, ImpactSpeedOfADropIsTakenBeforeTheSolverStopsIt) {
    for (float height : {0.5f, 1.0f, 2.0f, 5.0f, 10.0f}) {
        SCOPED_TRACE(height);
        World local;
        local.time().set_fixed_delta(kStep);
        GameObject& floor = local.create("ground");
        floor.transform().set_position({0, -0.5f, 0});
        floor.add_component<BoxCollider>().size = {20, 1, 1};
        Ear& floor_ear = floor.add_component<Ear>();
        GameObject& stone = local.create("stone");
        stone.transform().set_position({0, height + 0.1f, 0});
        stone.add_component<CircleCollider>().radius = 0.1f;
        stone.add_component<Rigidbody>();
        Ear& ear = stone.add_component<Ear>();
        for (int i = 0; i < 200 && !ear.first("enter"); ++i) local.tick(kStep);
        const Heard* hit = ear.first("enter");
        ASSERT_NE(hit, nullptr);
        const float expected = std::sqrt(2.0f * kG * height);
        EXPECT_NEAR(hit->relative_velocity.length(), expected, 0.025f * expected);
        EXPECT_GT(hit->relative_velocity.y, 0.0f);  // the ground comes up at the stone
        ASSERT_FALSE(hit->contacts.empty());
        EXPECT_NEAR(hit->contacts[0].normal.y, 1.0f, 1e-3f);  // from the ground towards the stone
        EXPECT_NEAR(hit->contacts[0].point.y, 0.0f, 0.05f);
        EXPECT_EQ(hit->other, "ground");
        // The ground hears the same hit from its side.
        const Heard* felt = floor_ear.first("enter");
        ASSERT_NE(felt, nullptr);
        EXPECT_NEAR(felt->relative_velocity.y, -hit->relative_velocity.y, 1e-4f);
        EXPECT_NEAR(felt->contacts[0].normal.y, -1.0f, 1e-3f);
    }
}

TEST_F(ContactTest, StayComesEveryStepWhileTouchingAndExitOnce) {
    ground(0);
    Rigidbody& crate = box("crate", {0, 0.52f, 0}, {1, 1}, 2.0f);
    Ear& ear = crate.game_object().add_component<Ear>();
    for (int i = 0; i < 60 && !ear.first("enter"); ++i) step();
    ASSERT_EQ(ear.count("enter"), 1);
    ear.heard.clear();
    step(20);
    EXPECT_EQ(ear.count("stay"), 20);
    EXPECT_EQ(ear.count("enter") + ear.count("exit"), 0);
    // Resting: the ground gives m·g·dt each step, upwards.
    EXPECT_NEAR(ear.heard.back().impulse.y, 2.0f * kG * kStepF, 0.1f * 2.0f * kG * kStepF);
    EXPECT_FALSE(ear.heard.back().contacts.empty());

    crate.set_position({0, 5, 0});
    ear.heard.clear();
    step(10);
    EXPECT_EQ(ear.count("exit"), 1);
    EXPECT_EQ(ear.count("stay"), 0);
}

TEST_F(ContactTest, ReportsReachTheCollidersObjectAndTheBodysObjectOnceEach) {
    ground(0);
    GameObject& cart = world.create("cart");
    cart.set_active(false);
    cart.transform().set_position({0, 1, 0});
    Rigidbody& body = cart.add_component<Rigidbody>();
    Ear& cart_ear = cart.add_component<Ear>();
    GameObject& bumper = world.create("bumper", &cart);
    bumper.transform().set_local_position({0, -0.5f, 0});
    bumper.add_component<BoxCollider>().size = {1, 0.2f, 1};
    Ear& bumper_ear = bumper.add_component<Ear>();
    cart.set_active(true);
    ASSERT_EQ(bumper.get_component<Collider>()->attached_rigidbody(), &body);
    Rigidbody& crate = box("crate", {5, 0.6f, 0}, {1, 1});
    Ear& crate_ear = crate.game_object().add_component<Ear>();
    cart_ear.set_enabled(false);  // disabled components still hear, so a hit can switch them on
    step(60);
    EXPECT_EQ(cart_ear.count("enter"), 1);
    EXPECT_EQ(bumper_ear.count("enter"), 1);
    EXPECT_EQ(crate_ear.count("enter"), 1);  // collider and body on one object: once
    EXPECT_EQ(cart_ear.first("enter")->other, "ground");
}

// A chain of many edges and a capsule of three pieces are each one collider: one Enter, no
// Exit while rolling from edge to edge.
TEST_F(ContactTest, ShapesMadeOfSeveralPiecesTouchAsOneCollider) {
    GameObject& track = world.create("track");
    EdgeCollider& edge = track.add_component<EdgeCollider>();
    for (int i = 0; i <= 60; ++i) edge.points.push_back({i * 0.5f - 5.0f, 0});
    Rigidbody& wheel = ball("wheel", {-4, 0.3f, 0}, 0.3f);
    wheel.set_velocity({6, 0, 0});
    Ear& ear = wheel.game_object().add_component<Ear>();

    GameObject& pipe = world.create("pipe");
    pipe.set_active(false);
    pipe.transform().set_position({-3, 2, 0});
    CapsuleCollider& capsule = pipe.add_component<CapsuleCollider>();
    capsule.radius = 0.2f;
    capsule.height = 1.5f;
    capsule.direction = 0;
    pipe.add_component<Rigidbody>();
    Ear& pipe_ear = pipe.add_component<Ear>();
    pipe.set_active(true);

    step(120);
    EXPECT_GT(wheel.position().x, 2.0f);
    EXPECT_EQ(ear.count("enter"), 1);
    EXPECT_EQ(ear.count("exit"), 0);
    EXPECT_EQ(pipe_ear.count("enter"), 1);
    EXPECT_EQ(pipe_ear.count("exit"), 0);
    EXPECT_NEAR(pipe.transform().position().y, 0.2f, 0.02f);  // lies on its side on the track
}

TEST_F(ContactTest, EdgeGroundIsSolidFromBothSides) {
    GameObject& ledge = world.create("ledge");
    ledge.add_component<EdgeCollider>().points = {{-2, 0}, {2, 0}};
    Rigidbody& from_above = ball("above", {0, 1, 0}, 0.2f);
    Rigidbody& from_below = ball("below", {1, -1, 0}, 0.2f, 1.0f, false);
    from_below.set_velocity({0, 5, 0});
    step(60);
    EXPECT_NEAR(from_above.position().y, 0.2f, 0.02f);
    EXPECT_LT(from_below.position().y, -0.15f);
}

TEST_F(ContactTest, TriggersReportEnterStayAndExitAndPushNothing) {
    GameObject& zone = world.create("zone");
    zone.transform().set_position({5, 0, 0});
    BoxCollider& area = zone.add_component<BoxCollider>();
    area.size = {2, 2, 1};
    area.is_trigger = true;
    Ear& zone_ear = zone.add_component<Ear>();
    Rigidbody& runner = ball("runner", {0, 0, 0}, 0.2f, 1.0f, false);
    runner.set_velocity({5, 0, 0});
    Ear& runner_ear = runner.game_object().add_component<Ear>();
    step(120);
    EXPECT_EQ(zone_ear.count("trigger-enter"), 1);
    EXPECT_EQ(zone_ear.count("trigger-exit"), 1);
    // Inside from 3.8 m to 6.2 m at 5 m/s: 0.48 s, about 29 steps, the first being the enter.
    EXPECT_NEAR(zone_ear.count("trigger-stay"), 28, 2);
    EXPECT_EQ(runner_ear.count("trigger-enter"), 1);
    EXPECT_EQ(runner_ear.first("trigger-enter")->other, "zone");
    EXPECT_EQ(runner_ear.count("enter"), 0);
    EXPECT_NEAR(runner.velocity().x, 5.0f, 1e-4f);
}

TEST_F(ContactTest, LayerMatrixFiltersPairsAndALayerChangeTakesEffect) {
    ground(0);
    physics.ignore_layer_collision(8, 0);
    physics.set_layer_collision(15, 0, false);
    EXPECT_FALSE(physics.layers_collide(0, 8));
    EXPECT_TRUE(physics.layers_collide(8, 8));
    EXPECT_EQ(physics.collision_mask(0) & layer_bit(15), 0u);

    Rigidbody& ghost = box("ghost", {-3, 1, 0}, {1, 1});
    ghost.game_object().set_layer(8);
    Rigidbody& part = box("part", {3, 0.5f, 0}, {1, 1});
    Ear& ear = part.game_object().add_component<Ear>();
    step(60);
    EXPECT_LT(ghost.position().y, -1.0f);  // fell through the ground
    EXPECT_NEAR(part.position().y, 0.5f, 0.02f);
    ASSERT_EQ(ear.count("enter"), 1);

    part.game_object().set_layer(15);  // a broken-off part stops touching the ground
    step(60);
    EXPECT_EQ(ear.count("exit"), 1);
    EXPECT_LT(part.position().y, -1.0f);

    // Turning a pair off in the matrix parts bodies already resting on each other.
    Rigidbody& crate = box("crate", {0, 0.5f, 0}, {1, 1});
    crate.game_object().set_layer(3);
    step(10);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);
    physics.ignore_layer_collision(3, 0);
    step(60);
    EXPECT_LT(crate.position().y, -1.0f);
}

TEST_F(ContactTest, PartnerLeavingTheWorldEndsTheContactSafely) {
    GameObject& floor = ground(0);
    Ear& floor_ear = floor.add_component<Ear>();
    Rigidbody& crate = box("crate", {0, 0.5f, 0}, {1, 1});
    Rigidbody& barrel = box("barrel", {3, 0.5f, 0}, {1, 1});
    step(10);
    ASSERT_EQ(floor_ear.count("enter"), 2);
    floor_ear.heard.clear();

    crate.game_object().set_active(false);  // a deactivated partner: the ground hears it leave
    world.destroy(barrel.game_object());    // a destroyed one cannot be named: nothing
    step();                                 // (the barrel still rests here this frame)
    EXPECT_EQ(floor_ear.count("exit"), 1);
    EXPECT_EQ(floor_ear.first("exit")->other, "crate");
    EXPECT_EQ(floor_ear.count("stay"), 1);
    floor_ear.heard.clear();
    step(2);
    EXPECT_TRUE(floor_ear.heard.empty());

    crate.game_object().set_active(true);
    step(3);
    EXPECT_EQ(floor_ear.count("enter"), 1);
}

// Game code reacting to a hit may switch colliders off and destroy what it hit.
class Smasher : public Component {
public:
    int hits = 0;
    void OnCollisionEnter(const Collision& c) override {
        ++hits;
        get_component<Collider>()->set_enabled(false);
        world().destroy(*c.game_object);
    }
};

TEST_F(ContactTest, CallbacksMayDisableCollidersAndDestroyWhatTheyHit) {
    Rigidbody& hammer = box("hammer", {0, 3, 0}, {0.5f, 0.5f});
    hammer.game_object().add_component<Smasher>();
    Rigidbody& nail = box("nail", {0, 1, 0}, {0.5f, 0.5f}, 1.0f, false);
    Ref<GameObject> nail_ref(nail.game_object());
    step(60);
    EXPECT_EQ(hammer.game_object().get_component<Smasher>()->hits, 1);
    EXPECT_FALSE(nail_ref);
    EXPECT_LT(hammer.position().y, 0.0f);  // nothing left to stop it
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Writes every contact its object hears, in the order they are delivered, into one shared list.
class Journal : public Component {
public:
    std::vector<std::string>* order = nullptr;
    void OnCollisionEnter(const Collision& collision) override { note("enter", collision); }
    void OnCollisionStay(const Collision& collision) override { note("stay", collision); }

private:
    void note(const char* what, const Collision& collision) {
        order->push_back(game_object().name() + " " + what + " " + collision.game_object->name());
    }
};

// The order contacts are delivered in, for a heap of stones dropped on a floor.
std::vector<std::string> report_order() {
    World local;
    local.time().set_fixed_delta(kStep);
    std::vector<std::string> order;
    GameObject& floor = local.create("ground");
    floor.transform().set_position({0, -0.5f, 0});
    floor.add_component<BoxCollider>().size = {40, 1, 1};
    for (int i = 0; i < 24; ++i) {
        GameObject& stone = local.create("stone" + std::to_string(i));
        stone.transform().set_position({-12.0f + static_cast<float>(i), 0.3f + 0.07f * static_cast<float>(i % 5), 0});
        stone.add_component<CircleCollider>().radius = 0.3f;
        stone.add_component<Rigidbody>();
        stone.add_component<Journal>().order = &order;
    }
    for (int step = 0; step < 40; ++step) local.tick(kStep);
    return order;
}

TEST(ContactOrder, IsTheSameInEveryWorldBuiltTheSameWay) {
    const std::vector<std::string> first = report_order();
    // More colliders made in between move every later id along.
    {
        World other;
        for (int i = 0; i < 37; ++i) other.create("filler").add_component<CircleCollider>().radius = 0.1f;
    }
    EXPECT_EQ(report_order(), first);
    EXPECT_FALSE(first.empty());
}

}  // namespace
}  // namespace engine::testing
