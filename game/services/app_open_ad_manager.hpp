#pragma once
// AppOpenAdManager: the app-open ad itself, on the world's app-open network
// (AdNetworks::app_open): loading it, whether it may show, showing it and hearing how it went.
// Its AdmobController owns it (created on first use) and lends it the timers it needs; the
// controller decides when an ad is tried (the start-up window, the return from the background).

#include <chrono>
#include <functional>

#include "game/services/ad_network.hpp"

namespace engine {
class World;
}

namespace game {

class AdmobController;

class AppOpenAdManager : public AdListener {
public:
    explicit AppOpenAdManager(AdmobController& owner) : owner_(owner) {}

    // The world's manager (its AdmobController's, made on first use); none without a controller.
    static AppOpenAdManager* Instance(const engine::World& world);

    // An app-open ad has loaded and is neither shown nor dropped yet.
    bool ad = false;
    // Runs once when the ad asked for closes, fails to show, or at once when none can show.
    std::function<void()> onAOAClose;
    bool isShowingAd = false;
    // Failures to show in a row; each one up to kMostRetries sets off a delayed load.
    int currentRetry = 0;
    // When the ad loaded, by the device's clock (the world's LocalClock when tests set one).
    std::chrono::sys_seconds loadTime{};
    float TimeShowAd = 5;
    // Real seconds (world time) when the last app-open ad closed.
    double lastTimeShowAds = 0;
    bool startShow = false;

    // An ad older than this is stale and never shown.
    static constexpr std::chrono::hours kMostAdAge{4};
    static constexpr int kMostRetries = 9;
    // Seconds the full-screen flag stays up after the ad closes.
    static constexpr double kGraceAfterClose = 2;

    // Loaded, not stale, and the player has been through the first login ("firstLogin" is 1).
    bool IsAdAvailable() const;
    // Asks for an ad unless one is available or no unit is set.
    void LoadAd();
    void ShowAdIfAvailable(std::function<void()> onCloseEvent);
    // An ad has been asked to show and the network has not yet said how it went.
    bool show_pending() const { return show_pending_; }

    // --- The app-open network's notifications -------------------------------------------------
    void on_ad_loaded(AdFormat format, const std::string& unit) override;
    void on_ad_load_failed(AdFormat format, const std::string& unit, const AdError& error) override;
    void on_ad_displayed(AdFormat format, const std::string& unit) override;
    void on_ad_display_failed(AdFormat format, const std::string& unit, const AdError& error) override;
    void on_ad_closed(AdFormat format, const std::string& unit) override;

private:
    AdNetwork* network() const;
    const std::string& unit() const;
    std::chrono::sys_seconds now_utc() const;

    AdmobController& owner_;
    bool show_pending_ = false;
};

}  // namespace game
