// The bomb: what sets it off, its fuse, the blast's growing steps, what it hurts and lights,
// the menu showcase's quiet version, and its removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/collision.hpp"
#include "tests/game/hazards/explosives_world.hpp"

namespace game {
namespace {

using engine::Vec3;
using testing::BombParts;
using testing::ExplosivesWorld;

constexpr double kStep = ExplosivesWorld::kStep;

// A knock as the physics reports it to the bomb: only the relative speed matters.
engine::Collision knock(Vec3 relative_velocity) {
    engine::Collision collision;
    collision.relative_velocity = relative_velocity;
    return collision;
}

bool blasting(const BombParts& parts) { return !parts.sprite->enabled(); }

// Steps until the bomb's blast begins (its picture goes); the game time it began, or -1.
double run_until_blast(ExplosivesWorld& w, const BombParts& parts, double seconds = 3) {
    const double until = w.world.time().time() + seconds;
    while (w.world.time().time() < until) {
        w.step();
        if (blasting(parts)) return w.world.time().time();
    }
    return -1;
}

// The stickman's belly (weight 1, one box collider) and where that box's middle is.
StickManPart& belly(StickMan& stick) { return *stick.part("spine2"); }
Vec3 middle_of(StickManPart& part) { return part.get_component<engine::Collider>()->bounds().center; }

TEST(Bomb, KnocksFromTheTriggerSpeedUpSetItOff) {
    struct Case {
        Vec3 relative;
        bool sets_off;
    };
    const Case cases[] = {
        {{0, 10, 0}, true},
        {{0, 9.99f, 0}, false},
        {{6, -8, 0}, true},    // the speed, whichever way
        {{-7, 7, 0}, false},   // 9.9 m/s
        {{0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.relative.x << ", " << c.relative.y);
        ExplosivesWorld w;
        BombParts parts = w.bomb({0, 0, 0});
        w.step();
        parts.bomb->OnCollisionEnter(knock(c.relative));
        EXPECT_EQ(parts.bomb->_IsBum, c.sets_off);
        EXPECT_EQ(run_until_blast(w, parts, 1) >= 0, c.sets_off);
    }
}

TEST(Bomb, ARealHardKnockSetsItOffAndASoftOneDoesNot) {
    struct Case {
        float speed;  // of the crate dropped on it, m/s
        bool sets_off;
    };
    for (const Case c : {Case{15, true}, Case{6, false}}) {
        SCOPED_TRACE(c.speed);
        ExplosivesWorld w;
        w.ground();
        BombParts parts = w.bomb({0, 0.45f, 0}, true);
        w.steps(30);  // resting on the ground
        ASSERT_FALSE(parts.bomb->_IsBum);
        engine::Rigidbody& crate = w.box("Crate", {0, 1.6f, 0}, 4, true);
        crate.set_velocity({0, -c.speed, 0});
        w.steps(20);
        EXPECT_EQ(parts.bomb->_IsBum, c.sets_off);
    }
}

TEST(Bomb, ASecondKnockDuringTheFuseLightsNoSecondFuse) {
    ExplosivesWorld w;
    StickMan& stick = w.stickman({0, 0, 0});
    w.step();
    const Vec3 centre = middle_of(belly(stick));
    BombParts parts = w.bomb(centre + Vec3{2, 0, 0});
    parts.bomb->_blowDelay = 0.5f;
    std::vector<int>& hits = w.record_hits(belly(stick));
    w.step();
    const double lit = w.world.time().time();
    parts.bomb->OnCollisionEnter(knock({0, 20, 0}));
    w.run_for(0.2);
    parts.bomb->OnCollisionEnter(knock({0, 20, 0}));
    const double began = run_until_blast(w, parts);
    // The fuse waits _blowDelay and the blast waits it again: 1 s after the first knock.
    EXPECT_NEAR(began - lit, 1.0, 3 * kStep);
    w.run_for(3);
    // One blast, 2 m away: found from the second step on (radius 2.5 m).
    EXPECT_EQ(hits, (std::vector<int>{41, 33, 24, 16, 8}));
}

TEST(Bomb, SixGrowingStepsHitAPartAtTheCentreFromRadiusZero) {
    ExplosivesWorld w;
    StickMan& stick = w.stickman({0, 0, 0});
    w.step();
    BombParts parts = w.bomb(middle_of(belly(stick)));
    parts.solid->set_enabled(false);  // no contact with the part it sits in
    std::vector<int>& hits = w.record_hits(belly(stick));
    w.step();
    parts.bomb->Blow(0);
    w.run_for(1);
    // Force 100 falling by a sixth a step, half of it as damage; the fourth step's summed time
    // lies just above 0.05 s in single precision, so its 50 truncates to 24.
    EXPECT_EQ(hits, (std::vector<int>{50, 41, 33, 24, 16, 8}));
    EXPECT_FLOAT_EQ(parts.bomb->_radius, 12.5f);
}

TEST(Bomb, ThrowsBodiesAwayButLeavesItsOwnAndStaticOnesAlone) {
    ExplosivesWorld w;
    BombParts parts = w.bomb({0, 0, 0});
    engine::Rigidbody& near = w.box("Near", {3, 0, 0});
    engine::GameObject& fixed = w.wall("Fixed", {-3, 0, 0}, {1, 1, 1});
    Bomb& bodiless = fixed.add_component<Bomb>();  // a bomb without a body is no body to light
    w.step();
    parts.bomb->Blow(0);
    w.run_for(0.5);
    EXPECT_GT(near.velocity().x, 1.0f) << "pushed away from the centre";
    EXPECT_NEAR(parts.body->velocity().length(), 0.0f, 1e-4f);
    EXPECT_FALSE(bodiless._IsBum);
    EXPECT_FALSE(parts.solid->enabled());
}

// A second bomb 4 m away, heavy so the blast barely moves it, and the stickman's belly halfway
// between: each bomb goes off once, so the belly takes one blast from each.
TEST(Bomb, ABlastLightsAnotherBombOnce) {
    for (const bool showcase : {false, true}) {
        SCOPED_TRACE(showcase ? "showcase" : "play");
        ExplosivesWorld w;
        w.run.showcase = showcase;
        StickMan& stick = w.stickman({0, 0, 0});
        w.step();
        const Vec3 centre = middle_of(belly(stick));
        BombParts first = w.bomb(centre - Vec3{2, 0, 0}, false, "First");
        BombParts second = w.bomb(centre + Vec3{2, 0, 0}, false, "Second");
        second.body->set_mass(1000);
        std::vector<int>& hits = w.record_hits(belly(stick));
        w.step();
        first.bomb->Blow(0);
        w.run_for(3);
        std::sort(hits.begin(), hits.end());
        EXPECT_EQ(hits, (std::vector<int>{8, 8, 16, 16, 24, 24, 33, 33, 41, 41}));
        EXPECT_EQ(w.run.slow_time_calls, 0) << "only a knock starts the freeze-frame";
    }
}

// From the step a bomb is lit by another's blast to its own blast: its fuse plus the frames a
// fuse of 0 takes. Drawn from [0, 0.2] s in play, none in the showcase.
TEST(Bomb, AChainedBombsFuseIsRandomInPlayAndNoneInTheShowcase) {
    auto chained_delay = [](std::uint32_t seed, bool showcase) {
        ExplosivesWorld w(seed);
        w.run.showcase = showcase;
        BombParts first = w.bomb({0, 0, 0}, false, "First");
        BombParts second = w.bomb({1.5f, 0, 0}, false, "Second");
        second.body->set_mass(1000);
        w.step();
        first.bomb->Blow(0);
        double lit = -1;
        for (int i = 0; i < 120 && !blasting(second); ++i) {
            w.step();
            if (lit < 0 && second.bomb->_IsBum) lit = w.world.time().time();
        }
        return blasting(second) && lit >= 0 ? w.world.time().time() - lit : -1.0;
    };
    const double zero_fuse = chained_delay(1, true);
    ASSERT_GT(zero_fuse, 0);
    ASSERT_LE(zero_fuse, 3 * kStep);
    double shortest = 1, longest = 0;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_DOUBLE_EQ(chained_delay(seed, true), zero_fuse);
        const double fuse = chained_delay(seed, false) - zero_fuse;
        EXPECT_GE(fuse, -kStep);
        EXPECT_LE(fuse, 0.2 + kStep);
        shortest = std::min(shortest, fuse);
        longest = std::max(longest, fuse);
    }
    EXPECT_GT(longest - shortest, 0.05) << "the fuses are drawn, not fixed";
}

TEST(Bomb, TheShowcaseBlastFreezesFrameStaysQuietAndHidesTheExtraEffect) {
    struct Case {
        bool showcase;
        float sound_setting;
        bool sound, extra_effect;
        int freeze_frames;
    };
    const Case cases[] = {
        {false, 1, true, true, 0},
        {false, -1, false, true, 0},
        {false, 0.5f, false, true, 0},  // only exactly 1 is on
        {true, 1, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "showcase " << c.showcase << ", Sound " << c.sound_setting);
        ExplosivesWorld w;
        w.run.showcase = c.showcase;
        w.func->Sound = c.sound_setting;
        BombParts parts = w.bomb({0, 0, 0});
        ASSERT_NE(parts.sound->clip(), nullptr);
        w.step();
        parts.bomb->OnCollisionEnter(knock({0, 12, 0}));
        EXPECT_EQ(w.run.slow_time_calls, c.freeze_frames);
        ASSERT_GE(run_until_blast(w, parts), 0);
        EXPECT_EQ(parts.sound->is_playing(), c.sound);
        EXPECT_EQ(parts.ring->game_object().active_self(), c.extra_effect);
        EXPECT_TRUE(parts.blast->playing());
        EXPECT_TRUE(parts.ring->playing());
        EXPECT_FALSE(parts.fins->active_self());
        EXPECT_FALSE(parts.solid->enabled());
    }
}

TEST(Bomb, IsRemovedTwoSecondsAfterItsBlast) {
    ExplosivesWorld w;
    BombParts parts = w.bomb({0, 0, 0});
    engine::Ref<engine::GameObject> object = &parts.bomb->game_object();
    w.step();
    parts.bomb->Blow(0);
    const double began = run_until_blast(w, parts);
    ASSERT_GE(began, 0);
    const double blast_ends = began + 6 * kStep;
    w.run_for(blast_ends + 1.9 - w.world.time().time());
    EXPECT_NE(object.get(), nullptr);
    w.run_for(0.2);
    EXPECT_EQ(object.get(), nullptr);
}

TEST(Bomb, RaisesATenthOfTheDust) {
    ExplosivesWorld w;
    BombParts parts = w.bomb({0, 0, 0});
    const DustDamping* damping = parts.body->game_object().get_component<DustDamping>();
    ASSERT_NE(damping, nullptr);
    EXPECT_FLOAT_EQ(damping->dust_factor(), 0.1f);
}

}  // namespace
}  // namespace game
