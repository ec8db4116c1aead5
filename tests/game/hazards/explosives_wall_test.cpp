// Brick walls come loose all at once when the stickman or a vehicle hits one brick; the chain
// ball keeps its body's turn in the plane.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/transform.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "game/hazards/brick_wall.hpp"
#include "game/hazards/chain_ball.hpp"
#include "tests/game/hazards/explosives_world.hpp"

namespace game {
namespace {

using engine::RigidbodyConstraints;
using engine::Vec3;
using testing::ExplosivesWorld;

constexpr RigidbodyConstraints kLoose = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY;

// A brick 1 × 0.5 m, frozen in place as the templates hold them, under `parent` (none: alone).
BrickWall& brick(ExplosivesWorld& w, engine::GameObject* parent, Vec3 at, bool with_body = true) {
    w.world.begin_construction();
    engine::GameObject& object = w.world.create("Brick", parent);
    object.transform().set_position(at);
    object.add_component<engine::BoxCollider>().size = {1, 0.5f, 1};
    if (with_body) {
        auto& body = object.add_component<engine::Rigidbody>();
        body.mass = 2;
        body.constraints = RigidbodyConstraints::FreezeAll;
    }
    BrickWall& made = object.add_component<BrickWall>();
    w.world.end_construction(object);
    return made;
}

// Three bricks stacked on the ground under one parent, beside them a brick-like sign without a
// body and a frozen post without a BrickWall; a second wall of one brick stands 4 m away.
struct Walls {
    engine::GameObject* wall = nullptr;
    std::vector<BrickWall*> bricks;
    BrickWall* sign = nullptr;
    engine::Rigidbody* post = nullptr;
    BrickWall* other = nullptr;
};

Walls build_walls(ExplosivesWorld& w) {
    Walls made;
    w.ground();
    made.wall = &w.world.create("Wall");
    for (int i = 0; i < 3; ++i) made.bricks.push_back(&brick(w, made.wall, {0, 0.25f + 0.5f * static_cast<float>(i), 0}));
    made.sign = &brick(w, made.wall, {1.5f, 2, 0}, false);
    engine::GameObject& post = w.world.create("Post", made.wall);
    post.transform().set_position({3, 0.5f, 0});
    post.add_component<engine::BoxCollider>();
    made.post = &post.add_component<engine::Rigidbody>();
    made.post->constraints = RigidbodyConstraints::FreezeAll;
    engine::GameObject& second = w.world.create("Second wall");
    made.other = &brick(w, &second, {-4, 0.25f, 0});
    return made;
}

TEST(BrickWall, OnlyTheStickmanOrAVehicleKnocksTheWholeWallLoose) {
    struct Case {
        int layer;
        bool loose;
    };
    for (const Case c : {Case{7, false}, Case{8, true}, Case{9, true}, Case{0, false}}) {
        SCOPED_TRACE(c.layer);
        ExplosivesWorld w;
        Walls walls = build_walls(w);
        w.steps(5);
        engine::Rigidbody& hitter = w.box("Hitter", {-1.2f, 0.75f, 0}, 3, false, c.layer);
        hitter.set_velocity({8, 0, 0});
        w.steps(20);
        for (BrickWall* one : walls.bricks) {
            EXPECT_EQ(one->_isHit, c.loose);
            EXPECT_EQ(one->_rigi->constraints, c.loose ? kLoose : RigidbodyConstraints::FreezeAll);
        }
        EXPECT_FALSE(walls.sign->_isHit) << "a brick without a body is skipped";
        EXPECT_EQ(walls.post->constraints, RigidbodyConstraints::FreezeAll) << "not a brick";
        EXPECT_FALSE(walls.other->_isHit) << "another wall";
        EXPECT_EQ(walls.other->_rigi->constraints, RigidbodyConstraints::FreezeAll);
        // Loose, the bricks move when knocked again (by anything); held, they do not budge.
        w.box("Second", {-2.5f, 0.75f, 0}, 3).set_velocity({10, 0, 0});
        w.steps(20);
        const float moved = std::fabs(walls.bricks[1]->transform().position().x);
        if (c.loose)
            EXPECT_GT(moved, 0.05f);
        else
            EXPECT_LT(moved, 1e-3f);
    }
}

TEST(BrickWall, ABrickWithoutAParentComesLooseAlone) {
    ExplosivesWorld w;
    w.ground();
    BrickWall& alone = brick(w, nullptr, {0, 0.25f, 0});
    BrickWall& neighbour = brick(w, nullptr, {3, 0.25f, 0});
    w.steps(5);
    w.box("Body part", {-1.2f, 0.25f, 0}, 1, false, 9).set_velocity({8, 0, 0});
    w.steps(20);
    EXPECT_TRUE(alone._isHit);
    EXPECT_EQ(alone._rigi->constraints, kLoose);
    EXPECT_FALSE(neighbour._isHit);
    EXPECT_EQ(neighbour._rigi->constraints, RigidbodyConstraints::FreezeAll);
}

// A ball of 0.4 m with its body, resting on the ground.
ChainBall& ball(ExplosivesWorld& w, Vec3 at) {
    w.world.begin_construction();
    engine::GameObject& object = w.world.create("Ball");
    object.transform().set_position(at);
    object.add_component<engine::CircleCollider>().radius = 0.4f;
    object.add_component<engine::Rigidbody>().mass = 10;
    ChainBall& made = object.add_component<ChainBall>();
    w.world.end_construction(object);
    return made;
}

TEST(ChainBall, ItsBodyTakesTheObjectsTurnAboutZ) {
    ExplosivesWorld w;
    w.ground();
    ChainBall& made = ball(w, {0, 0.4f, 0});
    w.step();
    made.transform().set_rotation(30);
    w.step();  // the turn was written by code after the last step; the frame's Update moves the body
    EXPECT_NEAR(made._rigi->rotation(), made.transform().rotation(), 1e-3f);
    EXPECT_NEAR(made._rigi->rotation(), 30, 1.0f);
}

TEST(ChainBall, ARestingBallStillFallsAsleep) {
    ExplosivesWorld w;
    w.ground();
    ChainBall& made = ball(w, {0, 0.4f, 0});
    w.run_for(3);
    EXPECT_TRUE(made._rigi->is_sleeping()) << "turning it to the angle it has must not wake it";
}

}  // namespace
}  // namespace game
