// App-open ads: the start-up window and when the loading screen may stop waiting for it, the
// ad's age and the first login, failures to show, and the return from the background.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "game/clock/local_clock.hpp"
#include "game/services/app_open_ad_manager.hpp"
#include "tests/game/services/ad_world.hpp"
#include "tests/support/log_capture.hpp"

namespace game {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using testing::AdWorld;

// Plays app-open ads from the load request to the close or the failure, on a fake network whose
// answers the test gives by hand. Two clocks are at work: the world's real time drives the
// start-up window, the grace after another ad and the back-off, while an ad's age follows the
// local clock set here. Saved settings and the facade's flags are put in place before the Admob
// controller is made, because it asks for its first ad as it is enabled. Results are read as
// counts of the load and show calls the network received.
constexpr AdFormat kAppOpen = AdFormat::AppOpen;

struct AppOpen : AdWorld {
    // Stands still unless a test advances it, so frames alone do not age an ad.
    SetLocalClock clock{make_date_time(2026, 5, 2, 9, 30, 0), minutes{0}};

    AppOpen() {
        world.install_instance<LocalClock>(clock);
        // Both saved gates start open. A test about one of them closes that one and leaves the
        // other alone.
        store.set_int("CanShowAdsAOA", 1);
        store.set_int("firstLogin", 1);
    }
    int shows() const { return app_open.count("show APPOPEN"); }
    int loads() const { return app_open.count("load APPOPEN"); }
    AppOpenAdManager& manager() { return *AppOpenAdManager::Instance(world); }
    void back_from_background() {
        // Pause and resume with no frame between: tests read shows() straight after, so the ad has
        // to be requested during the resume itself.
        world.set_application_paused(true);
        world.set_application_paused(false);
    }
    // A launch past the start-up window: only returns from the background show ads.
    void launch_in_game() {
        // Set before the Admob controller exists, so the start-up window never sees a launch that
        // has not reached the game.
        make_facade().isLoadGameSuccess = true;
        make_admob();
    }
};

// None means no ad is expected to be shown at all; the other two say how a shown ad ends.
enum class Outcome { None, Closes, FailsToShow };

struct WaitCase {
    const char* name;
    bool online;
    bool enabled;
    bool loaded;
    Outcome outcome;
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

struct StartUpWait : AppOpen, ::testing::WithParamInterface<WaitCase> {};

TEST_P(StartUpWait, EndsWhenNoAdCanShowOrTheOneShownHasGone) {
    const WaitCase& c = GetParam();
    app_open.online = c.online;
    // Overwrites the fixture's 1 before the controllers are made, since the switch already decides
    // whether the first load is asked for.
    store.set_int("CanShowAdsAOA", c.enabled ? 1 : 0);
    make_facade();
    make_admob();
    EXPECT_EQ(loads(), c.enabled ? 1 : 0) << "the first enable asks for an ad when app-open ads are on";
    if (c.loaded) app_open.loaded(kAppOpen);
    frame();
    const bool shown = c.outcome != Outcome::None;
    EXPECT_EQ(shows(), shown ? 1 : 0);
    // With no ad to show, one frame is enough to let the loading screen go on; with one requested
    // the flag has to stay false.
    EXPECT_EQ(admob->isWaitTimeSuccess, !shown);
    if (!shown) return;
    frame();  // the network has not answered yet
    EXPECT_FALSE(admob->isWaitTimeSuccess) << "an ad on its way holds the loading screen";
    EXPECT_EQ(shows(), 1) << "and is not asked for twice";

    app_open.displayed(kAppOpen);
    EXPECT_TRUE(facade->maxAds);
    run_for(1);
    EXPECT_FALSE(admob->isWaitTimeSuccess) << "the loading screen waits while the ad is up";
    EXPECT_EQ(shows(), 1);
    if (c.outcome == Outcome::Closes)
        app_open.closed(kAppOpen);
    else
        app_open.display_fails(kAppOpen);
    // Read with no frame in between: closing and failing to display both release the loading
    // screen within the network's callback.
    EXPECT_TRUE(admob->isWaitTimeSuccess);
}

// The first three cases each lack something different: the network, the switch or a loaded ad.
// NoNetwork does have an ad loaded, which shows that being offline is enough to end the wait.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpWait,
    ::testing::Values(WaitCase{"NoNetwork", false, true, true, Outcome::None},
                      WaitCase{"Disabled", true, false, false, Outcome::None},
                      WaitCase{"NoneAvailable", true, true, false, Outcome::None},
                      WaitCase{"ShownAndClosed", true, true, true, Outcome::Closes},
                      WaitCase{"FailedToPresent", true, true, true, Outcome::FailsToShow}),
    [](const auto& info) { return std::string(info.param.name); });

struct WindowCase {
    const char* name;
    double loaded_at;  // real seconds after launch
    bool game_reached;
    bool shown;
};
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

struct StartUpWindow : AppOpen, ::testing::WithParamInterface<WindowCase> {};

TEST_P(StartUpWindow, AnAdShowsOnlyInTheFirstSevenSecondsBeforeTheGame) {
    const WindowCase& c = GetParam();
    make_facade().isLoadGameSuccess = c.game_reached;
    make_admob();
    // The ad arrives at this time after launch and then gets one second in which to show. At 3 s
    // it is inside the seven seconds and shows; at 8 s it is too late. GameAlreadyReached loads at
    // 1 s, inside the window, so the game flag alone holds it back.
    run_until(c.loaded_at);
    app_open.loaded(kAppOpen);
    run_for(1);
    EXPECT_EQ(shows(), c.shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpWindow,
                         ::testing::Values(WindowCase{"LoadedAt3s", 3, false, true},
                                           WindowCase{"LoadedAt8s", 8, false, false},
                                           WindowCase{"GameAlreadyReached", 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AgeCase {
    const char* name;
    std::chrono::seconds age;
    bool shown;
};
void PrintTo(const AgeCase& c, std::ostream* out) { *out << c.name; }

struct AdAge : AppOpen, ::testing::WithParamInterface<AgeCase> {};

TEST_P(AdAge, AnAdLoadedFourHoursAgoIsStale) {
    launch_in_game();
    app_open.loaded(kAppOpen);
    // Moves the local clock without running a frame: the ad grows old while the world's real time
    // stays put.
    clock.advance(GetParam().age);
    back_from_background();
    EXPECT_EQ(shows(), GetParam().shown ? 1 : 0);
}

// The limit itself counts as stale: 3 h 59 min still shows, exactly 4 h does not.
INSTANTIATE_TEST_SUITE_P(Cases, AdAge,
                         ::testing::Values(AgeCase{"JustLoaded", std::chrono::seconds{0}, true},
                                           AgeCase{"ThreeHours59", hours{3} + minutes{59}, true},
                                           AgeCase{"FourHours", hours{4}, false},
                                           AgeCase{"FiveHours", hours{5}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FirstLogin : AppOpen, ::testing::WithParamInterface<std::optional<int>> {};

TEST_P(FirstLogin, OnlyAPlayerPastTheFirstLoginSeesOne) {
    if (GetParam())
        store.set_int("firstLogin", *GetParam());
    else
        store.delete_key("firstLogin");
    launch_in_game();
    app_open.loaded(kAppOpen);
    back_from_background();
    // An empty optional compares unequal to 1, so NeverSaved expects no ad without a branch of its
    // own.
    EXPECT_EQ(shows(), GetParam() == 1 ? 1 : 0);
}

// Test names cannot hold a minus sign, so -1 becomes SavedMinus1.
INSTANTIATE_TEST_SUITE_P(Values, FirstLogin, ::testing::Values(std::nullopt, 0, -1, 2, 1), [](const auto& info) {
    if (!info.param) return std::string("NeverSaved");
    return *info.param < 0 ? "SavedMinus" + std::to_string(-*info.param) : "Saved" + std::to_string(*info.param);
});

TEST_F(AppOpen, BackFromAVideoShowsNoneBackFromTheBackgroundAfterTheGraceShowsOne) {
    make_facade().isLoadGameSuccess = true;
    make_max();
    make_admob();
    app_open.loaded(kAppOpen);
    mediation.loaded(AdFormat::Rewarded);
    mediation.loaded(AdFormat::Interstitial);

    facade->ShowRewardedAd(nullptr, nullptr);
    mediation.displayed(AdFormat::Rewarded);
    // This return comes while the rewarded video is still up, with an app-open ad loaded and
    // ready, so the video is what keeps it from showing.
    back_from_background();  // the video's own screen gave the game back
    mediation.closed(AdFormat::Rewarded);
    EXPECT_EQ(shows(), 0);

    // Counted from launch. The interstitial is shown and closed within this one moment, so the
    // waits below are measured from its close: 1 s, then 1 + 2 = 3 s. The grace ends somewhere
    // between the two.
    run_until(41);
    facade->ShowIntersitialAd(nullptr);
    mediation.displayed(AdFormat::Interstitial);
    mediation.closed(AdFormat::Interstitial);
    run_for(1);
    back_from_background();
    EXPECT_EQ(shows(), 0) << "1 s after an interstitial: still its return";
    run_for(2);
    back_from_background();
    EXPECT_EQ(shows(), 1) << "3 s after it: a return from another app";
}

TEST_F(AppOpen, DisabledAppOpenAdsDoNotShowOnReturn) {
    launch_in_game();
    app_open.loaded(kAppOpen);
    // Switched off after the ad has loaded, so it is the show that is stopped here and not the
    // load.
    facade->set_CanShowAdsAOA(false);
    back_from_background();
    EXPECT_EQ(shows(), 0);
}

TEST_F(AppOpen, AClosedAdIsReplacedAndReleasesTheScreenTwoSecondsLater) {
    launch_in_game();
    app_open.loaded(kAppOpen);
    back_from_background();
    app_open.displayed(kAppOpen);
    EXPECT_TRUE(manager().isShowingAd);
    back_from_background();  // a second return while it shows
    EXPECT_EQ(shows(), 1);
    // Gives the close a known time, which lastTimeShowAds must match to within a frame.
    run_until(10);
    app_open.closed(kAppOpen);
    EXPECT_FALSE(manager().isShowingAd);
    EXPECT_FALSE(manager().ad);
    EXPECT_NEAR(manager().lastTimeShowAds, 10, kFrame);
    EXPECT_EQ(loads(), 2) << "the next ad is asked for at once";
    // The two waits land at 1.9 s and 2.1 s after the close, on either side of the two seconds.
    // The 0.1 s margin is six frames, well above the half frame run_until may be off by.
    run_for(1.9);
    EXPECT_TRUE(facade->maxAds);
    run_for(0.2);
    EXPECT_FALSE(facade->maxAds);
}

TEST_F(AppOpen, AFailureToShowLoadsAgainAtOnceAndAfterABackOff) {
    launch_in_game();
    app_open.loaded(kAppOpen);
    back_from_background();
    app_open.display_fails(kAppOpen);
    EXPECT_EQ(manager().currentRetry, 1);
    // Load requests so far: one at launch and one at the failure. The third belongs to the
    // back-off, so it must be missing at 1.9 s and there at 2.1 s.
    EXPECT_EQ(loads(), 2);
    // failedToLoad is raised by the failure and taken down by the next frame, which starts the
    // back-off.
    frame();
    EXPECT_FALSE(admob->failedToLoad);
    run_for(1.9);
    EXPECT_EQ(loads(), 2);
    run_for(0.2);
    EXPECT_EQ(loads(), 3) << "2^1 s after the first failure";
}

TEST_F(AppOpen, FailuresToShowStopCountingPastTen) {
    launch_in_game();
    // Twelve rounds, two past the limit. Rounds 1 to 10 raise the flag and the count; rounds 11
    // and 12 leave the flag down and currentRetry at 10.
    for (int i = 1; i <= 12; ++i) {
        app_open.loaded(kAppOpen);
        back_from_background();
        app_open.display_fails(kAppOpen);
        EXPECT_EQ(admob->failedToLoad, i <= 10) << "failure " << i;
        // Clears the flag between rounds. Without this frame round 11 would read the value round
        // 10 left behind.
        frame();
    }
    EXPECT_EQ(manager().currentRetry, 10);
}

TEST_F(AppOpen, AFailedLoadIsLoggedWithItsReason) {
    tw_test_support::LogCapture log;
    launch_in_game();
    app_open.load_fails(kAppOpen);
    EXPECT_EQ(log.count("Failed to load the ad. (reason: no ad)"), 1) << log.text();
    EXPECT_FALSE(manager().ad);
}

TEST_F(AppOpen, NoUnitNoLoad) {
    // Has to come before the launch, where the first load would be asked for.
    settings.app_open_unit.clear();
    launch_in_game();
    EXPECT_EQ(loads(), 0);
    back_from_background();
    EXPECT_EQ(shows(), 0);
}

}  // namespace
}  // namespace game
