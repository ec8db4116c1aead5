// Damage of a body part: thresholds, weighting, blood, sounds, bone breaks, missions and slow
// motion.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/effects/random_audio.hpp"
#include "game/ragdoll/rounding.hpp"
#include "game/ragdoll/sprite_tweens.hpp"
#include "ragdoll_fixture.hpp"

namespace game::testing {
namespace {

using engine::Vec3;

constexpr int kMin = 20;
constexpr int kBreak = 60;

class DamageTest : public RagdollTest {
protected:
    StickMan& body(Vec3 at, bool launched = true) {
        StickMan& stick = stickman(at, [](StickMan& s) {
            s.MinDmg = kMin;
            s.BreakDmg = kBreak;
            s._ColorTakeDmg = {1, 0, 0, 1};
        });
        if (launched) launch_in_place(stick);
        return stick;
    }
    static int voices(StickManPart& hit) { return hit.get_component<engine::AudioSource>()->voices_playing(); }
    static bool flashing(StickManPart& hit) {
        return drawn_tint(hit.game_object()) == engine::Color{1, 0, 0, 1} && hit._tweenColor->enabled();
    }
    static bool bone_shown(StickManPart& hit) { return hit._bone->game_object().active_self(); }
    // Whether the last hit sprayed blood: the effect moves to each point it sprays at.
    bool sprayed() const { return blood->transform().position() != kNowhere; }
    void forget_blood() { blood->transform().set_position(kNowhere); }
    static constexpr Vec3 kNowhere{-999, -999, 0};
};

// Raw damage around MinDmg and BreakDmg on a part of weight 1.
TEST_F(DamageTest, ThresholdsAtMinDmgAndBreakDmg) {
    struct Case {
        int dmg;
        bool flash, blood, regular, bone_break;
        int sounds;  // hit and bone-break one-shots
    };
    const Case cases[] = {
        {9, false, false, false, false, 0},  // too weak even to be heard (9 × 0.6 / 60 ≤ 0.1)
        {kMin - 1, false, false, false, false, 1},
        {kMin, true, false, true, false, 1},
        {kMin + 1, true, true, true, false, 1},
        {kBreak, true, true, true, false, 1},
        {kBreak + 1, true, true, true, true, 2},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dmg);
        StickMan& stick = body({x, 20, 0});
        x += 20;
        run.scores.clear();
        forget_blood();
        StickManPart& hit = part(stick, "spine2");
        hit._TakeDamage(c.dmg, {hit.transform().position()}, 1);
        EXPECT_EQ(flashing(hit), c.flash);
        EXPECT_EQ(sprayed(), c.blood);
        EXPECT_EQ(run.of(ScoreEnum::Regular), c.regular ? std::vector<int>{c.dmg} : std::vector<int>{});
        EXPECT_EQ(run.of(ScoreEnum::BoneBreak), c.bone_break ? std::vector<int>{c.dmg} : std::vector<int>{});
        EXPECT_EQ(stick._TotalBoneBreak, c.bone_break ? 1 : 0);
        EXPECT_EQ(bone_shown(hit), c.bone_break);
        EXPECT_EQ(voices(hit), c.sounds);
        EXPECT_EQ(stick._BrokenBones.count("spine2"), c.regular ? 1u : 0u);
    }
}

// Weighted damage rounds half to even; the stickman tests the bone break on it divided back.
TEST_F(DamageTest, WeightedDamageRoundsHalfToEven) {
    struct Case {
        float multiplier;
        int dmg;
        int weighted;
        bool bone_break;
    };
    const Case cases[] = {
        {1.5f, 21, 32, false},   // 31.5 -> 32
        {2.5f, 21, 52, false},   // 52.5 -> 52
        {0.5f, 21, 10, false},   // 10.5 -> 10, registered though below MinDmg once weighted
        {2.5f, 61, 152, true},   // 152.5 -> 152; 152 / 2.5 = 60.8 > 60
        {2.5f, 60, 150, false},  // 150 / 2.5 = 60, not above
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.multiplier << " x " << c.dmg);
        StickMan& stick = body({x, 20, 0});
        x += 20;
        run.scores.clear();
        StickManPart& hit = part(stick, "armLU");
        hit.DmgMultiplier = c.multiplier;
        hit._TakeDamage(c.dmg, {}, 1);
        EXPECT_EQ(run.of(ScoreEnum::Regular), std::vector<int>{c.weighted});
        EXPECT_EQ(run.of(ScoreEnum::BoneBreak), c.bone_break ? std::vector<int>{c.weighted} : std::vector<int>{});
    }
}

TEST_F(DamageTest, BloodSprayedAtEveryPointWithItsStrength) {
    StickMan& stick = body({0, 20, 0}, true);
    stick.BloodStrenght = 2;
    StickManPart& hit = part(stick, "head");  // weight 1.5
    hit._TakeDamage(40, {{1, 2, 0}, {3, 4, 0}}, 3);
    // d = 60; strength = 2 × 3 × 60 × 2.5 / 10000 = 0.09 per point.
    EXPECT_NEAR(blood->_lifeTime, blood->_origLifeTime * 0.09f, 1e-5f);
    EXPECT_EQ(blood->transform().position(), (Vec3{3, 4, 0}));  // the last point sprayed
}

TEST_F(DamageTest, BeforeLaunchHitsFlashAndSoundButScoreNothing) {
    StickMan& stick = body({0, 20, 0}, false);
    StickManPart& hit = part(stick, "spine3");
    hit._TakeDamage(kBreak + 1, {}, 1);
    EXPECT_TRUE(flashing(hit));
    EXPECT_TRUE(bone_shown(hit));
    EXPECT_EQ(voices(hit), 2);
    EXPECT_TRUE(run.scores.empty());
    EXPECT_EQ(stick._TotalBoneBreak, 0);
    EXPECT_TRUE(stick._BrokenBones.empty());
}

TEST_F(DamageTest, SameBoneBreaksAgainOnEveryStrongHit) {
    StickMan& stick = body({0, 20, 0});
    StickManPart& hit = part(stick, "legLL");
    hit.DmgMultiplier = 1;
    for (int i = 0; i < 3; ++i) hit._TakeDamage(80, {}, 1);
    EXPECT_EQ(stick._TotalBoneBreak, 3);
    EXPECT_EQ(run.of(ScoreEnum::BoneBreak), (std::vector<int>{80, 80, 80}));
    EXPECT_EQ(stick._BrokenBones.at("legLL"), 0);
}

// Writes down the closing speed of the first landing on the ground.
class LandingEar : public engine::Component {
public:
    float closing_speed = -1;
    void OnCollisionEnter(const engine::Collision& collision) override {
        if (closing_speed < 0 && collision.game_object->get_component<Ground>())
            closing_speed = collision.relative_velocity.length();
    }
};

TEST_F(DamageTest, ContactTurnsRelativeSpeedIntoDamage) {
    ground({0, -0.5f, 0});
    StickMan& stick = body({0, 3, 0});
    StickManPart& foot = part(stick, "footL");
    auto& ear = foot.game_object().add_component<LandingEar>();
    set_body_velocity(stick, {0, -20, 0});  // feet first onto the ground
    for (int i = 0; i < 120 && ear.closing_speed < 0; ++i) step();
    ASSERT_GT(ear.closing_speed, 0);
    const int dmg = static_cast<int>(ear.closing_speed * 1.5f);
    ASSERT_GE(dmg, kMin);
    const std::vector<int> hits = run.of(ScoreEnum::Regular);
    EXPECT_NE(std::find(hits.begin(), hits.end(), round_half_even(foot.DmgMultiplier * dmg)), hits.end());
    EXPECT_TRUE(foot._TouchGround);
}

// Bone breaks of the kinds in BonesToSlowmo slow time to 0.2 for 1/15 s of game time, unless the
// saved switch is off, the head or upper spine is gone, or the showcase plays.
TEST_F(DamageTest, BoneBreakSlowMotion) {
    struct Case {
        const char* what;
        const char* part;
        float slow_setting;
        const char* torn;
        bool showcase;
        bool slows;
    };
    const Case cases[] = {
        {"spine", "spine2", 1, nullptr, false, true},
        {"head", "head", 1, nullptr, false, true},
        {"leg", "legLU", 1, nullptr, false, false},
        {"switched off", "spine2", -1, nullptr, false, false},
        {"spine2 torn off", "spine3", 1, "spine2", false, false},
        {"head torn off", "spine1", 1, "head", false, false},
        {"showcase", "spine2", 1, nullptr, true, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        func->Slow = c.slow_setting;
        run.showcase = c.showcase;
        StickMan& stick = body({x, 20, 0});
        x += 20;
        if (c.torn) stick.TearedParts.push_back(c.torn);
        part(stick, c.part)._TakeDamage(200, {}, 1);
        EXPECT_EQ(world.time().time_scale(), c.slows ? 0.2f : 1.0f);
        step(25);  // a little over 1/15 s of game time at 0.2
        EXPECT_EQ(world.time().time_scale(), 1.0f);
        world.destroy_immediate(stick.game_object());
    }
}

TEST_F(DamageTest, BonesMissionCountsBreaksOfItsKindOnly) {
    func->MissionSaveName = std::string("Bones");
    func->PartBreakBoneMission = std::string("Leg");
    StickMan& stick = body({0, 20, 0});
    part(stick, "legLU")._TakeDamage(kBreak + 1, {}, 1);
    part(stick, "armLU")._TakeDamage(kBreak + 1, {}, 1);
    part(stick, "footR")._TakeDamage(kBreak, {}, 1);  // not a break
    EXPECT_EQ(static_cast<float>(func->MissionSaveCurrentCount), 1.0f);
    run.showcase = true;
    part(stick, "legLL")._TakeDamage(kBreak + 1, {}, 1);
    func->MissionSaveName = std::string("Flips");
    run.showcase = false;
    part(stick, "legLL")._TakeDamage(kBreak + 1, {}, 1);
    EXPECT_EQ(static_cast<float>(func->MissionSaveCurrentCount), 1.0f);
}

// An ouch needs: no scream playing, no head hit yet, r above MinDmg, a pose other than Fly, the
// coin toss, a head or spine, and no showcase.
TEST_F(DamageTest, OuchOnlyFromHeadOrSpineOutsideFlyUntilTheHeadIsHit) {
    StickMan& stick = body({0, 20, 0});
    engine::AudioSource& voice = *stick._SoundOuch->get_component<engine::AudioSource>();
    stick._AnimType = StickMan::Type::Fly;
    for (int i = 0; i < 20; ++i) part(stick, "spine2")._TakeDamage(kMin + 5, {}, 1);
    EXPECT_EQ(voice.voices_playing(), 0);
    stick._AnimType = StickMan::Type::Defend;
    for (int i = 0; i < 20; ++i) part(stick, "armLU")._TakeDamage(kMin + 5, {}, 1);
    EXPECT_EQ(voice.voices_playing(), 0);
    for (int i = 0; i < 20; ++i) part(stick, "spine2")._TakeDamage(kMin, {}, 1);  // r = MinDmg: not above
    EXPECT_EQ(voice.voices_playing(), 0);
    for (int i = 0; i < 20; ++i) part(stick, "spine2")._TakeDamage(kMin + 5, {}, 1);
    const int ouches = voice.voices_playing();
    EXPECT_GT(ouches, 0);   // the coin toss comes up 1 some of the time
    EXPECT_LT(ouches, 20);  // and 0 some of the time
    voice.stop_all();
    part(stick, "head")._TakeDamage(kMin + 5, {}, 1);
    for (int i = 0; i < 20; ++i) part(stick, "spine2")._TakeDamage(kMin + 5, {}, 1);
    EXPECT_EQ(voice.voices_playing(), 0);
}

TEST_F(DamageTest, ScreamRulesAndTheHeadBreakStopsIt) {
    StickMan& stick = body({0, 20, 0});
    func->Sound = -1;
    stick.Scream(1);
    EXPECT_FALSE(stick._IsScreamPlay);
    func->Sound = 1;
    run.showcase = true;
    stick.Scream(1);
    EXPECT_FALSE(stick._IsScreamPlay);
    run.showcase = false;
    stick.Scream(0.8f);
    EXPECT_TRUE(stick._IsScreamPlay);
    EXPECT_TRUE(stick._AudioScream->is_playing());
    EXPECT_EQ(stick._AudioScream->volume(), 0.4f);
    world.time().set_time_scale(0.5f);
    world.tick(kStep);
    EXPECT_FLOAT_EQ(stick._AudioScream->pitch(), 0.4f);  // it slows with the game
    world.time().set_time_scale(1);
    part(stick, "head")._TakeDamage(kBreak + 1, {}, 1);
    EXPECT_FALSE(stick._AudioScream->is_playing());
}

}  // namespace
}  // namespace game::testing
