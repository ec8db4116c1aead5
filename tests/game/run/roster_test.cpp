// The shop tables are the one list of stickmen and vehicles: whatever a table entry names is the
// body and the vehicle a run with that ID plays.

#include <gtest/gtest.h>

#include <string>

#include "game/ragdoll/stick_man.hpp"
#include "game/vehicle/vehicle.hpp"
#include "tests/game/run/run_fixture.hpp"

namespace game {
namespace {

using testing::RunFixture;

// Turns a shop name into a template path by dropping its spaces: "Dirt Bike" in "Vehicle/" gives
// "Vehicle/DirtBike". The folder must bring its own slash.
std::string template_named(const char* folder, std::string shown) {
    std::erase(shown, ' ');
    return folder + shown;
}

TEST(RunRoster, EveryShopStickmanPlaysTheBodyItNames) {
    RunFixture f;
    // Fixing the table's size keeps the loop from passing on an empty table; a new stickman means
    // raising this number.
    ASSERT_EQ(f.saved().StickManShop.size(), 10u);
    for (const engine::Json& entry : f.saved().StickManShop) {
        const int id = ContentCatalogue::int_field(entry, "ID");
        const std::string name = ContentCatalogue::text_field(entry, "NameDoll");
        SCOPED_TRACE(std::to_string(id) + " " + name);
        // The order here is map, vehicle, stickman, unlike RunChoice, which takes the stickman
        // second. The same fixture opens every run, so each one must replace the body of the run
        // before it.
        f.open(1, 0, id);
        const StickMan* body = f.run()._StickManCurrent.get();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->game_object().template_path(), template_named("StickMan/", name));
        EXPECT_EQ(body->ID, id);
    }
}

TEST(RunRoster, EveryShopVehicleRidesTheVehicleItNames) {
    RunFixture f;
    ASSERT_EQ(f.saved().VehicleShop.size(), 19u);
    for (const engine::Json& entry : f.saved().VehicleShop) {
        const int id = ContentCatalogue::int_field(entry, "ID");
        const std::string name = ContentCatalogue::text_field(entry, "NameVehicle");
        SCOPED_TRACE(std::to_string(id) + " " + name);
        f.open(1, id, 1);
        const Vehicle* vehicle = f.run()._CurrentVehicle.get();
        // The on-foot entry has no template to compare, so it is checked for the absence of a
        // vehicle and left before the null check below.
        if (id == 0) {
            EXPECT_EQ(vehicle, nullptr) << "vehicle 0 is on foot";
            continue;
        }
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->game_object().template_path(), template_named("Vehicle/", name));
        EXPECT_EQ(vehicle->ID, id);
    }
}

}  // namespace
}  // namespace game
