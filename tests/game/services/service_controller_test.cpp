// The start-up services: the remote configuration fetched from a local web server or a file,
// read, and applied on the next frame; the facade's analytics opened only by a read; the kept
// copy of the last good configuration; and a frame loop that never waits for the network.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/services/even_ads.hpp"
#include "services_fixture.hpp"
#include "tests/support/http_server.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_folder.hpp"

namespace game {
namespace {

using testing::config_document;
using testing::LaunchPlan;
using tw_test_support::HttpServer;
using testing::ServicesLaunch;

const std::string kFullConfig = R"({"LevelAllowADS": 5, "timeIntersitialDefault": 60, "timeIntersitialIdle": 30,
  "firstTime": 1, "enableCrossPromotion": 1, "iconUrl": "https://cdn.example/icon.png",
  "bannerUrl": "https://cdn.example/banner.png", "videoUrl": "https://cdn.example/a.mp4-https://cdn.example/b.mp4",
  "menuShowIcon": 1, "endgameShowIcon": 0, "settingShowBanner": 1, "endgameShowBanner": 0, "startShowVideo": 0,
  "endgameShowVideo": 1, "androidApp": "com.example.a-com.example.b", "iosApp": "id1-id2"})";

struct Services : ::testing::Test {
    engine::MemoryPreferenceStore store;
    tw_test_support::TempFolder cache{"services-cache"};
    HttpServer server;
    tw_test_support::LogCapture log;

    Services() { engine::install_preferences(&store); }
    ~Services() override { engine::install_preferences(nullptr); }

    LaunchPlan served(const std::string& document) {
        server.serve("/config.json", {.body = document});
        return {server.address("/config.json"), cache.path()};
    }
};

TEST_F(Services, AConfigurationIsAppliedOnTheFrameAfterItIsRead) {
    ServicesLaunch launch(served(config_document(kFullConfig)));
    ASSERT_TRUE(launch.frames_until([&] { return launch.controller->isloadDataComplete; }));
    // Read, not yet applied: the facade's analytics are open, the pacing untouched.
    EXPECT_TRUE(launch.facade->ischeckFirebase);
    EXPECT_FALSE(launch.controller->ischeckS3);
    EXPECT_FALSE(store.has_key("TimeShowAdDefault"));
    EXPECT_FALSE(launch.controller->configuration_settled) << "the loading screen waits for the apply";

    launch.tick();
    EXPECT_TRUE(launch.controller->ischeckS3);
    EXPECT_TRUE(launch.controller->configuration_settled);
    EXPECT_TRUE(launch.controller->isCheckRemote);
    EXPECT_FLOAT_EQ(store.get_float("TimeShowAdDefault"), 60);
    EXPECT_EQ(store.get_int("OpenAdsOnAwake"), 1);
    EXPECT_DOUBLE_EQ(launch.max->lastTimeShowAds, launch.world.time().real_time()) << "the interval restarts now";
    EXPECT_FLOAT_EQ(launch.facade->cacheTimeIntersitialIdle, 30);
    EXPECT_FLOAT_EQ(store.get_float("TimeIntersitialIdle"), 30);
    EXPECT_EQ(launch.controller->levelAllowADS, 5);
    EXPECT_EQ(launch.promotion.calls,
              std::vector<std::string>{"https://cdn.example/icon.png|https://cdn.example/banner.png|"
                                       "https://cdn.example/a.mp4-https://cdn.example/b.mp4|com.example.a-com.example.b|"
                                       "id1-id2|0|1|1|0|1|0|1"});
    EXPECT_EQ(launch.analytics.names(), std::vector<std::string>{"app_open"});
    for (const char* line : {"Fetching data...", "Fetch completed successfully!", "thanh cong roi"})
        EXPECT_EQ(log.count(line), 1) << line;
    EXPECT_TRUE(std::filesystem::exists(launch.remote.cache_file())) << "the good document is kept";

    const double applied_at = launch.max->lastTimeShowAds;
    launch.frames(10);
    EXPECT_DOUBLE_EQ(launch.max->lastTimeShowAds, applied_at) << "applied once";
}

// Through the whole way: a configuration of 60 s with "firstTime" 1 lets the first paced
// interstitial through at once, and the next ones 60 s apart.
TEST_F(Services, AConfigurationOf60AndFirstTimeLetsTheFirstInterstitialThroughThen60sApart) {
    // An hour without a touch before an idle interstitial: none comes in the way here.
    ServicesLaunch launch(served(config_document(R"({"timeIntersitialDefault": 60, "firstTime": 1, "timeIntersitialIdle": 3600})")));
    launch.mediation.loaded(AdFormat::Interstitial);
    ASSERT_TRUE(launch.until_settled());
    auto request = [&] {
        launch.mediation.calls.clear();
        launch.facade->ShowIntersitialAd(nullptr);
        const bool shown = launch.mediation.count("show INTER") == 1;
        if (shown) {
            launch.mediation.displayed(AdFormat::Interstitial);
            launch.mediation.closed(AdFormat::Interstitial);
            launch.mediation.loaded(AdFormat::Interstitial);
        }
        return shown;
    };
    EXPECT_TRUE(request()) << "the first one skips the interval";
    launch.run_for(30);
    EXPECT_FALSE(request());
    launch.run_for(29);
    EXPECT_FALSE(request()) << "59 s after the first";
    launch.run_for(2);
    EXPECT_TRUE(request()) << "61 s after the first";
    launch.run_for(40);
    EXPECT_FALSE(request());
}

// Without a mediation controller the values still reach the saved keys it starts from.
TEST_F(Services, PacingIsSavedWhenNoAdControllerIsThere) {
    LaunchPlan plan = served(config_document(R"({"timeIntersitialDefault": 60, "firstTime": 1})"));
    plan.max = false;
    ServicesLaunch launch(plan);
    ASSERT_TRUE(launch.until_settled());
    EXPECT_FLOAT_EQ(store.get_float("TimeShowAdDefault"), 60);
    EXPECT_EQ(store.get_int("OpenAdsOnAwake"), 1);
    EXPECT_FLOAT_EQ(store.get_float("TimeIntersitialIdle"), 45) << "an absent idle interval keeps its default";
}

// Each launch fetches afresh: app-open ads follow the latest configuration.
TEST_F(Services, AppOpenAdsFollowTheLatestFetch) {
    struct Case {
        std::string aoa;  // the JSON value of "showads_aoa_android"
        int saved;
    };
    for (const Case& c : {Case{"0", 0}, Case{"1", 1}, Case{"2", 0}, Case{"\"1\"", 1}, Case{"1", 1}, Case{"0", 0}}) {
        SCOPED_TRACE("showads_aoa_android " + c.aoa);
        ServicesLaunch launch(served(R"({"mobile_ads_android": "{}", "showads_aoa_android": )" + c.aoa + "}"));
        ASSERT_TRUE(launch.until_settled());
        EXPECT_EQ(store.get_int("CanShowAdsAOA", -7), c.saved);
        EXPECT_EQ(launch.facade->CanShowAdsAOA(), c.saved == 1);
    }
}

// No network at launch: the fetch ends at once, the facade drops its events for the whole
// launch, and the ad revenue event, which goes to analytics directly, is not affected.
TEST_F(Services, WithNoNetworkAtLaunchFacadeEventsAreDroppedButAdRevenueIsNot) {
    LaunchPlan plan{HttpServer::refusing_address("/config.json"), cache.path()};
    plan.timeout = std::chrono::minutes(1);  // far past the wait below: a refusal must not sit it out
    ServicesLaunch launch(plan);
    ASSERT_TRUE(launch.until_settled());
    EXPECT_EQ(log.count("Fetch encountered an error."), 1);
    EXPECT_EQ(log.count("Fetch failed for unknown reason"), 1);
    EXPECT_FALSE(launch.controller->ischeckS3);
    EXPECT_FALSE(launch.controller->isCheckRemote);

    // The ad layer's own reports: a load request and a failure through the facade, revenue straight on.
    launch.mediation.load_fails(AdFormat::Interstitial);
    launch.facade->UserPropertyData("level", 1);
    launch.mediation.paid(AdRevenue{"HouseAds", "acfae28f43fcc082", AdFormat::Interstitial, 0.002});
    launch.frames(600);  // the network may come back; this launch's facade stays closed
    launch.facade->TrackingDataGame("ad_reward_show");
    EXPECT_FALSE(launch.facade->ischeckFirebase);
    EXPECT_EQ(launch.analytics.names(), (std::vector<std::string>{"app_open", "ad_impression"}));
    EXPECT_TRUE(launch.analytics.properties.empty());
}

// The last good configuration is kept: a later launch without network still paces its ads by it,
// but its facade events stay dropped.
TEST_F(Services, ALaunchWithoutNetworkAppliesTheKeptConfiguration) {
    {
        ServicesLaunch online(served(config_document(R"({"timeIntersitialDefault": 75, "timeIntersitialIdle": 50})")));
        ASSERT_TRUE(online.until_settled());
    }
    store.delete_all();  // the pacing must come from the kept copy, not from last launch's save
    ServicesLaunch offline({HttpServer::refusing_address("/config.json"), cache.path()});
    ASSERT_TRUE(offline.until_settled());
    EXPECT_TRUE(offline.controller->ischeckS3);
    EXPECT_FLOAT_EQ(store.get_float("TimeShowAdDefault"), 75);
    EXPECT_FLOAT_EQ(offline.facade->cacheTimeIntersitialIdle, 50);
    EXPECT_FALSE(offline.facade->ischeckFirebase);
    EXPECT_EQ(log.count("kept from an earlier launch"), 1);
}

// Answers that are not a configuration: each ends the fetch, logged, with nothing applied.
TEST_F(Services, ServerTroublesEndTheFetchLogged) {
    struct Case {
        const char* what;
        HttpServer::Answer answer;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"server error", {.status = 500, .body = "oops"}, "Fetch failed for unknown reason"},
        {"missing page", {.status = 404, .body = "gone"}, "Fetch failed for unknown reason"},
        {"not JSON", {.body = "<html>hello</html>"}, "Fetch failed for unknown reason"},
        {"a JSON list", {.body = "[1, 2]"}, "Fetch failed for unknown reason"},
        {"too many requests", {.status = 429}, "Fetch throttled until "},
        {"connection closed", {.close_without_answer = true}, "Fetch failed for unknown reason"},
        {"cut short", {.body = config_document("{}"), .piece_bytes = 10, .piece_pause = std::chrono::milliseconds(400)},
         "Fetch failed for unknown reason"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.text();
        engine::log::clear_captured();
        server.serve("/config.json", c.answer);
        ServicesLaunch launch({server.address("/config.json"), cache.path()});
        ASSERT_TRUE(launch.until_settled());
        EXPECT_EQ(log.count("Fetch encountered an error."), 1);
        EXPECT_EQ(log.count(c.logged), 1);
        EXPECT_FALSE(launch.controller->ischeckS3);
        EXPECT_FALSE(launch.facade->ischeckFirebase);
        EXPECT_FALSE(store.has_key("TimeShowAdDefault"));
        EXPECT_FALSE(std::filesystem::exists(launch.remote.cache_file())) << "nothing bad is kept";
    }
}

// The game goes on while the answer is out: frames keep coming, and the configuration lands
// whenever it does.
TEST_F(Services, FramesKeepComingWhileTheAnswerIsHeldBack) {
    LaunchPlan plan = served("");
    server.serve("/config.json", {.body = config_document(R"({"timeIntersitialDefault": 20})"), .hold = true});
    ServicesLaunch launch(plan);
    launch.frames(90);
    EXPECT_EQ(launch.ticks, 90);
    EXPECT_FALSE(launch.controller->configuration_settled);
    EXPECT_FALSE(launch.facade->ischeckFirebase);
    server.release();
    ASSERT_TRUE(launch.until_settled());
    EXPECT_FLOAT_EQ(store.get_float("TimeShowAdDefault"), 20);
}

TEST_F(Services, ASlowAnswerArrivesWhileFramesGoOn) {
    LaunchPlan plan = served("");
    server.serve("/config.json", {.body = config_document(R"({"firstTime": 1})"), .delay = std::chrono::milliseconds(300)});
    ServicesLaunch launch(plan);
    ASSERT_TRUE(launch.until_settled());
    EXPECT_GT(launch.ticks, 2) << "frames ran while the server took its time";
    EXPECT_TRUE(launch.controller->ischeckS3);
}

// A server that never answers is given up on after the fetch's timeout.
TEST_F(Services, AHangingAnswerTimesOut) {
    LaunchPlan plan = served("");
    plan.timeout = std::chrono::milliseconds(300);
    server.serve("/config.json", {.body = "{}", .hold = true});
    ServicesLaunch launch(plan);
    launch.frames(30);
    EXPECT_FALSE(launch.controller->configuration_settled);
    ASSERT_TRUE(launch.until_settled());
    EXPECT_EQ(log.count("Fetch encountered an error."), 1);
    EXPECT_FALSE(launch.controller->ischeckS3);
    EXPECT_FALSE(launch.facade->ischeckFirebase);
    server.release();
}

// A completed fetch with an empty configuration is read again every 3 s of game time; the
// facade's analytics open at the first read all the same.
TEST_F(Services, AnEmptyConfigurationIsReadAgainEveryThreeSeconds) {
    ServicesLaunch launch(served(R"({"showads_aoa_android": 1})"));
    ASSERT_TRUE(launch.until_settled());
    EXPECT_EQ(log.count("Load Again"), 1);
    EXPECT_TRUE(launch.facade->ischeckFirebase);
    launch.frames(3 * 60 + 2);
    EXPECT_EQ(log.count("Load Again"), 2);
    launch.frames(3 * 60);
    EXPECT_EQ(log.count("Load Again"), 3);
    EXPECT_FALSE(launch.controller->ischeckS3);
    EXPECT_EQ(server.targets().size(), 1u) << "read again, not fetched again";
}

TEST_F(Services, ANonEmptyConfigurationFromAFileIsApplied) {
    const std::filesystem::path file = cache / "local-config.json";
    std::ofstream(file) << config_document(R"({"timeIntersitialDefault": 33, "firstTime": 1})");
    ServicesLaunch launch({file.string(), cache.path()});
    ASSERT_TRUE(launch.until_settled());
    EXPECT_FLOAT_EQ(store.get_float("TimeShowAdDefault"), 33);
    EXPECT_TRUE(launch.facade->ischeckFirebase);
}

// Sources that cannot be fetched end the fetch on the first frames, so the loading screen never
// sits out its 8 s for them.
TEST_F(Services, SourcesThatCannotServeSettleAtOnce) {
    for (const std::string& source : {std::string(), (cache / "missing.json").string(), std::string("ftp://cdn.example/c.json")}) {
        SCOPED_TRACE("source '" + source + "'");
        ServicesLaunch launch({source, cache.path()});
        launch.frames(3);
        EXPECT_TRUE(launch.controller->configuration_settled);
        EXPECT_FALSE(launch.facade->ischeckFirebase);
        EXPECT_FALSE(launch.controller->ischeckS3);
    }
}

TEST_F(Services, WithoutAnAnalyticsServiceNothingIsFetched) {
    LaunchPlan plan = served(config_document("{}"));
    plan.analytics = false;
    ServicesLaunch launch(plan);
    launch.frames(3);
    EXPECT_TRUE(launch.controller->configuration_settled);
    EXPECT_EQ(launch.controller->dependencyStatus, "unavailable: no analytics service");
    EXPECT_EQ(log.count("Could not resolve all dependencies"), 1);
    EXPECT_EQ(log.count("Fetching data..."), 0);
    EXPECT_TRUE(server.targets().empty());
}

// A value of the wrong type is the service's error while reading: logged with its message, and
// the facade's analytics open anyway.
TEST_F(Services, AReadErrorIsLoggedAndStillOpensTheFacadesAnalytics) {
    ServicesLaunch launch(served(R"({"mobile_ads_android": {"firstTime": 1}, "showads_aoa_android": 1})"));
    ASSERT_TRUE(launch.until_settled());
    EXPECT_EQ(log.count("\"mobile_ads_android\" is not a text"), 1);
    EXPECT_TRUE(launch.facade->ischeckFirebase);
    EXPECT_FALSE(launch.controller->ischeckS3);
}

TEST_F(Services, ASecondControllerRemovesItsObject) {
    ServicesLaunch launch(served(config_document("{}")));
    engine::GameObject& copy = launch.world.create("ServiceController");
    copy.add_component<ServiceController>();
    launch.frames(1);
    EXPECT_EQ(ServiceController::instance.get(), launch.controller);
    EXPECT_EQ(launch.world.find("ServiceController"), &launch.controller->game_object());
    EXPECT_NE(launch.controller->game_object().get_component<EvenADS>(), nullptr) << "the counters ride along";
    EXPECT_EQ(launch.world.instance<EvenADS>(), launch.controller->game_object().get_component<EvenADS>());
    ASSERT_TRUE(launch.until_settled());
    EXPECT_EQ(server.targets().size(), 1u) << "one fetch per launch";
}

}  // namespace
}  // namespace game
