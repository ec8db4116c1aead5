// The services' settings: shipped values, a maintainer's overrides, and members that are wrong.

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "game/services/service_settings.hpp"

namespace {

// The later text names `houseAds` again but holds only `rewardedSeconds`, so nested objects must
// merge member by member. Replacing the whole object would lose the 0.25 that the first text set
// for `fillRate`.
TEST(ServiceSettings, LaterTextsOverrideOnlyWhatTheyName) {
    game::ServiceSettings settings;
    settings.apply_json(R"({"storePage": "https://a.example/store", "houseAds": {"fillRate": 0.25}})", "shipped");
    settings.apply_json(R"({"remoteConfig": "/tmp/config.json", "houseAds": {"rewardedSeconds": 2}})", "local");
    EXPECT_EQ(settings.store_page, "https://a.example/store");
    EXPECT_EQ(settings.remote_config, "/tmp/config.json");
    EXPECT_DOUBLE_EQ(settings.house_ads.fill_rate, 0.25);
    EXPECT_DOUBLE_EQ(settings.house_ads.rewarded_seconds, 2);
    // Neither text names this member, so it is compared with a freshly built `HouseAdSettings`;
    // the check still holds when the default itself is changed.
    EXPECT_DOUBLE_EQ(settings.house_ads.interstitial_seconds, game::HouseAdSettings{}.interstitial_seconds);
}

// The texts cover a wrong type, a number out of range (1.5, -1, 1e300), a root that is not an
// object and JSON that breaks off.
TEST(ServiceSettings, WrongMembersKeepTheirValue) {
    const game::ServiceSettings defaults;
    struct Case {
        const char* text;
    } cases[] = {
        {R"({"storePage": 7})"},
        {R"({"houseAds": {"fillRate": 1.5}})"},
        {R"({"houseAds": {"fillRate": "all"}})"},
        {R"({"houseAds": {"loadSeconds": -1}})"},
        {R"({"houseAds": {"banner": 1}})"},
        {R"({"houseAds": []})"},
        {R"({"analyticsFileBytes": 1e300})"},
        {R"([1, 2])"},
        {R"({"storePage": )"},
    };
    for (const Case& c : cases) {
        game::ServiceSettings settings;
        settings.apply_json(c.text, "test");
        // All five members are compared after each text, so a bad member that changes a neighbour
        // also fails.
        EXPECT_EQ(settings.store_page, defaults.store_page) << c.text;
        EXPECT_DOUBLE_EQ(settings.house_ads.fill_rate, defaults.house_ads.fill_rate) << c.text;
        EXPECT_DOUBLE_EQ(settings.house_ads.load_seconds, defaults.house_ads.load_seconds) << c.text;
        EXPECT_EQ(settings.house_ads.banner, defaults.house_ads.banner) << c.text;
        EXPECT_EQ(settings.analytics_file_bytes, defaults.analytics_file_bytes) << c.text;
    }
}

// `of` must answer even when nothing is installed, and must follow an instance installed later.
TEST(ServiceSettings, AWorldWithoutSettingsReadsTheDefaults) {
    engine::World world(1);
    EXPECT_EQ(game::ServiceSettings::of(world).store_page, game::ServiceSettings{}.store_page);
    game::ServiceSettings mine;
    mine.store_page = "https://mine.example";
    world.install_instance(mine);
    EXPECT_EQ(game::ServiceSettings::of(world).store_page, "https://mine.example");
}

}  // namespace
