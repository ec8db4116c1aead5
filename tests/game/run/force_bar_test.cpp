/*
 * Checks the charge bar in a bare world, without the game scene. Ticking the world between Click
 * and UnClick moves the fill, while set_value writes it directly. The object's scale and the
 * sprite's colour are read back to see that they follow the value.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/run/force_bar.hpp"

namespace game {
namespace {

struct BarWorld {
    // Runs after the members below are built, so bar and fill can be used here. The fixed step
    // equals the frame time the tests tick with.
    BarWorld() {
        world.time().set_fixed_delta(1.0 / 60.0);
        bar._BarSprite = &fill;
        bar._MinColor = {0, 1, 0, 1};
        bar._MaxColor = {1, 0, 0, 1};
    }
    engine::World world;
    engine::GameObject& object = world.create("Bar");
    engine::UiSprite& fill = object.add_component<engine::UiSprite>();
    ForceBar& bar = object.add_component<ForceBar>();
};

TEST(ForceBar, ChargeStepsSweepUpThenDown) {
    // Each step moves the fill by 0.04 and the direction turns at both ends: 53 steps are 25 up,
    // 25 down and 3 up again, which gives 3 × 0.04 = 0.12.
    struct Case {
        int steps;
        float fill;
    };
    // 25 steps reach the top; 5 more come back down by five steps.
    for (Case c : {Case{10, 0.4f}, Case{25, 1.0f}, Case{30, 0.8f}, Case{50, 0.0f}, Case{53, 0.12f}}) {
        BarWorld w;
        w.bar.ResetBar();
        w.bar.Click();
        for (int i = 0; i < c.steps; ++i) w.world.tick(1.0 / 60.0);  // one 0.015 s step per frame
        w.bar.UnClick();
        // One more frame after the release: a bar still charging would be 0.04 off.
        w.world.tick(1.0 / 60.0);  // frozen
        EXPECT_NEAR(w.bar.Value(), c.fill, 1e-5) << c.steps << " steps";
    }
}

TEST(ForceBar, ValueClampsAndDrivesScaleAndColour) {
    BarWorld w;
    w.bar.set_value(1.7f);
    EXPECT_EQ(w.bar.Value(), 1.0f);
    EXPECT_FLOAT_EQ(w.object.transform().local_scale().x, 1.25f);
    EXPECT_EQ(w.fill.color().r, 1.0f);
    w.bar.set_value(-0.2f);
    EXPECT_EQ(w.bar.Value(), 0.0f);
    EXPECT_FLOAT_EQ(w.object.transform().local_scale().x, 1.0f);
    EXPECT_EQ(w.fill.color().g, 1.0f);
    w.bar.set_value(0.5f);
    // Halfway between the green and the red set in BarWorld.
    EXPECT_FLOAT_EQ(w.fill.color().r, 0.5f);
}

TEST(ForceBar, ChargingForcesNormalSpeed) {
    BarWorld w;
    w.world.time().set_time_scale(0.2f);
    w.bar.Click();
    w.world.tick(1.0 / 60.0);
    EXPECT_EQ(w.world.time().time_scale(), 1.0f);
}

}  // namespace
}  // namespace game
