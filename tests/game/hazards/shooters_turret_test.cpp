// The bow turret: range and aim, one shot sequence at a time with the reload between shots, the
// count running out, and a turret with nothing to shoot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/math.hpp"
#include "game/hazards/bow_turret.hpp"
#include "shooters_fixture.hpp"

namespace game::testing {
namespace {

// A turret made in code at the origin, under a "Base" object, its arrow seat 0.5 m up its +y.
struct Turret {
    // The bow's parent. Arrows that have been shot end up under it, which is how arrows_shot finds
    // them.
    engine::GameObject* base = nullptr;
    BowTurret* bow = nullptr;
};

// Builds Base, Bow and ArrowPos one under the other. The fields are filled in before the first
// frame, because that is when the turret loads an arrow and names it after its count.
Turret make_turret(ShootersWorld& shooters, int arrows, float radius, float reload) {
    engine::GameObject& base = shooters.world.create("Base");
    engine::GameObject& object = shooters.world.create("Bow", &base);
    engine::GameObject& seat = shooters.world.create("ArrowPos", &object);
    seat.transform().set_local_position({0, 0.5f, 0});
    // An unturned arrow flies toward -x. Turning the seat by -90 degrees points it along the bow's
    // +y, the way the turret shoots.
    seat.transform().set_local_rotation(-90);
    BowTurret& bow = object.add_component<BowTurret>();
    bow._ArrowPrefabs = shooters.ref("Props/Parts/Arrow");
    bow._ArrowPos = &seat;
    bow._NumArrowCanShot = arrows;
    bow._radius = radius;
    bow.TimeReload = reload;
    return {&base, &bow};
}

// A bare object is enough: the turret needs only a position to aim at, and finds it through
// run.stickman_target.
engine::GameObject& target_at(ShootersWorld& shooters, engine::Vec3 where) {
    engine::GameObject& target = shooters.world.create("Target");
    target.transform().set_position(where);
    shooters.run.stickman_target = &target;
    return target;
}

// Arrows that have left the bow: under the turret's parent.
int arrows_shot(const Turret& turret) {
    int count = 0;
    // Looks at direct children only. The bow is one of them but has no Arrow, and a loaded arrow
    // sits two levels further down on the seat.
    for (std::size_t i = 0; i < turret.base->child_count(); ++i)
        if (turret.base->child(i).get_component<Arrow>()) ++count;
    return count;
}

// The range includes its edge: at 10 m the turret fires, at 10.001 m it neither turns nor shoots.
TEST(ShootersTurret, ShootsAtExactlyItsRangeAndDoesNotTurnAHairBeyond) {
    for (const float beyond : {0.0f, 0.001f}) {
        ShootersWorld shooters;
        Turret turret = make_turret(shooters, 3, 10, 0.5f);
        target_at(shooters, {10 + beyond, 0, 0});
        shooters.steps(3);
        if (beyond == 0) {
            // Three frames are far shorter than the 0.5 s reload, so exactly one arrow is gone.
            EXPECT_EQ(turret.bow->_NumArrowCanShot, 2);
            // Wrapping the difference makes 270 and -90 degrees count as the same turn.
            EXPECT_NEAR(engine::wrap_degrees(turret.bow->transform().rotation() - 270), 0, 1e-3f);
        } else {
            EXPECT_EQ(turret.bow->_NumArrowCanShot, 3);
            EXPECT_FLOAT_EQ(turret.bow->transform().rotation(), 0);
        }
    }
}

struct AimCase {
    const char* name;
    engine::Vec3 target;  // from the turret at the origin
    float theta;          // degrees
};

class TurretAim : public ::testing::TestWithParam<AimCase> {};

// The angle is atan2 of the vector from the target back to the turret, plus 90. For Right that
// vector is (-8, 0), so 180 + 90 = 270; for UpLeft it is (5, -5), so -45 + 90 = 45.
TEST_P(TurretAim, TurnsToAtan2PlusNinetyAndShootsThatWay) {
    ShootersWorld shooters;
    // With a single arrow nothing is loaded after the shot, so _ArrowCurrent still refers to the
    // one in flight.
    Turret turret = make_turret(shooters, 1, 20, 0.5f);
    target_at(shooters, GetParam().target);
    shooters.step();
    EXPECT_NEAR(engine::wrap_degrees(turret.bow->transform().rotation() - GetParam().theta), 0, 1e-3f);
    // The arrow leaves along the turret's +y, toward the target.
    Arrow* arrow = turret.bow->_ArrowCurrent.get();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->_isFlying);
    // The direction comes from two positions a frame apart, so it measures the real flight and not
    // just the way the arrow is turned.
    const engine::Vec3 from = arrow->transform().position();
    shooters.step();
    const engine::Vec3 moved = (arrow->transform().position() - from).normalized();
    const engine::Vec3 toward = GetParam().target.normalized();
    EXPECT_GT(moved.x * toward.x + moved.y * toward.y, 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Shooters, TurretAim,
                         ::testing::Values(AimCase{"Below", {0, -8, 0}, 180}, AimCase{"Left", {-8, 0, 0}, 90},
                                           AimCase{"Right", {8, 0, 0}, 270}, AimCase{"Above", {0, 8, 0}, 0},
                                           AimCase{"UpLeft", {-5, 5, 0}, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows a full magazine of three from the first load to the empty seat, counting shots by the
// arrows moved under the base.
TEST(ShootersTurret, OneShotAtATimeReloadBetweenShotsUntilTheCountRunsOut) {
    ShootersWorld shooters;
    Turret turret = make_turret(shooters, 3, 20, 0.5f);
    // Run with no target, so the first arrow is loaded and can be checked before anything is shot.
    shooters.step();
    ASSERT_NE(turret.bow->_ArrowCurrent.get(), nullptr);
    EXPECT_EQ(turret.bow->_ArrowCurrent->game_object().name(), "Arrow3");
    target_at(shooters, {-10, 4, 0});

    // Shots at 0, 0.5 and 1.0 s of game time: count the arrows gone at points between.
    std::vector<int> shot;
    // The first three points lie about midway between shots, so a frame of rounding cannot change
    // the count. The last comes long after, to show there is no fourth shot.
    for (const double until : {0.25, 0.75, 1.25, 3.0}) {
        // Runs up to a point on the world's clock, less the time already gone, so errors do not
        // add up from one round to the next.
        shooters.run_for(until - shooters.world.time().time() + 1.0 / 60.0);
        shot.push_back(arrows_shot(turret));
    }
    EXPECT_EQ(shot, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(turret.bow->_NumArrowCanShot, 0);
    EXPECT_FALSE(turret.bow->_CoroShot.running());
    // After the last shot the turret holds the last arrow shot, and no new one is loaded.
    ASSERT_NE(turret.bow->_ArrowCurrent.get(), nullptr);
    EXPECT_EQ(turret.bow->_ArrowCurrent->game_object().name(), "Arrow1");
    EXPECT_EQ(turret.bow->_ArrowCurrent->game_object().parent(), turret.base);
    EXPECT_EQ(turret.bow->_ArrowPos->child_count(), 0u);
}

// The next arrow appears in the same frame as the shot; the reload time delays the next shot, not
// the loading. Starting with 2, one shot leaves 1, hence the name Arrow1.
TEST(ShootersTurret, ReloadedArrowSitsOnTheSeatNamedAfterTheCountLeft) {
    ShootersWorld shooters;
    Turret turret = make_turret(shooters, 2, 20, 0.5f);
    target_at(shooters, {0, 10, 0});
    shooters.step();
    ASSERT_EQ(turret.bow->_ArrowPos->child_count(), 1u);
    const engine::GameObject& loaded = turret.bow->_ArrowPos->child(0);
    EXPECT_EQ(loaded.name(), "Arrow1");
    EXPECT_EQ(turret.bow->_ArrowCurrent->game_object().name(), "Arrow1");
    EXPECT_TRUE(unshot(*loaded.get_component<Arrow>()));
    const engine::Vec3 seat = turret.bow->_ArrowPos->transform().position();
    EXPECT_NEAR(engine::distance(loaded.transform().position(), seat), 0, 1e-4f);
}

// A count of zero or below still loads one arrow for show, named with the number as it stands,
// such as Arrow-2. Two seconds is twenty reload times, ample for a wrong shot to appear.
TEST(ShootersTurret, WithNoArrowsItShowsOneAndNeverShoots) {
    for (const int arrows : {0, -2}) {
        ShootersWorld shooters;
        Turret turret = make_turret(shooters, arrows, 20, 0.1f);
        target_at(shooters, {-5, 0, 0});
        shooters.run_for(2);
        ASSERT_EQ(turret.bow->_ArrowPos->child_count(), 1u);
        const Arrow* shown = turret.bow->_ArrowPos->child(0).get_component<Arrow>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->game_object().name(), "Arrow" + std::to_string(arrows));
        EXPECT_TRUE(unshot(*shown));
        EXPECT_EQ(arrows_shot(turret), 0);
        EXPECT_EQ(turret.bow->_NumArrowCanShot, arrows);
        // It still follows the target.
        EXPECT_NEAR(engine::wrap_degrees(turret.bow->transform().rotation() - 90), 0, 1e-3f);
    }
}

// stickman_target is never set here, so the turret must get through a second of frames without
// one.
TEST(ShootersTurret, NoStickmanNoTurning) {
    ShootersWorld shooters;
    Turret turret = make_turret(shooters, 3, 20, 0.1f);
    shooters.run_for(1);
    EXPECT_EQ(turret.bow->_NumArrowCanShot, 3);
    EXPECT_FLOAT_EQ(turret.bow->transform().rotation(), 0);
}

}  // namespace
}  // namespace game::testing
