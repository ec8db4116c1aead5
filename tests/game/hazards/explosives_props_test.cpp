// The shipped explosive props with the shipped stickman and real physics: a body landing on a
// bomb at 15 m/s sets it off, breaks bones and is thrown but not out of the level; the big bomb
// waits longer and throws harder; a body hitting the brick wall brings it down; the chain ball
// swings through its slot and knocks what stands there. Each prints what it measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/core/transform.hpp"
#include "game/hazards/brick_wall.hpp"
#include "game/hazards/chain_ball.hpp"
#include "game/level/prop.hpp"
#include "tests/game/hazards/explosives_world.hpp"

namespace game {
namespace {

using engine::Vec3;
using testing::ExplosivesWorld;

constexpr std::uint32_t kSeeds = 5;

// A copy of Props/<name> in its slot: origin 0.5 m above the ground, whose top is y = 0.
engine::GameObject& place(ExplosivesWorld& w, const std::string& name, float x = 0) {
    engine::GameObject* copy = w.templates().instantiate("Props/" + name, w.world);
    EXPECT_NE(copy, nullptr) << name;
    copy->transform().set_position({x, 0.5f, 0});
    EXPECT_NE(copy->get_component<Prop>(), nullptr);
    return *copy;
}

// The stickman let go from the upper left and thrown at `speed` m/s, 45 degrees down, so that
// its hips would pass `target` 0.4 s later.
StickMan& throw_at(ExplosivesWorld& w, Vec3 target, float speed) {
    const float along = speed / std::sqrt(2.0f), t = 0.4f;
    const Vec3 hips = target + Vec3{-along * t, along * t + 0.5f * 9.81f * t * t, 0};
    StickMan& stick = w.stickman(hips);
    w.step();
    ExplosivesWorld::let_go(stick);
    ExplosivesWorld::throw_at(stick, {along, -along, 0});
    return stick;
}

struct Blast {
    double knocked = -1, blew = -1;  // game time the fuse was lit and the blast began
    int bones = 0;
    float farthest = 0;  // the hips' greatest distance from the bomb, metres
};

Blast throw_onto(const std::string& prop, std::uint32_t seed, float speed) {
    ExplosivesWorld w(seed);
    w.ground();
    Bomb& bomb = *place(w, prop).get_component<Bomb>();
    w.steps(30);
    const Vec3 at = bomb.transform().position();
    // Each seed comes down at another place on the bomb, from its left shoulder to its right.
    const float offset = -0.4f + 0.8f * static_cast<float>(seed - 1) / static_cast<float>(kSeeds - 1);
    StickMan& stick = throw_at(w, at + Vec3{offset, 0.6f, 0}, speed);
    engine::Ref<Bomb> alive = &bomb;
    Blast seen;
    for (int i = 0; i < 60 * 8; ++i) {
        w.step();
        if (seen.knocked < 0 && alive && alive->_IsBum) seen.knocked = w.world.time().time();
        if (seen.blew < 0 && alive && alive->_Spriterenderer && !alive->_Spriterenderer->enabled())
            seen.blew = w.world.time().time();
        const Vec3 hips = stick.part("spine1")->transform().position();
        seen.farthest = std::max(seen.farthest, (hips - at).length());
    }
    seen.bones = stick._TotalBoneBreak;
    return seen;
}

// Returns the hips' greatest distance from the bomb, averaged over the seeds.
float expect_a_good_bang(const std::string& prop, float fuse, float farthest_allowed) {
    float worst_far = 0, sum_far = 0;
    int fewest_bones = 1000;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(::testing::Message() << prop << ", seed " << seed);
        const Blast seen = throw_onto(prop, seed, 15);
        EXPECT_GE(seen.knocked, 0) << "the landing did not set it off";
        EXPECT_GE(seen.blew, 0);
        // The fuse is waited twice; the blast starts a frame or two after.
        EXPECT_NEAR(seen.blew - seen.knocked, 2 * fuse, 3 * ExplosivesWorld::kStep);
        EXPECT_GE(seen.bones, 1);
        EXPECT_LT(seen.farthest, farthest_allowed);
        worst_far = std::max(worst_far, seen.farthest);
        sum_far += seen.farthest;
        fewest_bones = std::min(fewest_bones, seen.bones);
    }
    const float mean_far = sum_far / static_cast<float>(kSeeds);
    std::printf("[props] %s landed on at 15 m/s: fewest bones broken %d, hips %.1f m from it on average, at most %.1f\n",
                prop.c_str(), fewest_bones, static_cast<double>(mean_far), static_cast<double>(worst_far));
    return mean_far;
}

TEST(ExplosiveProps, ALandingOnTheBombSetsItOffBreaksBonesAndKeepsTheBodyNear) {
    expect_a_good_bang("Bomb", 0.15f, 30);
}

TEST(ExplosiveProps, TheBigBombWaitsLongerAndThrowsFarther) {
    const float big = expect_a_good_bang("BigBomb", 0.3f, 40);
    EXPECT_GT(big, expect_a_good_bang("Bomb", 0.15f, 30));
}

TEST(ExplosiveProps, ABodyThrownAtTheBrickWallBringsItDown) {
    ExplosivesWorld w;
    w.ground();
    engine::GameObject& wall = place(w, "BrickWall");
    std::vector<BrickWall*> bricks = wall.get_components_in_children<BrickWall>();
    ASSERT_GE(bricks.size(), 12u);
    std::vector<Vec3> laid;
    for (BrickWall* brick : bricks) laid.push_back(brick->transform().position());
    w.steps(30);
    throw_at(w, {-0.2f, 1.2f, 0}, 15);
    w.run_for(3);
    int moved = 0;
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        EXPECT_TRUE(bricks[i]->_isHit);
        if ((bricks[i]->transform().position() - laid[i]).length() > 0.2f) ++moved;
    }
    EXPECT_GE(moved, 4) << "the wall came down";
    std::printf("[props] brick wall hit at 15 m/s: %d of %zu bricks knocked out of place\n", moved, bricks.size());
}

TEST(ExplosiveProps, TheChainBallSwingsThroughItsSlotAndKnocksACrate) {
    ExplosivesWorld w;
    w.ground();
    place(w, "ChainBall");
    // A 4 kg crate standing under the bolt, where the ball passes lowest.
    engine::Rigidbody& crate = w.box("Crate", {0, 0.5f, 0}, 4, true);
    w.run_for(3);
    EXPECT_GT(crate.position().x, 0.5f) << "knocked away from the swing";
}

// Left alone it keeps swinging through a run: the fastest pass of its first swings and of
// those half a minute later.
TEST(ExplosiveProps, TheChainBallKeepsSwinging) {
    ExplosivesWorld w;
    w.ground();
    ChainBall& ball = *place(w, "ChainBall").get_component_in_children<ChainBall>();
    engine::Rigidbody& body = *ball.get_component<engine::Rigidbody>();
    auto fastest_over = [&](double seconds) {
        float fastest = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            w.step();
            fastest = std::max(fastest, body.velocity().length());
        }
        return fastest;
    };
    const float first = fastest_over(4);
    w.run_for(26);
    const float later = fastest_over(4);
    EXPECT_GT(first, 4.0f);
    EXPECT_GT(later, 0.5f * first);
    EXPECT_NEAR(body.rotation(), ball.transform().rotation(), 1e-3f);
    std::printf("[props] chain ball: fastest %.1f m/s at first, %.1f m/s half a minute on\n",
                static_cast<double>(first), static_cast<double>(later));
}

}  // namespace
}  // namespace game
