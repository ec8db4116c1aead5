// Arrows: damage to body parts (speed × damage, truncated), what they stick to, the push along
// their flight, what they ignore, and the way back into the pool.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/base/math.hpp"
#include "game/level/ground.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "shooters_fixture.hpp"

namespace game::testing {
namespace {

// Fires arrows at crates, walls and the stickman and reads the result from the arrow's state. Each
// test builds its own ShootersWorld, runs one frame, calls Shot(), then steps frames until the
// strike is over. The joints on the arrow tell what it stuck to: one with a connected body means a
// body, one without means the world, and none means it did not stick. Parameterized suites cover
// damage, what an arrow sticks to and what it passes through. Single tests cover the push, the
// state right after a shot and the return through the pool.
struct PartHit {
    StickManPart* part = nullptr;
    // The amount handed to _Hit, after the part's DmgMultiplier has been applied.
    int weighted = 0;
};

// The centre of a part's collider, for aiming.
engine::Vec3 middle_of(StickManPart& part) {
    // A part's transform need not lie in the middle of its collider, so the bounds are preferred.
    // The transform serves only when there is no collider.
    const engine::Collider* collider = part.get_component<engine::Collider>();
    return collider ? collider->bounds().center : part.transform().position();
}

struct DamageCase {
    // Becomes the last piece of the test's name, so it must be unique in its suite and hold only
    // letters, digits and underscores.
    const char* name;
    float damage;
    int expected;  // _TakeDamage's raw damage; below the body's least damage (8) no hit registers
};

class ArrowDamage : public ::testing::TestWithParam<DamageCase> {};

// Follows one shot from raw damage to registered hit. The joint says which part was struck, and
// the listeners say what that part reported.
TEST_P(ArrowDamage, DealsSpeedTimesDamageTruncatedAndSticksInThePart) {
    ShootersWorld shooters;
    StickMan* stick = shooters.stickman({0, 0, 0});
    ASSERT_NE(stick, nullptr);
    shooters.step();
    std::vector<PartHit> hits;
    // The arrow may meet another part before the chest, so every part reports into one list and
    // the struck part is looked up later.
    for (auto& [name, part] : stick->_AllStickPart)
        part->_Hit.add([&hits](StickManPart& hit, int weighted) { hits.push_back({&hit, weighted}); });

    StickManPart* chest = stick->_AllStickPart.at("spine2").get();
    ASSERT_NE(chest, nullptr);
    // From behind the body (it faces +x), level with the chest, 3 m out: one frame at 200 m/s.
    Arrow& arrow = shooters.code_arrow(middle_of(*chest) - engine::Vec3{3, 0, 0}, 180);
    arrow._damage = GetParam().damage;
    shooters.step();
    arrow.Shot();
    // The first frame covers 200 / 60 = 3.33 m, more than the 3 m to the chest's centre. The other
    // two leave time for the strike to be handled.
    shooters.steps(3);

    ASSERT_FALSE(arrow._isFlying);
    ASSERT_EQ(joints_of(arrow).size(), 1u);
    const engine::Rigidbody* tied = joints_of(arrow)[0]->connected_body.get();
    ASSERT_NE(tied, nullptr);
    StickManPart* struck = tied->get_component<StickManPart>();
    ASSERT_NE(struck, nullptr) << "the arrow is tied to something that is not a body part";
    EXPECT_TRUE(arrow._collider->is_trigger) << "stuck in a body part, it touches nothing any more";
    // Raw damage equal to MinDmg still registers. Truncated gives exactly 8 and reports a hit,
    // while BelowOne gives 200 × 0.004 = 0.8, cut to 0, and reports none. The arrow sticks either
    // way, as checked above.
    if (GetParam().expected < stick->MinDmg) {
        EXPECT_TRUE(hits.empty());
    } else {
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].part, struck);
        // Truncation comes first and the multiplier after it, rounded to nearest. With a
        // multiplier of 1.5, raw 8.98 becomes 8 and then 12; multiplying first would give 13.47
        // and so 13.
        EXPECT_EQ(hits[0].weighted,
                  static_cast<int>(std::nearbyint(struck->DmgMultiplier * static_cast<float>(GetParam().expected))));
    }
}

INSTANTIATE_TEST_SUITE_P(Shooters, ArrowDamage,
                         ::testing::Values(DamageCase{"Default", 1.0f, 200},
                                           // 200 × 0.0449 = 8.98: truncated, not rounded.
                                           DamageCase{"Truncated", 0.0449f, 8},
                                           DamageCase{"BelowOne", 0.004f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Body is a crate with a Rigidbody. Ground and PlainWall are the same wall and differ only in the
// Ground component, so that component alone decides between sticking and falling.
enum class Struck { Body, Ground, PlainWall };

struct StickCase {
    const char* name;
    Struck struck;
};

class ArrowStrikes : public ::testing::TestWithParam<StickCase> {};

// Looks at the arrow twice: just after the strike, for where it stopped, and a second later, for
// whether it is still held.
TEST_P(ArrowStrikes, SticksToBodiesAndGroundAndDropsOffAnythingElse) {
    ShootersWorld shooters;
    engine::Rigidbody* body = nullptr;
    if (GetParam().struck == Struck::Body) {
        body = &shooters.box("Crate", {0, 0, 0}, 4.0f);
    } else {
        engine::GameObject& wall = shooters.wall("Wall", {0, 0, 0}, {1, 4, 1});
        if (GetParam().struck == Struck::Ground) wall.add_component<Ground>();
    }
    Arrow& arrow = shooters.code_arrow({5, 0, 0});
    // The push is 100 × 0.01 × 200 = 200 N for one step, or about 0.8 m/s for the 4 kg crate. That
    // is enough to measure without flinging it away.
    arrow._Force = 0.01f;
    shooters.step();
    arrow.Shot();
    // The tip has 4.5 m to go to the face at x = 0.5 and covers 3.33 m a frame, so it arrives in
    // the second frame.
    shooters.steps(3);
    ASSERT_FALSE(arrow._isFlying);
    // Kept from before the long wait below, so that the cases can tell a held arrow from a fallen
    // one.
    const engine::Vec3 struck_at = arrow.transform().position();
    // The wall is 1 m wide around x = 0, so the face toward the arrow is at 0.5.
    EXPECT_NEAR(struck_at.x, 0.5f, 0.15f) << "the tip should stop at the face it struck";
    shooters.steps(60);
    EXPECT_FALSE(arrow._collider->is_trigger) << "stuck in anything but a body part, it stays solid";

    switch (GetParam().struck) {
        case Struck::Body: {
            ASSERT_EQ(joints_of(arrow).size(), 1u);
            EXPECT_EQ(joints_of(arrow)[0]->connected_body.get(), body);
            EXPECT_LT(body->velocity().x, -0.01f) << "pushed along the flight";
            break;
        }
        case Struck::Ground:
            ASSERT_EQ(joints_of(arrow).size(), 1u);
            // A joint with no connected body pins the arrow to a place in the world; this wall has
            // no body to tie to.
            EXPECT_EQ(joints_of(arrow)[0]->connected_body.get(), nullptr);
            EXPECT_NEAR(arrow.transform().position().y, struck_at.y, 0.01f) << "held by the world";
            break;
        case Struck::PlainWall:
            EXPECT_TRUE(joints_of(arrow).empty());
            EXPECT_LT(arrow.transform().position().y, struck_at.y - 0.5f) << "it should fall";
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Shooters, ArrowStrikes,
                         ::testing::Values(StickCase{"Body", Struck::Body}, StickCase{"Ground", Struck::Ground},
                                           StickCase{"PlainWall", Struck::PlainWall}),
                         [](const auto& info) { return std::string(info.param.name); });

// An arrow turned by 30 degrees flies along (-0.87, -0.5), and the crate waits 3 m down that line.
// The slanted path shows that the push follows the flight and not an axis.
TEST(ShootersArrow, PushesTheBodyItStrikesAlongItsFlight) {
    ShootersWorld shooters;
    const float degrees = 30;
    const engine::Vec3 flight{-std::cos(degrees * engine::kDegToRad), -std::sin(degrees * engine::kDegToRad), 0};
    const engine::Vec3 tip{0, 10, 0};
    engine::Rigidbody& crate = shooters.box("Crate", tip + flight * 3.0f, 2.0f);
    Arrow& arrow = shooters.code_arrow(tip, degrees);
    arrow._speed = 20;
    arrow._Force = 0.05f;  // 100 × 0.05 × 20 = 100 N for one step
    shooters.step();
    arrow.Shot();
    // Stops on the frame of the strike, so the velocity is read before anything else can change it
    // much. At 20 m/s, 30 frames would cover 10 m, far past the crate.
    for (int i = 0; i < 30 && arrow._isFlying; ++i) shooters.step();
    ASSERT_FALSE(arrow._isFlying);
    // The push is a force, so it needs a physics step before it shows up as velocity.
    shooters.step();

    const engine::Vec3 v = crate.velocity();
    // Impulse over mass: 100 N for 1/60 s on 2.08 kg gives about 0.8 m/s. The arrow's 0.08 kg
    // counts because the joint makes it move with the crate.
    const float expected = 100.0f * static_cast<float>(ShootersWorld::kStep) / (2.0f + 0.08f);
    EXPECT_NEAR(v.length(), expected, 0.3f * expected);
    // The dot product of two unit vectors; above 0.99 they are within about 8 degrees of each
    // other.
    EXPECT_GT((v.normalized().x * flight.x + v.normalized().y * flight.y), 0.99f) << v.x << ", " << v.y;
}

struct PassCase {
    const char* name;
    bool trigger;  // a trigger volume on the default layer, else a solid on the arrow's own layer
    float speed;   // 3 m/s touches it through contacts; 200 m/s covers it in one frame's move
};

class ArrowPasses : public ::testing::TestWithParam<PassCase> {};

// Proves a pass by what did not happen: after a second the arrow is still flying and holds no
// joint, though the wall carries the component arrows stick to.
TEST_P(ArrowPasses, IgnoresItsOwnLayerAndTriggerVolumes) {
    ShootersWorld shooters;
    // Each case has one reason to be ignored: a trigger sits on another layer than the arrow, and
    // a wall on the arrow's layer is solid.
    const int layer = GetParam().trigger ? 0 : ShootersWorld::kArrowLayer;
    engine::GameObject& wall = shooters.wall("Ghost", {0, 0, 0}, {0.6f, 4, 1}, layer);
    wall.add_component<Ground>();  // would be stuck into, were it struck
    wall.get_component<engine::BoxCollider>()->is_trigger = GetParam().trigger;
    // The tip starts 0.3 m from the wall's face at x = 0.3. At 3 m/s it moves 0.05 m a frame and
    // touches after about 6 frames; at 200 m/s the first frame carries it past the whole wall.
    Arrow& arrow = shooters.code_arrow({0.6f, 0, 0});
    arrow._speed = GetParam().speed;
    shooters.step();
    arrow.Shot();
    shooters.steps(60);
    EXPECT_TRUE(arrow._isFlying);
    EXPECT_TRUE(joints_of(arrow).empty());
}

INSTANTIATE_TEST_SUITE_P(Shooters, ArrowPasses,
                         ::testing::Values(PassCase{"OwnLayerSlow", false, 3}, PassCase{"OwnLayerFast", false, 200},
                                           PassCase{"TriggerSlow", true, 3}, PassCase{"TriggerFast", true, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShootersArrow, ShotTurnsItLooseAndRecordsWhereFrom) {
    ShootersWorld shooters;
    Arrow& arrow = shooters.code_arrow({2, 3, 0}, 90);
    shooters.step();
    EXPECT_TRUE(unshot(arrow));
    arrow.Shot();
    EXPECT_TRUE(arrow._isFlying);
    EXPECT_TRUE(collider_on(arrow));
    EXPECT_FALSE(arrow._Rigi->is_kinematic);
    EXPECT_EQ(arrow._ShotPosition, (engine::Vec2{2, 3}));
    shooters.step();
    // Turned 90 degrees, its -x points down: 200 m/s for one frame.
    EXPECT_NEAR(arrow.transform().position().y, 3 - 200.0f / 60.0f, 0.05f);
    EXPECT_NEAR(arrow.transform().position().x, 2, 1e-3f);
}

// Sends one arrow through spawn, shot, recycle and spawn again. The old joint must be gone by
// then, or the reused arrow would still be tied to the crate.
TEST(ShootersArrow, RecycledArrowComesBackFromThePoolUnshotAndLetsGo) {
    ShootersWorld shooters;
    engine::ObjectPool& pool = engine::Assets::of(shooters.world).pool();
    engine::Rigidbody& crate = shooters.box("Crate", {0, 0, 0}, 4.0f);
    engine::GameObject* made = pool.spawn("Props/Parts/Arrow", {4, 0, 0});
    ASSERT_NE(made, nullptr);
    Arrow* arrow = made->get_component<Arrow>();
    ASSERT_NE(arrow, nullptr);
    shooters.step();
    arrow->Shot();
    shooters.steps(10);
    ASSERT_EQ(joints_of(*arrow).size(), 1u);

    arrow->RecycleArrow();
    EXPECT_FALSE(made->active_self());
    EXPECT_EQ(made->parent(), &pool.root());
    shooters.step();
    EXPECT_TRUE(unshot(*arrow));

    engine::GameObject* again = pool.spawn("Props/Parts/Arrow", {4, 5, 0});
    // The pool hands back the same object, so the arrow pointer taken earlier still refers to the
    // one under test.
    EXPECT_EQ(again, made);
    shooters.step();
    EXPECT_TRUE(unshot(*arrow));
    // Nothing holds the crate back any more: a shove moves it alone.
    const float crate_x = crate.position().x;
    crate.set_velocity({1, 0, 0});
    shooters.steps(30);
    EXPECT_NEAR(arrow->transform().position().y, 5, 0.01f);
    // 1 m/s for 30 frames is 0.5 m. A joint left over from the first shot would drag on the crate
    // and make it fall short.
    EXPECT_NEAR(crate.position().x - crate_x, 0.5f, 0.02f);
    arrow->Shot();
    EXPECT_FALSE(arrow->_collider->is_trigger) << "shot, it is solid";
}

}  // namespace
}  // namespace game::testing
