// The shipped mechanisms: the spring lever and the piston as props, standing where levels put
// them, with the shipped stickman and crates thrown at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/assets/template.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/tweens.hpp"
#include "game/hazards/lever.hpp"
#include "game/hazards/piston.hpp"
#include "game/level/ground.hpp"
#include "game/level/prop.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "tests/game/hazards/hazard_world.hpp"

namespace game {
namespace {

using testing::HazardWorld;

struct PropWorld : HazardWorld {
    // Flat ground whose top is 0.5 m under `slot`, and a copy of the prop standing in the slot.
    engine::GameObject* place(const std::string& prop, engine::Vec3 slot) {
        wall("Ground", {slot.x, slot.y - 1.0f, 0}, {60, 1, 1}).add_component<Ground>();
        std::shared_ptr<const engine::Template> loaded = templates().load(prop);
        return loaded ? loaded->instantiate_at(world, slot, 0) : nullptr;
    }
    StickMan* stickman(engine::Vec3 hips) {
        std::shared_ptr<const engine::Template> loaded = templates().load("StickMan/Stickman");
        engine::GameObject* copy = loaded ? loaded->instantiate_at(world, hips, 0) : nullptr;
        StickMan* stick = copy ? copy->get_component<StickMan>() : nullptr;
        if (stick) {
            stick->_ArrowEnd->set_active(false);
            stick->_AddArowForce(0);  // let go: a limp body
        }
        return stick;
    }
};

// Where the shop props stand in the shipped levels, and the corners of the ground levels use.
const engine::Vec3 kLeverPlaces[] = {{8, -0.5f, 0},   {44, -3, 0},  {84, -3, 0},   {31.5f, -6.7f, 0},
                                     {103, -28.2f, 0}, {26, -6.5f, 0}, {47, -19.5f, 0}, {112, -12.5f, 0},
                                     {10, 5, 0},      {20, 3, 0},   {120, -30, 0}, {10, -30, 0}};

TEST(ShippedMechanisms, CarryTheirPartsAsThePropsNeedThem) {
    PropWorld w;
    engine::GameObject* lever = w.place("Props/SpringLever", {20, 0, 0});
    ASSERT_NE(lever, nullptr);
    EXPECT_NE(lever->get_component<Prop>(), nullptr);
    engine::GameObject* plank = lever->find("Plank");
    ASSERT_NE(plank, nullptr);
    Lever* l = plank->get_component<Lever>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->_1.get(), plank->find("_1"));
    ASSERT_NE(l->tweenRotation.get(), nullptr);
    EXPECT_FALSE(l->tweenRotation->enabled()) << "still until something lands on it";
    EXPECT_TRUE(plank->get_component<engine::Rigidbody>()->is_kinematic) << "its swing moves what lies on it";

    engine::GameObject* piston = w.place("Props/Piston", {40, 0, 0});
    ASSERT_NE(piston, nullptr);
    EXPECT_NE(piston->get_component<Prop>(), nullptr);
    engine::GameObject* ram = piston->find("Ram");
    ASSERT_NE(ram, nullptr);
    EXPECT_NE(ram->get_component<Piston>(), nullptr);
    EXPECT_TRUE(ram->get_component<engine::Rigidbody>()->is_kinematic);
    EXPECT_NE(piston->find("Cylinder")->get_component<Ground>(), nullptr);
}

class SpringLeverPlaces : public ::testing::TestWithParam<engine::Vec3> {};

// A limp stickman dropped from 2 m onto the plank's free half, wherever a level stands the lever:
// it trips it and is thrown up and forward (+x), whole.
TEST_P(SpringLeverPlaces, ThrowABodyLandingOnItUpAndForward) {
    const engine::Vec3 slot = GetParam();
    PropWorld w;
    engine::GameObject* lever = w.place("Props/SpringLever", slot);
    ASSERT_NE(lever, nullptr);
    StickMan* stick = w.stickman({slot.x - 0.7f, slot.y + 2.0f, 0});
    ASSERT_NE(stick, nullptr);
    const engine::GameObject& body = *stick->_TargetFollowCam;
    const float start = body.transform().position().y;
    const Lever& l = *lever->get_component_in_children<Lever>();
    bool tripped = false;
    float peak = start;
    for (int i = 0; i < 6 * 60; ++i) {
        w.step();
        tripped = tripped || l._Ishit;
        peak = std::max(peak, body.transform().position().y);
    }
    EXPECT_TRUE(tripped);
    EXPECT_GT(body.transform().position().x - slot.x, 4) << "thrown forward";
    EXPECT_GT(peak - start, 0.8f) << "thrown higher than it fell from";
    EXPECT_TRUE(stick->TearedParts.empty());
}

INSTANTIATE_TEST_SUITE_P(Shipped, SpringLeverPlaces, ::testing::ValuesIn(kLeverPlaces));

TEST(ShippedMechanisms, APistonThrowsACrateStandingOnItAtEveryStroke) {
    PropWorld w;
    const engine::Vec3 slot{30, -3, 0};
    ASSERT_NE(w.place("Props/Piston", slot), nullptr);
    const float rest = slot.y + 0.26f + 0.5f;  // on the ram's plate
    engine::Rigidbody& crate = w.box("Crate", {slot.x, rest + 0.01f, 0}, 4, true);
    for (int stroke = 0; stroke < 2; ++stroke) {
        float peak = -100, fastest = 0;
        for (int i = 0; i < 108; ++i) {  // one stroke, 1.8 s
            w.step();
            peak = std::max(peak, crate.position().y);
            fastest = std::max(fastest, crate.velocity().y);
        }
        EXPECT_GT(peak - rest, 1.5f) << "stroke " << stroke;
        EXPECT_GT(fastest, 5) << "shoved, not just lifted; stroke " << stroke;
    }
    EXPECT_NEAR(crate.position().x, slot.x, 0.5f) << "straight up and back onto the ram";
}

// Three strokes in a row with the crate on its plate, and the piston jams at rest; shown again
// (the next try), it pumps again.
TEST(ShippedMechanisms, APistonJamsUnderALoadUntilTheNextTry) {
    PropWorld w;
    const engine::Vec3 slot{30, -3, 0};
    engine::GameObject* prop = w.place("Props/Piston", slot);
    ASSERT_NE(prop, nullptr);
    const Piston* piston = prop->find("Ram")->get_component<Piston>();
    const float rest = slot.y + 0.26f + 0.5f;
    engine::Rigidbody& crate = w.box("Crate", {slot.x, rest + 0.01f, 0}, 4, true);
    // The fastest the crate rises during one stroke's time, m/s.
    auto shove_of_a_stroke = [&] {
        float fastest = 0;
        for (int i = 0; i < 108; ++i) {
            w.step();
            fastest = std::max(fastest, crate.velocity().y);
        }
        return fastest;
    };
    for (int stroke = 0; stroke < 3; ++stroke) EXPECT_GT(shove_of_a_stroke(), 5) << "stroke " << stroke;
    w.steps(10);
    EXPECT_TRUE(piston->jammed());
    w.steps(60);  // the last throw comes down
    EXPECT_LT(shove_of_a_stroke(), 0.5f) << "jammed: the crate lies still";
    EXPECT_LT(shove_of_a_stroke(), 0.5f);
    EXPECT_NEAR(crate.position().y, rest, 0.05f) << "on the ram at rest";
    prop->set_active(false);
    prop->set_active(true);
    EXPECT_FALSE(piston->jammed());
    EXPECT_GT(shove_of_a_stroke(), 5) << "the next try pumps again";
}

}  // namespace
}  // namespace game
