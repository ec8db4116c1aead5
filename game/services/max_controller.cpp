/*
 * Turns ad requests into calls on the mediation network, and the network's notifications into
 * callbacks, analytics events and the next load. OnEnable registers the listener and initializes
 * the network; its answer reaches initialized(), which creates the banner and starts the first
 * loads. A full-screen request passes busy(), stores its callbacks, tests that an ad is ready and
 * only then calls show(). full_screen_asked_ stays up from there until the close or display
 * failure, which also loads the next ad. The facade's maxAds is a separate flag, raised when an ad
 * is displayed and lowered on its own schedule.
 */
#include "game/services/max_controller.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/services/analytics_service.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/services/service_settings.hpp"

namespace game {
namespace {

constexpr const char* kTimeShowAdDefault = "TimeShowAdDefault";
constexpr const char* kOpenAdsOnAwake = "OpenAdsOnAwake";
constexpr float kDefaultTimeShowAd = 40;

// Runs a stored callback once: it is taken out first, so it may make a new request that stores
// the next one.
void run_once(std::function<void()>& callback) {
    // An empty slot is skipped, because calling an empty std::function throws
    // std::bad_function_call.
    if (std::function<void()> call = std::exchange(callback, nullptr)) call();
}

// RewardedInterstitial is left out, so displaying one neither raises maxAds nor sends a show
// event, and on_ad_closed has no flag to release for it.
bool is_interstitial_or_rewarded(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded;
}

}  // namespace

// Read from the preferences on every call, so an interval saved by SetAdsData counts from the very
// next pacing test.
float MaxController::time_show_ad_default() {
    return engine::preferences().get_float(kTimeShowAdDefault, kDefaultTimeShowAd);
}

int MaxController::open_ads_on_awake() { return engine::preferences().get_int(kOpenAdsOnAwake, 0); }

// The clamp bounds the shift: 3 failures give 8 s, and 7 or 20 both give 64 s. Zero would give 1
// s, but retry() counts the failure first, so its shortest wait is 2 s.
double MaxController::retry_delay(int failures) { return double(1 << std::clamp(failures, 0, 6)); }

void MaxController::Awake() {
    MaxController* first = world().instance<MaxController>();
    if (first && first != this) {
        // The loading scene came again with its service objects; the first controller serves.
        duplicate_ = true;
        return;
    }
    world().install_instance(*this);
}

void MaxController::OnEnable() {
    // started_ keeps a later enable from initializing the network twice. It is set before the
    // network is looked up, so a world that had none at the first enable is not tried again.
    if (duplicate_ || started_) return;
    started_ = true;
    AdNetwork* mediation = network();
    if (!mediation) {
        engine::log::info("ads: no mediation network; no banner, interstitial or rewarded ad will load");
        return;
    }
    mediation->set_listener(this);
    engine::log::info("ads: starting ", mediation->name());
    // The lambda holds a Ref instead of a bare this, since the network may answer after the
    // controller is gone; the test then drops the answer.
    mediation->initialize([self = engine::Ref<MaxController>(this)] {
        if (self) self->initialized();
    });
}

void MaxController::OnDestroy() {
    // A duplicate must stop here, or its end would take the listener off the network that the
    // first controller still uses.
    if (duplicate_) return;
    if (AdNetwork* mediation = network(); mediation && started_) mediation->set_listener(nullptr);
    world().uninstall_instance(*this);
}

void MaxController::initialized() {
    AdNetwork* mediation = network();
    if (!mediation) return;
    engine::log::info("ads: ", mediation->name(), " ready");
    const std::string& banner = unit_of(AdFormat::Banner);
    // create_banner does not pass through request(), so the test for an empty unit has to be made
    // here.
    if (!banner.empty()) mediation->create_banner(banner);
    request(AdFormat::Interstitial);
    request(AdFormat::Rewarded);
    request(AdFormat::RewardedInterstitial);
    if (isTestMediation)
        engine::log::info("ads: the mediation debugger is asked for; ", mediation->name(), " has none");
}

AdNetwork* MaxController::network() const {
    const AdNetworks* networks = world().instance<AdNetworks>();
    return networks ? networks->mediation : nullptr;
}

const std::string& MaxController::unit_of(AdFormat format) const {
    const ServiceSettings& settings = ServiceSettings::of(world());
    switch (format) {
        case AdFormat::Banner: return settings.banner_unit;
        case AdFormat::Interstitial: return settings.interstitial_unit;
        case AdFormat::Rewarded: return settings.rewarded_unit;
        case AdFormat::RewardedInterstitial: return settings.rewarded_interstitial_unit;
        case AdFormat::AppOpen: break;
    }
    return settings.app_open_unit;  // not a mediation format; never asked for here
}

// False alike for no network, no unit and an ad not loaded yet; callers treat the three the same
// way.
bool MaxController::ready(AdFormat format) const {
    const AdNetwork* mediation = network();
    const std::string& unit = unit_of(format);
    return mediation && !unit.empty() && mediation->is_ready(format, unit);
}

double MaxController::now() const { return world().time().real_time(); }

// --- Requests --------------------------------------------------------------------------------

bool MaxController::ShowBanner() {
    AdNetwork* mediation = network();
    if (!mediation || !bannerLoaded) return false;
    mediation->show_banner(unit_of(AdFormat::Banner));
    return true;
}

void MaxController::HideBanner() {
    if (AdNetwork* mediation = network(); mediation && started_) mediation->hide_banner(unit_of(AdFormat::Banner));
}

// With a 40 s interval and the last ad at 100 s, a request at 139 s is held back and one at 140 s
// passes. The exception below lets a paced interstitial through early while startShow is still
// false and the saved flag is 1.
bool MaxController::isCheckTimeShowInter() const {
    if (now() - lastTimeShowAds >= time_show_ad_default()) return true;
    return !startShow && open_ads_on_awake() == 1;
}

// Runs the refused request's own close callback, not the stored one, which belongs to the ad still
// on screen.
bool MaxController::busy(const std::function<void()>& onCloseEvent) const {
    if (!full_screen_asked_) return false;
    engine::log::debug("ads: another ad is on screen");
    if (onCloseEvent) onCloseEvent();
    return true;
}

void MaxController::show(AdFormat format) {
    // Raised before the network is called: if the network reported a close or failure from inside
    // show(), raising it afterwards would leave it up and refuse later requests.
    full_screen_asked_ = true;
    // The pointer is not tested here, so show() may only follow a successful readiness test, which
    // includes the network.
    network()->show(format, unit_of(format));
}

bool MaxController::ShowIntersitial(std::function<void()> onCloseEvent) {
    // Must come before the callback is stored, otherwise a refused request would overwrite the
    // callback of the ad on screen.
    if (busy(onCloseEvent)) return false;
    onIntersitialClose = std::move(onCloseEvent);
    if (!isCheckTimeShowInter()) {
        engine::log::debug("ads: interstitial held back, ", now() - lastTimeShowAds, " s since the last");
        run_once(onIntersitialClose);
        return false;
    }
    if (!IsInterstitialAvailable()) {
        engine::log::debug("ads: no interstitial ready");
        run_once(onIntersitialClose);
        return false;
    }
    // Both marks are set before show(), so a request made from a callback during that call already
    // meets the new interval. They also stand if the ad then fails to display.
    startShow = true;
    lastTimeShowAds = now();
    show(AdFormat::Interstitial);
    return true;
}

bool MaxController::ShowIntersitialIdle(std::function<void()> onCloseEvent) {
    if (busy(onCloseEvent)) return false;
    onIntersitialClose = std::move(onCloseEvent);
    if (!IsInterstitialAvailable()) {
        run_once(onIntersitialClose);
        return false;
    }
    // An idle interstitial restarts the paced interval too: shown at 100 s, it holds a paced one
    // back until 140 s at the default. It leaves startShow alone, so it does not use up the first
    // paced ad's exception.
    lastTimeShowAds = now();
    bridge::track(world(), "inter_idle_count");
    show(AdFormat::Interstitial);
    return true;
}

bool MaxController::ShowRewarded(std::function<void()> onCompletedEvent, std::function<void()> onCloseEvent) {
    if (busy(onCloseEvent)) return false;
    // Cleared after busy(), so a refused request does not disturb the running video's answer, and
    // before the readiness test, so a close callback run below finds it false.
    rewarded_displayed_ = false;
    onRewardedComplete = std::move(onCompletedEvent);
    onRewardClose = std::move(onCloseEvent);
    if (!IsRewardVideoAvailable()) {
        engine::log::info("ads: no rewarded video ready");
        onRewardedComplete = nullptr;  // nothing was watched
        run_once(onRewardClose);
        return false;
    }
    show(AdFormat::Rewarded);
    return true;
}

bool MaxController::ShowRewardedInterstitialAd(std::function<void()> onCompletedEvent,
                                               std::function<void()> onCloseEvent) {
    if (busy(onCloseEvent)) return false;
    onRewardedInterstitialComplete = std::move(onCompletedEvent);
    onRewardInterstitialClose = std::move(onCloseEvent);
    if (!IsRewardInterstitialAvailable()) {
        // Dropped before the close callback runs, because that callback may make a new request
        // whose completion callback would otherwise be wiped.
        onRewardedInterstitialComplete = nullptr;
        run_once(onRewardInterstitialClose);
        return false;
    }
    show(AdFormat::RewardedInterstitial);
    return true;
}

void MaxController::SetAdsData(float _timeIntersitialDefault, int openAdsOnAwake) {
    engine::preferences().set_float(kTimeShowAdDefault, _timeIntersitialDefault);
    engine::preferences().set_int(kOpenAdsOnAwake, openAdsOnAwake);
    // A configuration arriving at 30 s with an interval of 40 holds paced interstitials until 70
    // s, unless openAdsOnAwake is 1 and none has been shown yet.
    lastTimeShowAds = now();
}

bool MaxController::IsBannerAvailable() const { return bannerLoaded && network(); }
bool MaxController::IsInterstitialAvailable() const { return ready(AdFormat::Interstitial); }
bool MaxController::IsRewardVideoAvailable() const { return ready(AdFormat::Rewarded); }
bool MaxController::IsRewardInterstitialAvailable() const { return ready(AdFormat::RewardedInterstitial); }

// --- Loading and retries -----------------------------------------------------------------------

void MaxController::request(AdFormat format) {
    AdNetwork* mediation = network();
    const std::string& unit = unit_of(format);
    if (!mediation || unit.empty()) return;  // a format without a unit never loads
    // Counted after the tests above, so the event stands for a load really asked for, first tries
    // and retries alike.
    if (format == AdFormat::Interstitial) bridge::track(world(), "ad_inter_load");
    mediation->load(format, unit);
}

// Hands out the field itself, so retry() can raise and on_ad_loaded can clear the same counter.
// Null means the format keeps no count.
int* MaxController::retry_counter(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return &currentRetryInterstitial;
        case AdFormat::Rewarded: return &currentRetryRewardedVideo;
        case AdFormat::RewardedInterstitial: return &currentRetryRewardInterstitial;
        case AdFormat::Banner: return &currentRetryBanner;
        case AdFormat::AppOpen: break;
    }
    return nullptr;
}

void MaxController::retry(AdFormat format) {
    int* counter = retry_counter(format);
    if (!counter || *counter >= kMostRetries) {
        engine::log::info("ads: ", ad_format_name(format), " failed ", kMostRetries,
                          " times in a row; no more retries");
        return;
    }
    // Counted before the delay is worked out: the first failure waits 2 s, the second 4 s. The
    // twentieth still schedules a load and the next one gives up, after waits of 62 + 15 * 64 =
    // 1022 s in all, unless a successful load resets the count in between.
    ++*counter;
    start_sequence(request_after(format, retry_delay(*counter)));
}

engine::Sequence MaxController::request_after(AdFormat format, double seconds) {
    co_await engine::wait_real(seconds);
    request(format);
}

// --- Full-screen flag ----------------------------------------------------------------------------

void MaxController::set_full_screen(bool on) {
    if (BridgeController* facade = world().instance<BridgeController>()) facade->maxAds = on;
}

void MaxController::release_full_screen(double seconds) {
    // An earlier wait is stopped first, or it would lower the flag before the new delay is over.
    release_.stop();
    if (seconds <= 0)
        set_full_screen(false);
    else
        release_ = start_sequence(release_after(seconds));
}

engine::Sequence MaxController::release_after(double seconds) {
    co_await engine::wait_real(seconds);
    set_full_screen(false);
}

// --- Notifications -------------------------------------------------------------------------------

void MaxController::on_ad_loaded(AdFormat format, const std::string&) {
    if (int* counter = retry_counter(format)) *counter = 0;
    if (format != AdFormat::Banner) return;
    bannerLoaded = true;
    // The banner shows as soon as it is there.
    if (BridgeController* facade = world().instance<BridgeController>())
        facade->ShowBannerAd();
    else
        ShowBanner();
}

void MaxController::on_ad_load_failed(AdFormat format, const std::string&, const AdError& error) {
    engine::log::info("ads: ", ad_format_name(format), " failed to load (", error.code_name, " ", error.message, ")");
    switch (format) {
        case AdFormat::Banner: bannerLoaded = false; return;  // the banner is not asked for again
        case AdFormat::Interstitial:
            retry(format);
            bridge::track(world(), "ad_inter_fail", {Parameter("inter", error.code_name)});
            return;
        case AdFormat::Rewarded:
            retry(format);
            bridge::track(world(), "ad_reward_fail", {Parameter("reward", error.code_name)});
            return;
        case AdFormat::RewardedInterstitial: retry(format); return;
        case AdFormat::AppOpen: return;
    }
}

void MaxController::on_ad_displayed(AdFormat format, const std::string&) {
    if (!is_interstitial_or_rewarded(format)) return;
    // If an interstitial closes at 10 s, its release is due at 12 s; a video displayed at 11 s
    // would lose the flag while playing if that wait were left running.
    release_.stop();
    set_full_screen(true);
    if (format == AdFormat::Rewarded) rewarded_displayed_ = true;
    bridge::track(world(), format == AdFormat::Interstitial ? "ad_inter_show" : "ad_reward_show");
}

void MaxController::on_ad_clicked(AdFormat format, const std::string&) {
    if (format == AdFormat::Interstitial) bridge::track(world(), "ad_inter_click");
    if (format == AdFormat::Rewarded) bridge::track(world(), "ad_reward_click");
}

void MaxController::on_ad_display_failed(AdFormat format, const std::string&, const AdError& error) {
    engine::log::info("ads: ", ad_format_name(format), " failed to show (", error.code_name, " ", error.message, ")");
    // Lowered before the callbacks, so one of them can ask for another ad without being refused by
    // busy(). Banner and app-open notices must not touch the flag, as it may belong to a
    // full-screen ad still showing.
    if (format != AdFormat::Banner && format != AdFormat::AppOpen) full_screen_asked_ = false;
    switch (format) {
        case AdFormat::Interstitial: run_once(onIntersitialClose); break;
        case AdFormat::Rewarded:
            // Without a display there is no reward; it goes first, so that a request made by the
            // close callback keeps its own.
            onRewardedComplete = nullptr;
            run_once(onRewardClose);
            break;
        case AdFormat::RewardedInterstitial:
            onRewardedInterstitialComplete = nullptr;
            run_once(onRewardInterstitialClose);
            break;
        case AdFormat::Banner:
        case AdFormat::AppOpen: return;
    }
    // Loads a replacement at once, without the waits of retry(), which are for failed loads.
    request(format);
}

void MaxController::on_ad_closed(AdFormat format, const std::string&) {
    if (format != AdFormat::Banner && format != AdFormat::AppOpen) full_screen_asked_ = false;
    switch (format) {
        case AdFormat::Interstitial:
            run_once(onIntersitialClose);
            release_full_screen(kGraceAfterInterstitial);
            break;
        case AdFormat::Rewarded:
            // The completion callback stays stored, so a reward reported after the close still
            // runs it; the next accepted rewarded request replaces it.
            run_once(onRewardClose);
            release_full_screen(0);
            break;
        case AdFormat::RewardedInterstitial: run_once(onRewardInterstitialClose); break;
        case AdFormat::Banner:
        case AdFormat::AppOpen: return;
    }
    request(format);
}

void MaxController::on_reward_earned(AdFormat format, const std::string&) {
    if (format == AdFormat::Rewarded) {
        // A second reward notice for the same ad finds the slot empty and pays nothing, though the
        // event below is sent again.
        run_once(onRewardedComplete);
        bridge::track(world(), "ad_reward_complete");
    } else if (format == AdFormat::RewardedInterstitial) {
        run_once(onRewardedInterstitialComplete);
    }
}

void MaxController::on_revenue_paid(const AdRevenue& revenue) {
    AnalyticsService* analytics = world().instance<AnalyticsService>();
    // Without the service the amount is only logged; it is not kept for sending later.
    if (!analytics) {
        engine::log::debug("ads: revenue of ", revenue.value, " USD not reported (no analytics service)");
        return;
    }
    // The impression goes straight to the service, whether or not the facade sends events yet.
    analytics->log_event("ad_impression", {
                                              {"ad_platform", std::string("AppLovin")},
                                              {"ad_source", revenue.network_name},
                                              {"ad_unit_name", revenue.ad_unit},
                                              {"ad_format", std::string(ad_format_name(revenue.format))},
                                              {"value", revenue.value},
                                              {"currency", std::string("USD")},
                                          });
}

}  // namespace game
