#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/log.hpp"
#include "state_fixture.hpp"

namespace game {
namespace {

using ::testing::ElementsAre;

struct Catalogue : ::testing::Test {
    testing::StateFixture fixture;
    Func* func = nullptr;
    void SetUp() override {
        engine::log::set_capture(true);
        engine::log::clear_captured();
        func = &fixture.create_func();
    }
    void TearDown() override { engine::log::set_capture(false); }
};

TEST_F(Catalogue, LooksUpRecordsByIdAndCountsThem) {
    ASSERT_NE(func->NodeMap(2), nullptr);
    EXPECT_EQ(ContentCatalogue::text_field(*func->NodeMap(2), "LevelName"), "Hillside");
    EXPECT_EQ(func->NodeMap(4), nullptr);
    EXPECT_EQ(func->NodeProp(0) != nullptr, true);
    EXPECT_EQ(ContentCatalogue::int_field(*func->NodeProp(1), "Ads"), 3);
    EXPECT_EQ(ContentCatalogue::int_field(*func->NodeMap(3), "Coin"), 250);  // numbers convert toward zero
    EXPECT_EQ(func->_AllMapCount, 3);
    EXPECT_EQ(func->_AllPropCount, 2);
    EXPECT_EQ(func->_AllStickShopCount, 3);
}

TEST_F(Catalogue, TheFirstRecordOfAnIdWins) {
    EXPECT_EQ(ContentCatalogue::text_field(*func->NodeStickShop(2), "NameDoll"), "Ninja");
}

TEST_F(Catalogue, ATableThatIsNotAnArrayStaysEmptyAndTheRestLoad) {
    EXPECT_EQ(func->_AllVehicleCount, 0);
    EXPECT_EQ(func->NodeVehicleShop(0), nullptr);
    EXPECT_THAT(engine::log::captured(), ::testing::HasSubstr("Data/VehicleShop"));
    EXPECT_EQ(func->_AllMapCount, 3);
}

TEST_F(Catalogue, PoseListsTakeTheLastRecordOfANameAndRememberIt) {
    EXPECT_THAT(func->StringNamePose("Moto"), ElementsAre("Crouch", "Lean"));
    EXPECT_THAT(func->StringNamePose("Truck"), ElementsAre("Crouch", "Lean"));  // no record: the last match
    EXPECT_THAT(func->StringNamePose("Cart"), ElementsAre("Kneel"));            // no "-": one pose
    EXPECT_THAT(func->StringNamePose("None"), ElementsAre("Stand", "Superman"));
    EXPECT_THAT(func->StringNamePose("none"), ElementsAre("Stand", "Superman"));  // names are case-sensitive
}

TEST(CatalogueBeforeAnyMatch, AnUnknownPoseNameGivesNothing) {
    testing::StateFixture fixture;
    Func& func = fixture.create_func();
    EXPECT_TRUE(func.StringNamePose("Submarine").empty());
}

TEST(CatalogueWithoutTables, EveryTableStaysEmptyAndTheGameGoesOn) {
    testing::StateFixture fixture("/nonexistent/assets");
    Func& func = fixture.create_func();
    EXPECT_EQ(func._AllMapCount, 0);
    EXPECT_EQ(func.NodeMap(1), nullptr);
    EXPECT_EQ(func.MapUnLock.get(), std::vector<int>{1});
}

}  // namespace
}  // namespace game
