// A part's joint breaking: points, the vehicle's tally, the crash effect, the broken-parts
// layer and the crash sound.

#include <gtest/gtest.h>

#include <vector>

#include "vehicle_fixture.hpp"

namespace game::testing {
namespace {

class BreakTest : public VehicleTest {
public:
    Vehicle* car = nullptr;
    VehiclePart* chassis = nullptr;
    VehiclePart* bumper = nullptr;
    engine::AudioSource* crash_voice = nullptr;

    // A kinematic chassis with a bumper pinned at its centre to it; the bumper has a child with
    // a grandchild.
    void build(float bumper_mass = 4) {
        car = &vehicle();
        chassis = &part("chassis", {0, 5, 0});
        bumper = &part("bumper", {1, 5, 0}, bumper_mass, false, {0.5f, 0.5f});
        auto& hinge = bumper->game_object().add_component<engine::HingeJoint>();
        hinge.connected_body = chassis->get_component<engine::Rigidbody>();
        engine::GameObject& trim = world.create("trim", &bumper->game_object());
        world.create("bolt", &trim);
        engine::GameObject& sound = world.create("crash sound", root);
        crash_voice = &sound.add_component<engine::AudioSource>();
        auto& random_audio = sound.add_component<RandomAudio>();
        random_audio._AudioClip = {engine::ClipRef("crash_1")};
        bumper->_AudioCrash = &random_audio;
        bumper->_BreakPosition = {0.25f, -0.5f, 0};
        finish();
        step();
    }

    std::vector<int> vehicle_break_scores() const {
        std::vector<int> out;
        for (const auto& [amount, kind] : run.scores)
            if (kind == ScoreEnum::VehicleBreak) out.push_back(amount);
        return out;
    }
};

// 100 points per unit of strength: a quarter of the mass, plus twice the force's excess over
// 1.1e9 N counted in 1e7 N. Points round half to even.
TEST_F(BreakTest, BreakScoresTheMassAndTheExcessForce) {
    struct Case {
        float force;
        float mass;
        int points;
    };
    const std::vector<Case> cases{
        {0, 4, 100},      {5e8f, 4, 100}, {110e7f, 4, 100}, {111e7f, 2, 250},
        {120e7f, 4, 2100}, {0, 0.5f, 12}, {0, 1.5f, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.force << " N on " << c.mass << " kg");
        build(c.mass);
        run.scores.clear();
        bumper->OnJointBreak(c.force);
        EXPECT_EQ(vehicle_break_scores(), std::vector<int>{c.points});
        world.destroy_immediate(*root);
    }
}

TEST_F(BreakTest, BreakIsTalliedShownAndHeard) {
    build();
    rest(*crash);
    const engine::Vec3 at = bumper->transform().position();
    bumper->OnJointBreak(120e7f);
    EXPECT_TRUE(bumper->_IsBroken);
    EXPECT_EQ(car->_TotalBreak, 1);
    EXPECT_EQ(car->broken_parts, std::vector<std::string>{"bumper"});
    const auto burst = burst_of(*crash);
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->position, at + bumper->_BreakPosition);
    EXPECT_FLOAT_EQ(burst->strength, 21);
    EXPECT_EQ(bumper->game_object().layer(), VehiclePart::kBrokenLayer);
    EXPECT_EQ(bumper->game_object().find("trim")->layer(), VehiclePart::kBrokenLayer);
    EXPECT_EQ(bumper->game_object().find("trim/bolt")->layer(), 0);  // direct children only
    EXPECT_EQ(chassis->game_object().layer(), 0);
    EXPECT_EQ(crash_voice->voices_playing(), 1);
    // Each joint that breaks counts again.
    bumper->OnJointBreak(0);
    EXPECT_EQ(car->_TotalBreak, 2);
    EXPECT_EQ(car->broken_parts, (std::vector<std::string>{"bumper", "bumper"}));
    EXPECT_EQ(vehicle_break_scores(), (std::vector<int>{2100, 100}));
}

TEST_F(BreakTest, ShowcaseBreaksSilentlyAndMissingPiecesAreSkipped) {
    build();
    run.showcase = true;
    car->_CrashParticleName = "no such effect";
    rest(*crash);
    bumper->OnJointBreak(0);
    EXPECT_EQ(crash_voice->voices_playing(), 0);
    EXPECT_FALSE(burst_of(*crash));
    EXPECT_EQ(car->_TotalBreak, 1);
    // A part of no vehicle still scores and moves to the broken layer.
    bumper->_vehicle = nullptr;
    bumper->_AudioCrash = nullptr;
    run.scores.clear();
    bumper->OnJointBreak(0);
    EXPECT_EQ(vehicle_break_scores(), std::vector<int>{100});
    EXPECT_EQ(car->_TotalBreak, 1);
}

// The physics breaks the hinge (the bumper's 39 N weight hangs on it, against a 10 N limit) and
// the part hears of it once.
TEST_F(BreakTest, PhysicsBreakingAJointReachesThePart) {
    build();
    bumper->get_component<engine::HingeJoint>()->break_force = 10;
    rest(*crash);
    step();
    EXPECT_TRUE(bumper->_IsBroken);
    EXPECT_EQ(bumper->get_component<engine::HingeJoint>(), nullptr);
    EXPECT_EQ(car->broken_parts, std::vector<std::string>{"bumper"});
    EXPECT_EQ(vehicle_break_scores(), std::vector<int>{100});  // far below 1.1e9 N: the mass alone
    ASSERT_TRUE(burst_of(*crash));
    EXPECT_FLOAT_EQ(burst_of(*crash)->strength, 1);
    EXPECT_EQ(bumper->game_object().layer(), VehiclePart::kBrokenLayer);
    step(5);
    EXPECT_EQ(car->_TotalBreak, 1);
}

}  // namespace
}  // namespace game::testing
