// The remote configuration's cross-promotion members reach the cross-promotion controller, each
// switch the one it names: a configuration file read at launch with one switch on at a time.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/services/cross_promo/cross_promotion_controller.hpp"
#include "services_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace game {
namespace {

using testing::config_document;
using testing::ServicesLaunch;

// Follows the settings from a configuration file read at launch into CrossPromotionController,
// then checks which controller a world answers with when two are made. The first test writes a
// config.json into a temporary folder for each switch, starts a ServicesLaunch on it and reads the
// controller once the launch has settled. The second needs no file: it ticks a bare world and
// watches the instance lookups. Both install a preference store before their world exists and
// remove it only after the inner block has ended that world.
TEST(CrossPromotionConfiguration, EachSwitchOfTheConfigurationTurnsOnItsOwnPlace) {
    const char* members[] = {"startShowVideo", "endgameShowVideo", "menuShowIcon",
                             "endgameShowIcon", "settingShowBanner", "endgameShowBanner"};
    for (const char* on : members) {
        SCOPED_TRACE(on);
        engine::MemoryPreferenceStore store;
        engine::install_preferences(&store);
        tw_test_support::TempFolder cache{"promo-config"};
        std::string inner = R"({"enableCrossPromotion": 1, "videoUrl": "https://cdn.example/a.mp4-https://cdn.example/b.mp4",
                               "androidApp": "https://store.example/a-https://store.example/b")";
        // Both loops walk the same array, so comparing pointers is enough to find the member that
        // is on. With menuShowIcon on, it is written as 1 and the other five as 0.
        for (const char* member : members) inner += std::string(", \"") + member + "\": " + (member == on ? "1" : "0");
        inner += "}";
        const std::filesystem::path file = cache / "config.json";
        std::ofstream(file) << config_document(inner);
        {
            ServicesLaunch launch({file.string(), cache.path()});
            auto& promo = launch.world.create("CrossPromotionController").add_component<CrossPromotionController>();
            ASSERT_EQ(launch.world.instance<CrossPromotion>(), &promo) << "it answers for the configuration's settings";
            ASSERT_TRUE(launch.until_settled());
            EXPECT_TRUE(promo.EnableCrossPromotion);
            // Keeps the order of members, because the loop below compares by index: places[2],
            // EnableIconOnMenu, answers for menuShowIcon.
            const std::vector<bool> places = {promo.EnableVideoOnStart(),  promo.EnableVideoOnEndgame(),
                                              promo.EnableIconOnMenu(),    promo.EnableIconOnEndgame(),
                                              promo.EnableBannerOnSetting(), promo.EnableBannerOnEndGame()};
            for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(places[i], members[i] == on) << members[i];
            EXPECT_EQ(promo.videoURLList, (std::vector<std::string>{"https://cdn.example/a.mp4", "https://cdn.example/b.mp4"}));
            EXPECT_EQ(promo.AndroidAppPackageList,
                      (std::vector<std::string>{"https://store.example/a", "https://store.example/b"}));
        }
        engine::install_preferences(nullptr);
    }
}

TEST(CrossPromotionConfiguration, OnlyTheFirstControllerAnswersAndItsGoingIsNoticed) {
    engine::MemoryPreferenceStore store;
    engine::install_preferences(&store);
    {
        engine::World world(1);
        auto& first = world.create("CrossPromotionController").add_component<CrossPromotionController>();
        engine::GameObject& second = world.create("CrossPromotionController");
        second.add_component<CrossPromotionController>();
        // The frame lets the second controller's removal take effect before the lookup by name, as
        // both objects bear the same one.
        world.tick(1.0 / 60);
        EXPECT_EQ(world.instance<CrossPromotion>(), &first);
        EXPECT_EQ(world.find("CrossPromotionController"), &first.game_object()) << "the copy took its object away";
        world.destroy(first.game_object());
        world.tick(1.0 / 60);
        // Neither CrossPromotion nor the concrete type may still lead to the destroyed controller.
        EXPECT_EQ(world.instance<CrossPromotion>(), nullptr);
        EXPECT_EQ(world.instance<CrossPromotionController>(), nullptr);
    }
    engine::install_preferences(nullptr);
}

}  // namespace
}  // namespace game
