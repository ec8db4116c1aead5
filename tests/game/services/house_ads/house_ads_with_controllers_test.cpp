// The house-ad network under the game's own ad layer: the facade and MaxController on the
// network, and AdmobController on its app-open role, as the app puts them together. A rewarded
// video asked for through the facade pays only when watched to the end; the banner comes up as
// soon as it has loaded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "game/services/admob_controller.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/services/max_controller.hpp"
#include "tests/game/services/house_ads/house_ad_world.hpp"

namespace game {
namespace {

struct WithControllers : testing::HouseAdWorld {
    AdNetworks networks{&network, &network.app_open_role()};
    BridgeController* facade = nullptr;
    std::vector<std::string> calls;

    WithControllers() {
        settings.banner_unit = "33c12e9c75b27995";
        settings.interstitial_unit = "acfae28f43fcc082";
        settings.rewarded_unit = "921e185fff11f2e7";
        settings.app_open_unit = "ca-app-pub-7801324571790763/7843345211";
        world.install_instance(networks);
        facade = &world.create("BridgeController").add_component<BridgeController>();
        facade->cacheTimeIntersitialIdle = 1e9f;  // no idle interstitial in these tests
        engine::GameObject& services = world.create("ServiceController");
        world.create("MaxController", &services).add_component<MaxController>();
        world.create("AdmobController", &services).add_component<AdmobController>();
        run_for(1);  // started, first ads loaded
    }
    ~WithControllers() {
        world.destroy_immediate(*world.find("ServiceController"));  // the controllers let go of the network
        world.uninstall_instance(networks);
    }
    std::function<void()> record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

TEST(HouseAdsWithControllers, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    WithControllers w;
    w.facade->ShowRewardedAd(w.record("rewarded"), w.record("closed"));
    w.frames(2);
    ASSERT_TRUE(w.network.card_shown());
    EXPECT_TRUE(w.facade->maxAds);
    EXPECT_TRUE(w.key("back"));  // closed early
    w.frames(2);
    EXPECT_EQ(w.calls, std::vector<std::string>{"closed"});

    w.calls.clear();
    w.run_for(1);  // the next video loads
    w.facade->ShowRewardedAd(w.record("rewarded"), w.record("closed"));
    w.run_for(3 + 2 * testing::HouseAdWorld::kFrame);
    EXPECT_EQ(w.calls, std::vector<std::string>{"rewarded"});
    EXPECT_TRUE(w.key("start"));
    w.frames(2);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"rewarded", "closed"}));
    EXPECT_FALSE(w.network.card_shown());
}

TEST(HouseAdsWithControllers, TheBannerComesUpOnceLoaded) {
    WithControllers w;
    EXPECT_TRUE(w.network.banner_shown());
    w.facade->HideBannerAD();
    EXPECT_FALSE(w.network.banner_shown());
    w.facade->ShowBannerAd();
    EXPECT_TRUE(w.network.banner_shown());
}

}  // namespace
}  // namespace game
