// Poses: play() blends named parts to a state's rotations over its transition, on game time;
// states come from code or JSON.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/animator.hpp"

using engine::Animator;

namespace {

// Checks that an animator turns the parts of a small body, a thigh with a shin below it, to the
// angles of a named state. The fixture registers two states, and the tests start one with play()
// and then move time on, either directly with advance() or through world ticks, before reading the
// parts' local rotations. The JSON tests check the same states as parsed data, what the parser
// refuses, and how parsed states merge with those already registered.
struct Poses : ::testing::Test {
    engine::World world{1};
    // The references below point into the world, so it has to be declared, and therefore built,
    // before them.
    engine::GameObject& body = world.create("Body");
    engine::GameObject& thigh = world.create("ThighL", &body);
    engine::GameObject& shin = world.create("ShinL", &thigh);
    Animator& animator = body.add_component<Animator>();

    void SetUp() override {
        // Parts are named by their path below the animator's object, so the shin is reached
        // through the thigh.
        animator.add_state({"Sit", {{"ThighL", 90}, {"ThighL/ShinL", -90}}, 0.5f});
        animator.add_state({"Stand", {{"ThighL", 0}, {"ThighL/ShinL", 0}}, 0.2f});
    }
    float thigh_angle() const { return thigh.transform().local_rotation(); }
    float shin_angle() const { return shin.transform().local_rotation(); }
};

TEST_F(Poses, PlayBlendsEveryPartToItsTargetOverTheTransition) {
    ASSERT_TRUE(animator.play("Sit"));
    EXPECT_EQ(animator.current_state(), "Sit");
    EXPECT_FLOAT_EQ(thigh_angle(), 0);
    animator.advance(0.25f);  // half way: the smooth blend is symmetric, so exactly half
    EXPECT_NEAR(thigh_angle(), 45, 1e-3);
    EXPECT_NEAR(shin_angle(), -45, 1e-3);
    EXPECT_TRUE(animator.transitioning());
    animator.advance(0.1f);
    EXPECT_GT(thigh_angle(), 45);
    EXPECT_LT(thigh_angle(), 90);
    // 0.25 + 0.1 + 0.3 = 0.65 s, past the 0.5 s transition: the blend stops on the target and does
    // not overshoot.
    animator.advance(0.3f);
    EXPECT_FLOAT_EQ(thigh_angle(), 90);
    EXPECT_FLOAT_EQ(shin_angle(), -90);
    EXPECT_FALSE(animator.transitioning());
}

TEST_F(Poses, ANewStateStartsFromWhereThePartsAreNow) {
    animator.play("Sit");
    animator.advance(0.25f);  // thigh at 45
    animator.play("Stand");
    animator.advance(0.1f);   // half of Stand's 0.2 s
    // The blend starts from the 45 degrees reached so far, not from Sit's 90, so half way to 0 is
    // 22.5.
    EXPECT_NEAR(thigh_angle(), 22.5f, 1e-3);
    animator.play("Sit", 0.0f);  // no transition: at once
    EXPECT_FLOAT_EQ(thigh_angle(), 90);
}

// From 170 to -170 is 20 degrees across 180 but 340 back through 0. Half way along the short path
// is 180.
TEST_F(Poses, PartsTurnTheShortWayRound) {
    thigh.transform().set_local_rotation(170);
    animator.add_state({"Twist", {{"ThighL", -170}}, 1.0f});
    animator.play("Twist");
    animator.advance(0.5f);
    EXPECT_NEAR(engine::wrap_degrees(thigh_angle()), 180, 1e-3);  // through 180, not through 0
    animator.advance(0.5f);
    // The end is the state's own -170, not the 190 that adding 20 to 170 would give.
    EXPECT_FLOAT_EQ(thigh_angle(), -170);
}

TEST_F(Poses, UnknownStatesAndMissingPartsChangeNothingElse) {
    EXPECT_FALSE(animator.play("Fly"));
    EXPECT_EQ(animator.current_state(), "");
    // A transition of 0 applies the pose inside play(), so no advance() is needed before the
    // check.
    animator.add_state({"Wave", {{"ArmR", 80}, {"ThighL", 30}}, 0});
    EXPECT_TRUE(animator.play("Wave"));
    EXPECT_FLOAT_EQ(thigh_angle(), 30);  // the part that is there still moves
}

TEST_F(Poses, UpdateBlendsOnGameTime) {
    animator.play("Sit");
    // With game time stopped, half a second of ticks must not move the blend on, nor use up any of
    // it.
    world.time().set_time_scale(0);
    for (int i = 0; i < 30; ++i) world.tick(1.0 / 60.0);
    EXPECT_FLOAT_EQ(thigh_angle(), 0);
    world.time().set_time_scale(1);
    for (int i = 0; i < 30; ++i) world.tick(1.0 / 60.0);  // the full 0.5 s
    EXPECT_FLOAT_EQ(thigh_angle(), 90);
}

TEST(AnimatorJson, ReadsStatesWithDefaults) {
    const auto states = Animator::states_from_json(nlohmann::json::parse(R"({
        "Sit":   {"transition": 0.25, "rotations": {"ThighL": 90, "ThighL/ShinL": -90}},
        "Stand": {"rotations": {"ThighL": 0}}
    })"));
    ASSERT_EQ(states.size(), 2u);
    // The test does not rely on the order in which the parser returns the states.
    const auto& sit = states[0].name == "Sit" ? states[0] : states[1];
    const auto& stand = states[0].name == "Sit" ? states[1] : states[0];
    EXPECT_FLOAT_EQ(sit.transition, 0.25f);
    ASSERT_EQ(sit.rotations.size(), 2u);
    // Stand gives no transition, so it gets the default of 0.2 s.
    EXPECT_FLOAT_EQ(stand.transition, 0.2f);
}

TEST(AnimatorJson, RefusesMalformedStates) {
    const char* cases[] = {
        R"([1, 2])",
        R"({"Sit": 3})",
        R"({"Sit": {"transition": 0.2}})",
        R"({"Sit": {"rotations": {"ThighL": "ninety"}}})",
        R"({"Sit": {"transition": -1, "rotations": {}}})",
        R"({"Sit": {"rotations": [90]}})",
    };
    // Each text is valid JSON, so parse() succeeds and the exception has to come from
    // states_from_json().
    for (const char* text : cases)
        EXPECT_THROW(Animator::states_from_json(nlohmann::json::parse(text)), std::invalid_argument) << text;
}

TEST_F(Poses, JsonStatesReplaceCodeStatesOfTheSameName) {
    animator.add_states_from_json(nlohmann::json::parse(R"({"Sit": {"transition": 0, "rotations": {"ThighL": 45}}})"));
    // Sit was replaced and not added, so the count stays at the fixture's 2. Its new transition of
    // 0 puts the thigh at 45 at once.
    EXPECT_EQ(animator.state_count(), 2u);
    animator.play("Sit");
    EXPECT_FLOAT_EQ(thigh_angle(), 45);
}

}  // namespace
