// Vehicle and pose choice before a launch, in the shipped game scene.

#include <gtest/gtest.h>

#include "engine/assets/template_ref.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/animator.hpp"
#include "game/level/map.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/vehicle/vehicle.hpp"
#include "tests/game/run/run_fixture.hpp"

namespace game {
namespace {

using testing::RunFixture;

// Drives the shipped game scene through RunFixture: a test opens a map with a vehicle, changes the
// choice or launches, then reads the result back from the run controller, its current vehicle and
// its stickman. A launch is a press, a number of frames and a release, with more frames before the
// state is read. Eject is reached both through the button's input action and by a direct call.
constexpr int kBicycle = 3;
constexpr int kGoKart = 6;

TEST(RunVehicleChoice, ANewVehicleResetsThePoseIndexAndANewStickmanKeepsBoth) {
    RunFixture f;
    f.open(1, kBicycle);
    ASSERT_TRUE(f.run()._CurrentVehicle);
    EXPECT_EQ(f.run()._CurrentVehicle->ID, kBicycle);
    EXPECT_EQ(f.run()._StickManCurrent->_IsUseHolderFoot, f.run()._CurrentVehicle->_IsUseHolderFoot);
    f.run()._NextPos();
    f.run()._NextPos();
    EXPECT_EQ(f.run().numPose, 2);
    const std::string pose = f.run()._StickManCurrent->_Animator->current_state();

    // Kept for its address alone: once InstantiateStick has replaced the vehicle the pointer is
    // compared, not followed.
    const Vehicle* bicycle = f.run()._CurrentVehicle.get();
    f.run().InstantiateStick();  // a stickman bought in the shop: same vehicle, same pose
    f.frames(1);
    ASSERT_TRUE(f.run()._CurrentVehicle);
    EXPECT_NE(f.run()._CurrentVehicle.get(), bicycle) << "the vehicle is made again for the new rider";
    EXPECT_EQ(f.run()._CurrentVehicle->ID, kBicycle);
    EXPECT_EQ(f.run().numPose, 2);
    EXPECT_EQ(f.run()._StickManCurrent->_Animator->current_state(), pose);

    // numPose is still 2 here, so the 0 checked next comes from the reset and not from a starting
    // value.
    f.run().SetPoseWhenSelectNewVehicle(kGoKart, "Go Kart", false, true);
    EXPECT_EQ(f.run().numPose, 0);
    EXPECT_EQ(f.run()._CurrentVehicle->ID, kGoKart);
}

TEST(RunVehicleChoice, AnotherMapDropsTheVehicleAndIdZeroGoesOnFoot) {
    RunFixture f;
    f.open(1, kGoKart);
    ASSERT_TRUE(f.run()._CurrentVehicle);
    // A Ref reads as empty once its object is destroyed. Holding one apart from the run's own
    // tells a vehicle that was destroyed from one the run merely let go of.
    engine::Ref<Vehicle> kart = f.run()._CurrentVehicle;
    f.run()._CreMap(engine::TemplateRef("Level/Hillside", engine::Assets::of(f.world).templates()), 2, false);
    f.frames(1);
    ASSERT_TRUE(f.run().MapCurrent);
    EXPECT_EQ(f.run().MapCurrent->ID, 2);
    EXPECT_FALSE(f.run()._CurrentVehicle);
    EXPECT_FALSE(kart) << "destroyed, not only forgotten";

    // Opened again on the same fixture, because the first half left the run without a vehicle and
    // id 0 needs one to take away.
    f.open(1, kGoKart);
    f.run().SetPoseWhenSelectNewVehicle(0, "None", false, true);
    f.frames(1);
    EXPECT_FALSE(f.run()._CurrentVehicle);
}

TEST(RunVehicleChoice, RidingTheEjectButtonShowsAtLaunchAndLetsTheRiderGo) {
    RunFixture f;
    f.open(1, kGoKart);
    f.press_start();
    f.frames(25);
    f.release_start();
    f.frames(2);
    EXPECT_TRUE(f.run()._CurrentVehicle->_IsStart);
    EXPECT_TRUE(f.run()._StickManCurrent->_IsHolderVehicle);
    EXPECT_TRUE(f.shown("Canvas/Hud/BtnEject"));
    // Down and up come with no frame between them, so a whole click is waiting when the next frame
    // runs.
    f.world.system<engine::UiInput>()->action_down("eject");
    f.world.system<engine::UiInput>()->action_up("eject");
    f.frames(2);
    EXPECT_FALSE(f.run()._StickManCurrent->_CheckHolder());
    EXPECT_FALSE(f.shown("Canvas/Hud/BtnEject"));
}

TEST(RunVehicleChoice, TheEndPanelTakesTheEjectButtonAway) {
    RunFixture f;
    f.open(1, kGoKart);
    f.press_start();
    f.frames(25);
    f.release_start();
    f.frames(2);
    ASSERT_TRUE(f.shown("Canvas/Hud/BtnEject"));
    f.run()._End();
    f.seconds(3.05);
    // Asserted first, so the hidden button is judged in a run that has really completed.
    ASSERT_TRUE(f.run()._IsComplete);
    EXPECT_FALSE(f.shown("Canvas/Hud/BtnEject"));
}

TEST(RunVehicleChoice, EjectingJumpsTheRiderOffWhole) {
    for (int vehicle : {1, kGoKart, 16, 18}) {
        SCOPED_TRACE(vehicle);
        RunFixture f(5);
        f.open(1, vehicle);
        f.press_start();
        f.frames(25);
        f.release_start();
        f.frames(30);
        StickMan& rider = *f.run()._StickManCurrent;
        ASSERT_TRUE(rider._CheckHolder());
        engine::Rigidbody& hips = *rider.part("spine1")->_rigi;
        // The launch has already given the rider a speed and may have torn parts off, so both are
        // noted just before the eject and the checks measure the change. With rising at 1.5, the
        // hips must move up faster than 3.5 after the 12 frames.
        const float rising = hips.velocity().y;
        const std::size_t torn = rider.TearedParts.size();
        f.run().Eject();
        f.frames(12);
        EXPECT_GT(hips.velocity().y - rising, 2.0f) << "a jump up and off";
        // An upper limit on the whole speed, so that a jump which flings the rider away fails as
        // well.
        EXPECT_LT(hips.velocity().length(), 60.0f);
        EXPECT_EQ(rider.TearedParts.size(), torn) << "not torn apart by the jump";
    }
}

}  // namespace
}  // namespace game
