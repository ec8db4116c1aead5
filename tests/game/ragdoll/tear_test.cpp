// Tearing: a part whose hinge broke comes off, bleeds on both sides and scores as dismembered.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/ragdoll/dont_go_through_things.hpp"
#include "game/ragdoll/joint_state.hpp"
#include "game/ragdoll/sprite_tweens.hpp"
#include "ragdoll_fixture.hpp"

namespace game::testing {
namespace {

class TearTest : public RagdollTest {
protected:
    // Launched with the hips held still, so the limbs hang on their hinges; the named hinges
    // are made too weak to hold their limb.
    StickMan& hanging_body(std::vector<std::string> weak, bool tear_blood = true) {
        StickMan& stick = stickman({0, 20, 0}, [&](StickMan& s) {
            if (tear_blood) s._TearBloodPrefabs = this->tear_blood();
        });
        launch_in_place(stick);
        engine::Rigidbody& hips = *part(stick, "spine1")._rigi;
        hips.is_kinematic = true;
        hips.apply();
        // A quarter of the limb's own weight: the hinge gives way as soon as it has to hold it.
        for (const std::string& name : weak)
            part(stick, name)._hingleJoint->break_force = 0.25f * part(stick, name)._rigi->mass * 9.81f;
        return stick;
    }
    static engine::GameObject* child_named(engine::GameObject& under, const std::string& name) {
        for (std::size_t i = 0; i < under.child_count(); ++i)
            if (under.child(i).name() == name) return &under.child(i);
        return nullptr;
    }
};

TEST_F(TearTest, EachTearScoresMoreThanTheLast) {
    StickMan& stick = hanging_body({"armLL", "armRL", "footL"});
    for (const char* name : {"armLL", "armRL", "footL"}) part(stick, name).DmgMultiplier = 1;
    step(5);
    EXPECT_EQ(run.of(ScoreEnum::Dismembered), (std::vector<int>{375, 450, 525}));
    EXPECT_EQ(stick.TearedParts.size(), 3u);
    step(30);
    EXPECT_EQ(stick.TearedParts.size(), 3u);  // each part tears once
}

TEST_F(TearTest, WeightScalesTheTearAndTruncates) {
    StickMan& stick = hanging_body({"footR"});
    part(stick, "footR").DmgMultiplier = 0.85f;  // 0.85 × 375 = 318.75: truncated, not rounded
    step(5);
    EXPECT_EQ(run.of(ScoreEnum::Dismembered), std::vector<int>{318});
}

TEST_F(TearTest, TornPartComesOffBleedingOnBothSides) {
    StickMan& stick = hanging_body({"armLL"});
    StickManPart& arm = part(stick, "armLL");
    engine::GameObject& upper = part(stick, "armLU").game_object();
    blood->transform().set_position({-999, -999, 0});
    step(3);
    ASSERT_TRUE(arm._IsTeared);
    EXPECT_EQ(arm.game_object().parent(), &stick.game_object());
    EXPECT_FALSE(arm.get_component<DontGoThroughThings>()->enabled());
    EXPECT_TRUE(arm._tearBlood->playing());
    EXPECT_TRUE(arm._parentTearBlood->playing());
    EXPECT_EQ(&arm._parentTearBlood->game_object(), child_named(upper, "armLL tear blood"));
    EXPECT_EQ(&arm._tearBlood->game_object(), child_named(arm.game_object(), "Tear Blood"));
    EXPECT_NE(blood->transform().position(), (engine::Vec3{-999, -999, 0}));
    // A torn part takes no more damage.
    run.scores.clear();
    arm._TakeDamage(500, {}, 1);
    EXPECT_TRUE(run.scores.empty());
    EXPECT_FALSE(arm._tweenColor->enabled());
}

// The emitters face away from each other across the joint; legs turn the other way round.
TEST_F(TearTest, TearEmittersPointAwayFromEachOther) {
    StickMan& stick = stickman({0, 20, 0}, [&](StickMan& s) { s._TearBloodPrefabs = tear_blood(); });
    struct Case {
        const char* part;
        float own_turn;  // of "Tear Blood", relative to the part
    };
    for (const Case& c : {Case{"armLL", 180}, Case{"head", 180}, Case{"footL", 0}, Case{"legRU", 0}}) {
        SCOPED_TRACE(c.part);
        StickManPart& p = part(stick, c.part);
        const float at = p.transform().rotation();
        EXPECT_NEAR(engine::wrap_degrees(p._tearBlood->transform().rotation() - at - c.own_turn), 0, 1e-3f);
        EXPECT_NEAR(engine::wrap_degrees(p._parentTearBlood->transform().rotation() - at - c.own_turn - 180), 0, 1e-3f);
        EXPECT_FALSE(p._tearBlood->playing());  // nothing sprays before the tear
    }
    EXPECT_EQ(part(stick, "spine1")._tearBlood.get(), nullptr);  // the top part has no hinge to tear
}

TEST_F(TearTest, WithoutATearEmitterTheHingeBreaksButNothingTears) {
    StickMan& stick = hanging_body({"armLL"}, false);
    step(5);
    EXPECT_FALSE(joint_exists(part(stick, "armLL")._hingleJoint.get()));
    EXPECT_FALSE(part(stick, "armLL")._IsTeared);
    EXPECT_TRUE(stick.TearedParts.empty());
    EXPECT_TRUE(run.of(ScoreEnum::Dismembered).empty());
}

}  // namespace
}  // namespace game::testing
