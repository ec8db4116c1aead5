// The catalogue the game ships: every ID range without gaps, the roster the game promises, a
// pose list for every vehicle, and the first item of each kind free.

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/resources.hpp"
#include "state_fixture.hpp"

namespace game {
namespace {

struct ShippedCatalogue : ::testing::Test {
    // The fixture is pointed at the built-in resources, so these tests fail on faulty shipped data
    // and not only on faulty code. `func` is made from the fixture and must stay declared after
    // it.
    testing::StateFixture fixture{engine::Resources::built_in_root().string()};
    Func& func = fixture.create_func();
};

void expect_ids_without_gaps(const engine::Json& table, int first, const char* name) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(table.empty());
    // The record at position i must have the ID first + i, so the third map must be 3. A gap, a
    // duplicate or a wrong order all fail, and so does a missing ID, whose -1 is below every
    // range.
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(ContentCatalogue::int_field(table[i], "ID", -1), first + static_cast<int>(i));
}

TEST_F(ShippedCatalogue, IdsRunWithoutGapsOverTheirRanges) {
    expect_ids_without_gaps(func.MapData, 1, "maps");
    expect_ids_without_gaps(func.PropData, 0, "props");
    expect_ids_without_gaps(func.StickManShop, 1, "stickmen");
    expect_ids_without_gaps(func.VehicleShop, 0, "vehicles");
}

TEST_F(ShippedCatalogue, HoldsTheWholeRoster) {
    // The counts are lower bounds, so content can be added freely, while the named vehicles below
    // must keep their IDs.
    EXPECT_GE(func._AllMapCount, 12);
    EXPECT_GE(func._AllStickShopCount, 8);
    EXPECT_GE(func._AllVehicleCount, 19);
    EXPECT_GE(func._AllPropCount, 2);
    const std::pair<int, const char*> named[] = {{0, "None"}, {13, "Vespa"}, {14, "Moto"}, {15, "Moto 2"}, {17, "Truck"}};
    for (const auto& [id, name] : named) {
        ASSERT_NE(func.NodeVehicleShop(id), nullptr) << id;
        EXPECT_EQ(ContentCatalogue::text_field(*func.NodeVehicleShop(id), "NameVehicle"), name);
    }
}

TEST_F(ShippedCatalogue, EveryVehicleAndTheOnFootChoiceHaveAPoseList) {
    std::set<std::string> posed;
    for (const engine::Json& record : func.PoseStick) posed.insert(ContentCatalogue::text_field(record, "Name"));
    EXPECT_TRUE(posed.count("None"));
    for (const engine::Json& vehicle : func.VehicleShop) {
        std::string name = ContentCatalogue::text_field(vehicle, "NameVehicle");
        // The set of names is checked as well, because `StringNamePose` repeats the last list
        // found for an unknown name. A list that is not empty would not prove that this vehicle
        // has a record.
        EXPECT_TRUE(posed.count(name)) << name;
        EXPECT_FALSE(func.StringNamePose(name).empty()) << name;
    }
}

TEST_F(ShippedCatalogue, TheFirstOfEachKindIsFreeAndPricesRise) {
    for (const engine::Json* table : {&func.MapData, &func.StickManShop, &func.VehicleShop, &func.PropData}) {
        EXPECT_EQ(ContentCatalogue::int_field(table->front(), "Coin", -1), 0);
        int previous = 0;
        for (const engine::Json& record : *table) {
            int price = ContentCatalogue::int_field(record, "Coin", -1);
            // Equal prices are allowed. A record without a price reads -1 and fails, since
            // `previous` starts at 0.
            EXPECT_GE(price, previous);
            previous = price;
        }
    }
}

}  // namespace
}  // namespace game
