// The shipped shooters: the templates load with the values the game is tuned to, and the bow
// turret with the shipped stickman: it hits a body flying past within range, the arrows stick
// in, and a body flying past out of range is left alone.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hazards/arrow_shot_zone.hpp"
#include "game/hazards/bow_turret.hpp"
#include "game/hazards/spawner.hpp"
#include "game/level/ground.hpp"
#include "game/level/prop.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "shooters_fixture.hpp"

namespace game::testing {
namespace {

// Checks the shipped templates against the game's tuned values, then plays the shipped turret
// against the shipped stickman. The first test loads each template and reads its fields and
// components without running a frame. The second throws the body past the turret along several
// flights, runs four seconds and counts the arrows by parent and by joint. The body must be let go
// before it gets its velocity, and the turret is given its target last.
TEST(ShootersShipped, TemplatesLoadWithTheirValues) {
    ShootersWorld shooters;
    engine::GameObject* turret = shooters.copy("Props/ArrowTurret", {0, 0.5f, 0});
    ASSERT_NE(turret, nullptr);
    EXPECT_NE(turret->get_component<Prop>(), nullptr);
    // The Prop is on the turret's root and the BowTurret may be on a child, hence the search
    // through the children.
    BowTurret* bow = turret->get_component_in_children<BowTurret>();
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->_NumArrowCanShot, 5);
    EXPECT_FLOAT_EQ(bow->_radius, 25);
    EXPECT_FLOAT_EQ(bow->TimeReload, 0.6f);

    engine::GameObject* arrow_object = shooters.copy("Props/Parts/Arrow", {0, 5, 0});
    ASSERT_NE(arrow_object, nullptr);
    // The same number as ShootersWorld::kArrowLayer, so arrows made in code and shipped arrows
    // share a layer.
    EXPECT_EQ(arrow_object->layer(), 12);
    const Arrow* arrow = arrow_object->get_component<Arrow>();
    ASSERT_NE(arrow, nullptr);
    // No frame has run yet, so the template must already load in the unshot state.
    EXPECT_TRUE(unshot(*arrow));
    EXPECT_NE(arrow->spark_effect.get(), nullptr);
    EXPECT_NE(arrow->sound_player.get(), nullptr);

    engine::GameObject* zone = shooters.copy("Props/Parts/ArrowZone", {0, 0, 0});
    ASSERT_NE(zone, nullptr);
    const ArrowShotZone* arrows = zone->get_component<ArrowShotZone>();
    ASSERT_NE(arrows, nullptr);
    // The zone has its full set of arrows as soon as it is loaded, before any volley.
    EXPECT_EQ(arrows->_AllArrow.size(), static_cast<std::size_t>(arrows->_ArrowCount));
    EXPECT_TRUE(zone->get_component<engine::Collider>()->is_trigger);

    engine::GameObject* spawner = shooters.copy("Props/Parts/Spawner", {0, 15, 0});
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(spawner->get_component<Spawner>(), nullptr);
    for (const auto& body : spawner->get_component<Spawner>()->_PrefabsSpawner) {
        engine::GameObject* made = body.instantiate(shooters.world);
        ASSERT_NE(made, nullptr) << body.path();
        EXPECT_NE(made->get_component<engine::Rigidbody>(), nullptr) << body.path();
        EXPECT_NE(made->get_component<engine::Collider>(), nullptr) << body.path();
        EXPECT_NE(made->get_component<engine::SpriteRenderer>(), nullptr) << body.path();
    }
}

// A body thrown past the shipped turret, which stands on the ground at the origin.
struct Flight {
    const char* name;
    engine::Vec3 hips;      // where it starts
    engine::Vec3 velocity;  // m/s, every part
    bool in_range;
};

class TurretFeel : public ::testing::TestWithParam<Flight> {};

// Every flight runs through the same steps, and in_range picks which outcome is demanded.
TEST_P(TurretFeel, HitsABodyFlyingPastWithinRangeAndTheArrowsStickIn) {
    ShootersWorld shooters;
    // 1 m thick and centred at -0.5, so its top lies at y = 0.
    shooters.wall("Ground", {0, -0.5f, 0}, {400, 1, 1}).add_component<Ground>();
    engine::GameObject* turret = shooters.copy("Props/ArrowTurret", {0, 0.5f, 0});
    ASSERT_NE(turret, nullptr);
    StickMan* stick = shooters.stickman(GetParam().hips);
    ASSERT_NE(stick, nullptr);
    shooters.step();
    int hits = 0;
    for (auto& [name, part] : stick->_AllStickPart) part->_Hit.add([&hits](StickManPart&, int) { ++hits; });
    stick->_ArrowEnd->set_active(false);
    // A launch with no force: it only turns the waiting parts loose. The velocity is set after it,
    // since the parts are kinematic until then.
    stick->_AddArowForce(0);
    for (auto& [name, part] : stick->_AllStickPart) part->_rigi->set_velocity(GetParam().velocity);
    // The turret aims at this target, so it has nothing to shoot at until the body is already
    // moving.
    shooters.run.stickman_target = stick->_TargetFollowCam.get();
    shooters.run_for(4);

    int stuck_in_body = 0, shot = 0;
    for (Arrow* arrow : shooters.world.find_objects_of_type<Arrow>()) {
        // A loaded arrow sits on the bow's seat, deeper in the tree. Shooting moves it up to the
        // bow's parent, here the turret's root.
        if (arrow->game_object().parent() != turret) continue;  // still on the bow
        ++shot;
        // An arrow stuck in the ground has a joint without a connected body, so both the body and
        // its StickManPart are tested.
        for (engine::FixedJoint* joint : joints_of(*arrow))
            if (joint->connected_body && joint->connected_body->get_component<StickManPart>()) ++stuck_in_body;
    }
    std::printf("[ %s ] %d arrows shot, %d stuck in the body, %d hits registered\n", GetParam().name, shot,
                stuck_in_body, hits);
    if (GetParam().in_range) {
        // Only a lower bound, because how many arrows find the body depends on how it tumbles.
        EXPECT_GE(stuck_in_body, 1);
        EXPECT_GE(hits, 1);
    } else {
        // OutOfRange starts about 50 m away with no velocity and falls straight down, so it stays
        // some 40 m off to the side while the range is 25 m.
        EXPECT_EQ(shot, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shooters, TurretFeel,
    ::testing::Values(Flight{"LowAndFast", {-14, 2, 0}, {16, 6, 0}, true},
                      Flight{"HighArc", {-18, 4, 0}, {12, 10, 0}, true},
                      Flight{"Falling", {-6, 10, 0}, {6, 0, 0}, true},
                      Flight{"FromBehind", {14, 3, 0}, {-14, 6, 0}, true},
                      Flight{"OutOfRange", {-40, 30, 0}, {0, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
