/*
 * Checks how `Func` and `ContentCatalogue` read the content tables: lookups by ID, counts, pose
 * lists and the conversion of JSON numbers. The `Catalogue` tests share a setup that builds a
 * `Func` over the fixture's tables, with log capture switched on first so that complaints made
 * while loading are kept. The number tests need no `Func` and work on JSON built in place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>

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
        // Captured text is cleared so that a message left by an earlier test cannot satisfy a
        // search in this one.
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

// An ID lookup stops at the first match, the opposite of pose names, where the last record wins.
TEST_F(Catalogue, TheFirstRecordOfAnIdWins) {
    EXPECT_EQ(ContentCatalogue::text_field(*func->NodeStickShop(2), "NameDoll"), "Ninja");
}

TEST_F(Catalogue, ATableThatIsNotAnArrayStaysEmptyAndTheRestLoad) {
    EXPECT_EQ(func->_AllVehicleCount, 0);
    EXPECT_EQ(func->NodeVehicleShop(0), nullptr);
    EXPECT_THAT(engine::log::captured(), ::testing::HasSubstr("Data/VehicleShop"));
    EXPECT_EQ(func->_AllMapCount, 3);
}

// The calls depend on their order, since a name without a record repeats the last list found.
// "Truck" returns what "Moto" just gave, and "none" returns the list of "None".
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

// The saved lists do not need the tables: the first map still reads as unlocked when no table
// could be loaded.
TEST(CatalogueWithoutTables, EveryTableStaysEmptyAndTheGameGoesOn) {
    testing::StateFixture fixture("/nonexistent/assets");
    Func& func = fixture.create_func();
    EXPECT_EQ(func._AllMapCount, 0);
    EXPECT_EQ(func.NodeMap(1), nullptr);
    EXPECT_EQ(func.MapUnLock.get(), std::vector<int>{1});
}

// Numbers beyond the int range (a typo, a damaged table) read as the fallback: converting one
// was undefined ("ID": 21e39 crashed the sanitized game), and wrapping read 4294967297 as 1.
TEST(CatalogueNumbers, OnlyNumbersInsideTheIntRangeReadAsWholeNumbers) {
    // The lowest int is named because the literal 2147483648 does not fit an int, even with a
    // minus in front.
    constexpr int kLowest = std::numeric_limits<int>::min();
    struct Case {
        const char* json;
        std::optional<int> expected;
    };
    // The fraction is dropped before the limit counts: 2147483647.9 reads as 2147483647, while
    // 2147483648 is one too many and gives nothing. A quoted "3" is text and not a number.
    const Case cases[] = {
        {"2147483647", 2147483647}, {"-2147483648", kLowest},       {"2147483647.9", 2147483647},
        {"-2.5", -2},               {"2147483648", std::nullopt},   {"-2147483649", std::nullopt},
        {"4294967297", std::nullopt}, {"21e39", std::nullopt},      {"-1e300", std::nullopt},
        {"18446744073709551615", std::nullopt}, {"\"3\"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const engine::Json record = {{"ID", engine::Json::parse(c.json)}};
        EXPECT_EQ(ContentCatalogue::whole_number(record["ID"]), c.expected);
        // The fallback -7 is none of the expected values, so it cannot be mistaken for a number
        // that was read.
        EXPECT_EQ(ContentCatalogue::int_field(record, "ID", -7), c.expected.value_or(-7));
    }
}

TEST(CatalogueNumbers, ARecordWhoseIdIsBeyondTheIntRangeIsFoundByNoId) {
    ContentCatalogue catalogue;
    catalogue.MapData = engine::Json::parse(R"([{"ID": 4294967297}, {"ID": 21e39}, {"ID": 2}])");
    // The probes are the IDs that a bad conversion could produce: 4294967297 cut to 32 bits is 1,
    // and the lowest int is a common result of an overflowing conversion.
    for (int id : {0, 1, std::numeric_limits<int>::min()}) EXPECT_EQ(catalogue.NodeMap(id), nullptr) << id;
    // Comparing addresses shows that a lookup points into the table itself, so the result is good
    // only while the table is left unchanged.
    EXPECT_EQ(catalogue.NodeMap(2), &catalogue.MapData[2]);
}

}  // namespace
}  // namespace game
