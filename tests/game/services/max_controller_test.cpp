// The mediation ads: start-up, the banner, paced and idle interstitials, rewarded videos, load
// retries, the full-screen flag and its grace, and the revenue event.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/ui_input.hpp"
#include "tests/game/services/ad_world.hpp"
#include "tests/support/log_capture.hpp"

namespace game {
namespace {

using ::testing::ElementsAre;
using testing::AdWorld;

// Drives MaxController with a scripted ad network and a clock the tests move. A test plays the
// network's part by calling loaded, displayed, reward, closed or load_fails, and reads in
// mediation.calls what the controller asked for in return. Requests go in directly on the
// controller or through the facade and the bridge, and the callbacks they run are collected by
// name in calls. An ad has to be reported loaded before a request can show it, and time moves only
// through frame, run_for and run_until, the last counting from start-up.
constexpr AdFormat kInter = AdFormat::Interstitial;
constexpr AdFormat kRewarded = AdFormat::Rewarded;

// Starts each test with the network up and the start-up calls forgotten, so counts such as "load
// REWARDED" begin at zero even though each format was already asked for once.
struct Mediation : AdWorld {
    void SetUp() override {
        make_facade();
        make_max();
        mediation.calls.clear();
    }
    // The ad the controller asked for goes on screen and closes again; a new one is ready.
    void play(AdFormat format) {
        // The order matters: closing runs the waiting callback and asks for the next ad, and the
        // loaded after it answers that request. Without it the next show would find nothing ready.
        mediation.displayed(format);
        mediation.closed(format);
        mediation.loaded(format);
    }
};

TEST_F(AdWorld, StartsTheNetworkOnceAndAsksForEachFormatWithAUnit) {
    make_facade();
    // Made by hand on the plain AdWorld, because the test needs the moment between "initialize"
    // and the end of the network's start-up.
    max = &world.create("MaxController").add_component<MaxController>();
    EXPECT_EQ(mediation.listener, max);
    EXPECT_THAT(mediation.calls, ElementsAre("initialize"));  // nothing loads before the network is up
    mediation.finish_initializing();
    // The rewarded interstitial has no unit, so it never loads.
    EXPECT_THAT(mediation.calls, ElementsAre("initialize", "create BANNER", "load INTER", "load REWARDED"));

    max->game_object().set_active(false);
    max->game_object().set_active(true);
    EXPECT_EQ(mediation.count("initialize"), 1) << "started on the first enable only";
}

TEST_F(AdWorld, ASecondControllerLeavesTheNetworkToTheFirst) {
    make_facade();
    MaxController& first = make_max();
    MaxController& second = world.create("Copy").add_component<MaxController>();
    EXPECT_EQ(mediation.listener, &first);
    EXPECT_EQ(world.instance<MaxController>(), &first);
    // The copy's removal must not clear the listener or the registered instance, which belong to
    // the first controller. The frame lets the deferred destroy take effect before the checks.
    world.destroy(second.game_object());
    frame();
    EXPECT_EQ(mediation.listener, &first);
    EXPECT_EQ(world.instance<MaxController>(), &first);
}

TEST_F(AdWorld, WithoutAMediationNetworkEveryRequestClosesAtOnceWithoutReward) {
    // Taken away before the controller is made, so it starts with no network at all.
    networks.mediation = nullptr;
    make_facade();
    world.create("MaxController").add_component<MaxController>();
    MaxController& controller = *world.instance<MaxController>();
    EXPECT_FALSE(controller.ShowRewarded(record("rewarded"), record("rewarded closed")));
    EXPECT_FALSE(controller.ShowIntersitial(record("inter closed")));
    EXPECT_FALSE(controller.ShowIntersitialIdle(record("idle closed")));
    EXPECT_FALSE(controller.ShowRewardedInterstitialAd(record("ri rewarded"), record("ri closed")));
    EXPECT_FALSE(controller.ShowBanner());
    controller.HideBanner();
    bridge::show_rewarded(world, record("rewarded"), record("facade closed"));
    // Each refused request still runs its closed callback, in the order asked, so a caller waiting
    // to go on is not left hanging. No "rewarded" appears among them.
    EXPECT_THAT(calls, ElementsAre("rewarded closed", "inter closed", "idle closed", "ri closed", "facade closed"));
    EXPECT_FALSE(controller.IsInterstitialAvailable() || controller.IsRewardVideoAvailable() ||
                 controller.IsBannerAvailable() || controller.IsRewardInterstitialAvailable());
}

TEST_F(Mediation, TheBannerShowsOnceLoadedAndAFailedOneIsNotAskedForAgain) {
    EXPECT_FALSE(max->ShowBanner());
    // The loaded notification brings the banner up by itself, with no second ShowBanner call.
    mediation.loaded(AdFormat::Banner);
    EXPECT_TRUE(max->bannerLoaded);
    EXPECT_THAT(mediation.calls, ElementsAre("show BANNER"));
    facade->HideBannerAD();
    facade->ShowBannerAd();
    EXPECT_THAT(mediation.calls, ElementsAre("show BANNER", "hide BANNER", "show BANNER"));

    mediation.calls.clear();
    mediation.load_fails(AdFormat::Banner);
    EXPECT_FALSE(max->bannerLoaded);
    EXPECT_FALSE(max->ShowBanner());
    // Longer than two of the longest 64 s retry waits, so a retry like the one other formats get
    // would have shown up in the calls.
    run_for(130);
    EXPECT_TRUE(mediation.calls.empty());
}

// Each request shown closes when it ends; each one held back closes at once.
struct PacingCase {
    const char* name;
    int open_ads_on_awake;
    // Scales game time only; the request times below stay in real seconds.
    float time_scale;
    // In rising order and as long as `shown`, since the test uses one index for both.
    std::vector<double> requests;  // real seconds since start-up
    std::vector<bool> shown;
};
// googletest finds this by overload and prints the case's name instead of the bytes of the struct.
void PrintTo(const PacingCase& c, std::ostream* out) { *out << c.name; }

struct Pacing : Mediation, ::testing::WithParamInterface<PacingCase> {};

TEST_P(Pacing, PacedInterstitialsKeepTheirInterval) {
    const PacingCase& c = GetParam();
    store.set_int("OpenAdsOnAwake", c.open_ads_on_awake);
    world.time().set_time_scale(c.time_scale);
    // An ad is ready at every request, so pacing is the only thing that can hold one back.
    mediation.loaded(kInter);
    for (std::size_t i = 0; i < c.requests.size(); ++i) {
        run_until(c.requests[i]);
        calls.clear();
        facade->ShowIntersitialAd(record("closed"));
        const bool was_shown = mediation.count("show INTER") > 0;
        EXPECT_EQ(was_shown, c.shown[i]) << "request at " << c.requests[i] << " s";
        EXPECT_EQ(calls.empty(), c.shown[i]) << "a held-back request closes at once, a shown one when it ends";
        if (was_shown) {
            // Ends the ad before the next request, which would otherwise be refused because an ad
            // is still up.
            play(kInter);
            EXPECT_THAT(calls, ElementsAre("closed"));
        }
        mediation.calls.clear();
    }
}

// The interval is 40 s from the last show, or from start-up when there was none. In the second
// case 71 is only 30 s after the show at 41, while 82 is 41 s after it. In the third the pass lets
// 1 through; 2 and 30 are 1 s and 29 s later and held back, and 42 is 41 s later and shown.
INSTANTIATE_TEST_SUITE_P(
    Interval40, Pacing,
    ::testing::Values(PacingCase{"After30sHeldBackAfter41sShown", 0, 1, {30, 41}, {false, true}},
                      PacingCase{"AfterAShowTheIntervalStartsAgain", 0, 1, {41, 71, 82}, {true, false, true}},
                      PacingCase{"OpenAdsOnAwakeLetsOnlyTheFirstThrough", 1, 1, {1, 2, 30, 42},
                                 {true, false, false, true}},
                      PacingCase{"WithoutOpenAdsOnAwakeStartUpWaits", 0, 1, {1, 39.9}, {false, false}},
                      PacingCase{"PausedGameTimeDoesNotHoldItBack", 0, 0, {41}, {true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mediation, IntervalTestDoesNotConsumeTheStartUpPass) {
    // A first request with nothing loaded leaves the start-up pass for the next one.
    store.set_int("OpenAdsOnAwake", 1);
    EXPECT_FALSE(max->ShowIntersitial(record("closed")));
    EXPECT_FALSE(max->startShow);
    mediation.loaded(kInter);
    // Still at start-up, far inside the interval, so only the unused pass can let this one
    // through.
    EXPECT_TRUE(max->ShowIntersitial(record("closed")));
    EXPECT_TRUE(max->startShow);
    // The one "closed" is from the refused first request; the second ad has not ended yet.
    EXPECT_THAT(calls, ElementsAre("closed"));
}

TEST_F(Mediation, SetAdsDataSavesThePacingAndRestartsTheInterval) {
    mediation.loaded(kInter);
    run_until(20);
    max->SetAdsData(40, 0);
    // The fallback of -1 differs from both values saved, so a key that was never written would
    // fail the check.
    EXPECT_FLOAT_EQ(store.get_float("TimeShowAdDefault", -1), 40);
    EXPECT_EQ(store.get_int("OpenAdsOnAwake", -1), 0);
    EXPECT_NEAR(max->lastTimeShowAds, 20, kFrame);
    run_until(55);  // 55 s after start-up, only 35 s after the configuration
    EXPECT_FALSE(max->ShowIntersitial(nullptr));
    // 61 is 41 s after the configuration at 20, just past the interval.
    run_until(61);
    EXPECT_TRUE(max->ShowIntersitial(nullptr));
}

TEST_F(Mediation, AConfigurationOf60AndFirstTimeShowsAtOnceThen60sApart) {
    mediation.loaded(kInter);
    run_until(5);
    max->SetAdsData(60, 1);
    EXPECT_TRUE(max->ShowIntersitial(nullptr));
    play(kInter);
    run_for(59);
    EXPECT_FALSE(max->ShowIntersitial(nullptr));
    // Now 60.5 s after the show. The request refused 1.5 s earlier did not restart the interval,
    // or this one would be held back too.
    run_for(1.5);
    EXPECT_TRUE(max->ShowIntersitial(nullptr));
}

TEST_F(Mediation, ARewardedRequestWithNothingLoadedOnlyCloses) {
    EXPECT_FALSE(facade->maxAds);
    bridge::show_rewarded(world, record("rewarded"), record("closed"));
    EXPECT_THAT(calls, ElementsAre("closed"));
    EXPECT_FALSE(bridge::rewarded_was_displayed(world)) << "no video to watch";
    mediation.reward(kRewarded);  // a stray notification cannot pay the request that never showed
    EXPECT_THAT(calls, ElementsAre("closed"));
    EXPECT_EQ(mediation.count("show REWARDED"), 0);
}

TEST_F(Mediation, TheRewardComesOnlyWhenEarned) {
    mediation.loaded(kRewarded);
    EXPECT_TRUE(max->ShowRewarded(record("rewarded"), record("closed")));
    EXPECT_EQ(mediation.count("show REWARDED"), 1);
    mediation.displayed(kRewarded);
    EXPECT_TRUE(facade->maxAds);
    // Closed with no reward before it, so only the closed callback may run.
    mediation.closed(kRewarded);  // skipped before the end
    EXPECT_THAT(calls, ElementsAre("closed"));
    EXPECT_TRUE(bridge::rewarded_was_displayed(world)) << "the player closed it: not a missing video";
    EXPECT_EQ(mediation.count("load REWARDED"), 1) << "a closed video asks for the next";

    calls.clear();
    mediation.loaded(kRewarded);
    facade->ShowRewardedAd(record("rewarded"), record("closed"));
    mediation.displayed(kRewarded);
    mediation.reward(kRewarded);
    mediation.closed(kRewarded);
    EXPECT_THAT(calls, ElementsAre("rewarded", "closed"));

    calls.clear();
    mediation.loaded(kRewarded);
    facade->ShowRewardedAd(record("rewarded"), record("closed"));
    // A failed display ends the request as a close does and lets go of its callbacks, so the
    // reward that follows has nothing to pay.
    mediation.display_fails(kRewarded);
    mediation.reward(kRewarded);
    EXPECT_THAT(calls, ElementsAre("closed"));
    EXPECT_FALSE(bridge::rewarded_was_displayed(world)) << "a video that never showed";
    EXPECT_EQ(mediation.count("load REWARDED"), 3) << "a failed display asks for another at once";
}

TEST_F(Mediation, AFailedInterstitialDisplayClosesAndReloads) {
    mediation.loaded(kInter);
    // Past the 40 s interval, so the request is not held back by pacing.
    run_until(41);
    EXPECT_TRUE(max->ShowIntersitial(record("closed")));
    mediation.display_fails(kInter);
    EXPECT_THAT(calls, ElementsAre("closed"));
    EXPECT_FALSE(facade->maxAds);
    // No frame has passed since the failure, so the reload does not go through the back-off that
    // failed loads get.
    EXPECT_EQ(mediation.count("load INTER"), 1);
}

// The full-screen flag after the ad closes: 2 s of grace for an interstitial, none for a video.
struct GraceCase {
    const char* name;
    AdFormat format;
    // Seconds from the close until the flag falls; 0 means it falls within the closed notification
    // itself.
    double grace;
};
void PrintTo(const GraceCase& c, std::ostream* out) { *out << c.name; }

struct Grace : Mediation, ::testing::WithParamInterface<GraceCase> {};

TEST_P(Grace, TheFullScreenFlagFallsAfterItsGrace) {
    const GraceCase& c = GetParam();
    world.time().set_time_scale(0);  // a paused game: the grace runs in real time all the same
    mediation.displayed(c.format);
    EXPECT_TRUE(facade->maxAds);
    mediation.closed(c.format);
    if (c.grace == 0) {
        // Checked with no frame in between, so a release put off to the next frame would fail
        // here.
        EXPECT_FALSE(facade->maxAds);
        return;
    }
    // With a grace of 2 s this looks at 1.9 s, and the next step at 2.1 s.
    run_for(c.grace - 0.1);
    EXPECT_TRUE(facade->maxAds);
    run_for(0.2);
    EXPECT_FALSE(facade->maxAds);
}

INSTANTIATE_TEST_SUITE_P(Formats, Grace,
                         ::testing::Values(GraceCase{"Interstitial", kInter, 2}, GraceCase{"Rewarded", kRewarded, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mediation, AVideoStartedInTheGraceKeepsTheFlagUp) {
    mediation.displayed(kInter);
    mediation.closed(kInter);
    run_for(1);
    mediation.displayed(kRewarded);
    // The interstitial's release was due 2 s after its close, 1 s into the video. Running to 4 s
    // passes that moment with the video still up.
    run_for(3);
    EXPECT_TRUE(facade->maxAds) << "the interstitial's release must not lower the video's flag";
}

TEST(MaxControllerRetry, WaitsTwoToTheFailuresUpTo64Seconds) {
    std::vector<double> delays;
    // The wait is 2 to the power of the failures: 2 s after the first, 64 s after the sixth. The
    // seventh would give 128 and is held at 64.
    for (int failures = 1; failures <= 8; ++failures) delays.push_back(MaxController::retry_delay(failures));
    EXPECT_THAT(delays, ElementsAre(2, 4, 8, 16, 32, 64, 64, 64));
}

struct Retry : Mediation, ::testing::WithParamInterface<AdFormat> {
    // Builds the same text the network records, for example "load INTER", so one test body serves
    // both formats.
    std::string load() const { return "load " + std::string(ad_format_name(GetParam())); }
    // Fails the current request and returns the real seconds until the next one (-1: none
    // within `patience`).
    double fail_and_time_next(double patience = 70) {
        // Counted before the failure is reported, so a request made within the notification itself
        // is noticed too. The default patience of 70 s outlasts the longest wait of 64 s.
        const int before = mediation.count(load());
        mediation.load_fails(GetParam());
        const double failed_at = now();
        while (now() - failed_at < patience) {
            frame();
            if (mediation.count(load()) > before) return now() - failed_at;
        }
        return -1;
    }
};

TEST_P(Retry, FourFailuresMakeTheNextRequestWait16s) {
    std::vector<double> waits;
    // Rounded because a retry goes out on a frame, which may come slightly after the exact second.
    for (int i = 0; i < 4; ++i) waits.push_back(std::round(fail_and_time_next()));
    EXPECT_THAT(waits, ElementsAre(2, 4, 8, 16));
}

TEST_P(Retry, TwentyFailuresStopRetryingUntilALoadSucceeds) {
    for (int i = 1; i <= MaxController::kMostRetries; ++i) ASSERT_GT(fail_and_time_next(), 0) << "failure " << i;
    EXPECT_EQ(fail_and_time_next(200), -1) << "the 21st failure in a row is not retried";

    // Reported with no request out, since retrying has stopped. The notification alone must reset
    // the failure count.
    mediation.loaded(GetParam());  // the network fills after all
    EXPECT_EQ(std::round(fail_and_time_next()), 2) << "a success starts the back-off afresh";
}

INSTANTIATE_TEST_SUITE_P(Formats, Retry, ::testing::Values(kInter, kRewarded),
                         [](const auto& info) { return std::string(ad_format_name(info.param)); });

// Built on AdWorld because the facade needs its own idle time here, 45 s. The input system is
// there so that a test can send touches.
struct Idle : AdWorld {
    engine::UiInput* input = nullptr;
    void SetUp() override {
        input = &world.add_system<engine::UiInput>(world);
        make_facade(45);
        make_max();
        mediation.calls.clear();
    }
    // No test in this group asks for an interstitial itself, so each "show INTER" is an idle one.
    int idle_shows() const { return mediation.count("show INTER"); }
};

TEST_F(Idle, FortyFiveSecondsWithoutATouchShowAnInterstitial) {
    mediation.loaded(kInter);
    world.time().set_time_scale(0);  // the pause panel is up: idle time still counts
    run_until(44.9);
    EXPECT_EQ(idle_shows(), 0);
    run_until(45.1);
    EXPECT_EQ(idle_shows(), 1);
    EXPECT_NEAR(max->lastTimeShowAds, 45, kFrame) << "an idle interstitial restarts the paced interval";
    EXPECT_FALSE(max->startShow) << "it is not the paced one";

    mediation.displayed(kInter);
    run_until(60);
    mediation.closed(kInter);  // the count starts again from the close
    mediation.loaded(kInter);
    // Closed at 60, so the next is due at 60 + 45 = 105 and not at 90, as it would be counting
    // from the show.
    run_until(104.9);
    EXPECT_EQ(idle_shows(), 1);
    run_until(105.1);
    EXPECT_EQ(idle_shows(), 2);
}

TEST_F(Idle, ATouchBeginningOrEndingRestartsTheCount) {
    mediation.loaded(kInter);
    run_until(10);
    input->pointer_down(0, {100, 100});
    run_until(30);
    input->pointer_up(0, {100, 100});  // held for 20 s: the release counts from here
    // Counting from the press at 10 would show an ad at 55; from the release at 30 it is due at
    // 75.
    run_until(74.9);
    EXPECT_EQ(idle_shows(), 0);
    run_until(75.1);
    EXPECT_EQ(idle_shows(), 1);
}

TEST_F(Idle, WithNoneLoadedTheCountStartsAgain) {
    run_until(45.1);
    EXPECT_EQ(idle_shows(), 0);
    // Loaded just after the try at 45 s found nothing. That try restarted the count, so the ad
    // waits until 90 instead of showing at once.
    mediation.loaded(kInter);
    run_until(89.9);
    EXPECT_EQ(idle_shows(), 0);
    run_until(90.1);
    EXPECT_EQ(idle_shows(), 1);
}

TEST_F(Idle, NoIdleInterstitialWhileAVideoPlays) {
    mediation.loaded(kInter);
    mediation.loaded(kRewarded);
    run_until(10);
    facade->ShowRewardedAd(nullptr, nullptr);
    mediation.displayed(kRewarded);
    run_until(70);
    EXPECT_EQ(idle_shows(), 0);
    mediation.closed(kRewarded);  // the count restarted at 45 s, under the video
    run_until(89.9);
    EXPECT_EQ(idle_shows(), 0);
    // Closing the video at 70 does not restart the count, unlike closing an interstitial;
    // otherwise the next would be due at 115.
    run_until(90.1);
    EXPECT_EQ(idle_shows(), 1);
}

TEST_F(Mediation, RevenueGoesStraightToAnalyticsWithItsSixParametersInOrder) {
    ASSERT_FALSE(facade->ischeckFirebase);  // the facade's events are still held back
    mediation.paid(AdRevenue{"HouseAds", "921e185fff11f2e7", kRewarded, 0.0125});
    ASSERT_EQ(analytics.events.size(), 1u);
    const auto& event = analytics.events[0];
    EXPECT_EQ(event.name, "ad_impression");
    std::vector<std::string> names;
    for (const AnalyticsParameter& p : event.parameters) names.push_back(p.name);
    EXPECT_THAT(names, ElementsAre("ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"));
    using Value = decltype(AnalyticsParameter::value);
    // The platform here and the currency at the end are not in the notification: the controller
    // adds them. Comparing as Value also checks the type held, so the revenue must stay a number
    // and not become text.
    EXPECT_EQ(event.parameters[0].value, Value(std::string("AppLovin")));
    EXPECT_EQ(event.parameters[1].value, Value(std::string("HouseAds")));
    EXPECT_EQ(event.parameters[2].value, Value(std::string("921e185fff11f2e7")));
    EXPECT_EQ(event.parameters[3].value, Value(std::string("REWARDED")));
    EXPECT_EQ(event.parameters[4].value, Value(0.0125));
    EXPECT_EQ(event.parameters[5].value, Value(std::string("USD")));
}

TEST_F(Mediation, FacadeRequestsReachTheController) {
    mediation.loaded(kInter);
    mediation.loaded(kRewarded);
    run_until(41);
    bridge::show_interstitial(world, record("inter closed"));
    EXPECT_THAT(mediation.calls, ElementsAre("show INTER"));
    play(kInter);
    bridge::show_rewarded(world, nullptr, record("video closed"));
    // The "load INTER" in the middle comes from play() closing the interstitial. The video is
    // still up at the end, so its closed callback has not run.
    EXPECT_THAT(mediation.calls, ElementsAre("show INTER", "load INTER", "show REWARDED"));
    EXPECT_THAT(calls, ElementsAre("inter closed"));
}

TEST_F(Mediation, ARequestWhileAnAdIsUpClosesAtOnceAndLeavesThatAdsCallbacks) {
    mediation.loaded(kInter);
    mediation.loaded(kRewarded);
    // Accepted but not yet reported as displayed. From here the controller must count an ad as up,
    // or the second tap would replace these callbacks.
    ASSERT_TRUE(max->ShowRewarded(record("rewarded"), record("video closed")));
    // Tapped twice before the video came up, then an interstitial asked for under it.
    EXPECT_FALSE(max->ShowRewarded(record("second rewarded"), record("second closed")));
    // Past the 40 s interval, so the interstitial below is refused because of the video and not by
    // pacing.
    run_until(41);
    EXPECT_FALSE(max->ShowIntersitial(record("inter closed")));
    EXPECT_THAT(calls, ElementsAre("second closed", "inter closed"));
    EXPECT_EQ(mediation.count("show REWARDED"), 1);
    EXPECT_EQ(mediation.count("show INTER"), 0);

    mediation.displayed(kRewarded);
    mediation.reward(kRewarded);
    mediation.closed(kRewarded);
    EXPECT_THAT(calls, ElementsAre("second closed", "inter closed", "rewarded", "video closed"));
    // Still at 41 s: the refused interstitial did not use up the interval, and closing the video
    // frees the way for this one.
    EXPECT_TRUE(max->ShowIntersitial(record("inter closed")));
}

}  // namespace
}  // namespace game
