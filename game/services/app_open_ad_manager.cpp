/*
 * Keeps the state of one app-open ad and moves it along as the network reports back. LoadAd
 * requests an ad, on_ad_loaded stamps its age, and ShowAdIfAvailable marks a show as pending until
 * the displayed, closed or failed notification settles it. Closing and failing to show both run
 * the caller's callback and ask for the next ad. The owning controller supplies the network, the
 * clock's world and the timers.
 */
#include "game/services/app_open_ad_manager.hpp"

#include <utility>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/clock/local_clock.hpp"
#include "game/services/admob_controller.hpp"
#include "game/services/service_settings.hpp"

namespace game {
namespace {

// Written by the main menu once the player is past the first login.
constexpr const char* kFirstLogin = "firstLogin";

// The slot is emptied before the call, so a callback that asks for another ad can store a new
// callback there without it being run or wiped by this one.
void run_once(std::function<void()>& callback) {
    if (std::function<void()> call = std::exchange(callback, nullptr)) call();
}

}  // namespace

AppOpenAdManager* AppOpenAdManager::Instance(const engine::World& world) {
    AdmobController* controller = world.instance<AdmobController>();
    return controller ? &controller->app_open_ads() : nullptr;
}

AdNetwork* AppOpenAdManager::network() const { return owner_.network(); }

const std::string& AppOpenAdManager::unit() const { return ServiceSettings::of(owner_.world()).app_open_unit; }

std::chrono::sys_seconds AppOpenAdManager::now_utc() const {
    if (const LocalClock* clock = owner_.world().instance<LocalClock>()) return clock->now_utc();
    return SystemLocalClock::shared().now_utc();
}

bool AppOpenAdManager::IsAdAvailable() const {
    const AdNetwork* app_open = network();
    if (!ad || !app_open || !app_open->is_ready(AdFormat::AppOpen, unit())) return false;
    if (engine::preferences().get_int(kFirstLogin, 0) != 1) return false;
    // Strictly younger than four hours: an ad loaded at 10:00:00 may show at 13:59:59 but not at
    // 14:00:00.
    return now_utc() - loadTime < kMostAdAge;
}

void AppOpenAdManager::LoadAd() {
    AdNetwork* app_open = network();
    // A stale ad counts as unavailable, so calling this again replaces it.
    if (!app_open || unit().empty() || IsAdAvailable()) return;
    app_open->load(AdFormat::AppOpen, unit());
}

void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> onCloseEvent) {
    if (isShowingAd || show_pending_) {
        // The ad on its way or on screen keeps its own callback; this request ends here.
        if (onCloseEvent) onCloseEvent();
        return;
    }
    onAOAClose = std::move(onCloseEvent);
    if (!IsAdAvailable()) {
        run_once(onAOAClose);
        return;
    }
    startShow = true;
    show_pending_ = true;
    // IsAdAvailable() has just checked that the network is there. The pending flag is already up,
    // so further requests end early until the network answers.
    network()->show(AdFormat::AppOpen, unit());
}

void AppOpenAdManager::on_ad_loaded(AdFormat format, const std::string&) {
    if (format != AdFormat::AppOpen) return;
    ad = true;
    loadTime = now_utc();
    owner_.failedToLoad = false;
}

void AppOpenAdManager::on_ad_load_failed(AdFormat format, const std::string&, const AdError& error) {
    if (format != AdFormat::AppOpen) return;
    engine::log::info("Failed to load the ad. (reason: ", error.message.empty() ? error.code_name : error.message, ")");
}

void AppOpenAdManager::on_ad_displayed(AdFormat format, const std::string&) {
    if (format != AdFormat::AppOpen) return;
    show_pending_ = false;
    isShowingAd = true;
    // Raises maxAds, so that a resume caused by the ad itself does not start another one.
    owner_.keep_full_screen();
}

void AppOpenAdManager::on_ad_closed(AdFormat format, const std::string&) {
    if (format != AdFormat::AppOpen) return;
    lastTimeShowAds = owner_.world().time().real_time();
    ad = false;
    show_pending_ = false;
    isShowingAd = false;
    // The flags are down by now, so the callback sees no ad showing or pending. The load comes
    // after ad is cleared, as LoadAd does nothing while an ad is available.
    run_once(onAOAClose);
    LoadAd();
    // maxAds stays up for two more seconds, since the application's resume may arrive after the
    // close.
    owner_.release_full_screen(kGraceAfterClose);
}

void AppOpenAdManager::on_ad_display_failed(AdFormat format, const std::string&, const AdError& error) {
    if (format != AdFormat::AppOpen) return;
    engine::log::info("ads: the app-open ad failed to show (", error.code_name, " ", error.message, ")");
    show_pending_ = false;
    isShowingAd = false;
    if (currentRetry <= kMostRetries) {
        ++currentRetry;
        owner_.failedToLoad = true;  // the controller loads again after a back-off
    }
    run_once(onAOAClose);
    // The failed ad is dropped before the load; left set, it could still count as available and
    // LoadAd would return early.
    ad = false;
    LoadAd();
}

}  // namespace game
