#pragma once
// MaxController: the banner, interstitial, rewarded and rewarded-interstitial ads on the world's
// mediation network (AdNetworks::mediation). The facade forwards the game's requests here; the
// network's notifications come back through AdListener.
//
// Every request keeps its promise to the caller: the close callback runs exactly once, when the
// ad closes, fails to show, or at once when none is ready (then a reward never runs). Pacing,
// retries and the grace after a full-screen ad are counted in real seconds (the world's real
// clock), so a paused game (time scale 0) or a freeze-frame does not hold ads back. With no
// mediation network nothing ever loads and every request closes at once.

#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"
#include "game/services/ad_network.hpp"

namespace game {

class MaxController : public engine::Component, public AdListener {
public:
    static inline engine::CurrentInstance<MaxController> instance;

    // Opens the network's debugging view at start-up, where it has one (scene-editor flag).
    bool isTestMediation = false;

    // The callbacks of the ad requested last of each kind; each request replaces them and each
    // runs at most once.
    std::function<void()> onRewardedComplete;
    std::function<void()> onRewardClose;
    std::function<void()> onIntersitialClose;
    std::function<void()> onRewardInterstitialClose;
    std::function<void()> onRewardedInterstitialComplete;

    // Real seconds (world time) when the last interstitial was shown, or the interval restarted.
    double lastTimeShowAds = 0;
    // A paced interstitial has been shown.
    bool startShow = false;
    bool bannerLoaded = false;

    // Load failures in a row of each format; retries stop at kMostRetries.
    int currentRetryBanner = 0;
    int currentRetryInterstitial = 0;
    int currentRetryRewardedVideo = 0;
    int currentRetryRewardInterstitial = 0;

    static constexpr int kMostRetries = 20;
    // Seconds the full-screen flag stays up after an interstitial closes.
    static constexpr double kGraceAfterInterstitial = 2;

    // Shows the banner when it has loaded; true when shown.
    bool ShowBanner();
    void HideBanner();
    // A paced interstitial: at most one per "TimeShowAdDefault" seconds. True when shown.
    bool ShowIntersitial(std::function<void()> onCloseEvent);
    // The idle interstitial: no interval test. True when shown.
    bool ShowIntersitialIdle(std::function<void()> onCloseEvent);
    // True when shown; otherwise only `onCloseEvent` runs, at once.
    bool ShowRewarded(std::function<void()> onCompletedEvent, std::function<void()> onCloseEvent);
    bool ShowRewardedInterstitialAd(std::function<void()> onCompletedEvent, std::function<void()> onCloseEvent);
    // Whether the latest rewarded request's video came on screen, so a close without a reward can
    // be told apart: the player closed it early, or there was no video to watch.
    bool rewarded_was_displayed() const { return rewarded_displayed_; }
    // From the remote configuration: saves the interval and whether the first paced
    // interstitial may skip it (1), and restarts the interval from now.
    void SetAdsData(float _timeIntersitialDefault, int openAdsOnAwake);

    bool IsBannerAvailable() const;
    bool IsInterstitialAvailable() const;
    bool IsRewardVideoAvailable() const;
    bool IsRewardInterstitialAvailable() const;

    // Saved pacing: "TimeShowAdDefault" (40 when never saved) and "OpenAdsOnAwake" (0).
    static float time_show_ad_default();
    static int open_ads_on_awake();
    // Seconds before the next load after `failures` failures in a row: 2, 4, 8, 16, 32, then 64.
    static double retry_delay(int failures);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // --- The mediation network's notifications ---------------------------------------------
    void on_ad_loaded(AdFormat format, const std::string& unit) override;
    void on_ad_load_failed(AdFormat format, const std::string& unit, const AdError& error) override;
    void on_ad_displayed(AdFormat format, const std::string& unit) override;
    void on_ad_clicked(AdFormat format, const std::string& unit) override;
    void on_ad_display_failed(AdFormat format, const std::string& unit, const AdError& error) override;
    void on_ad_closed(AdFormat format, const std::string& unit) override;
    void on_reward_earned(AdFormat format, const std::string& unit) override;
    void on_revenue_paid(const AdRevenue& revenue) override;

private:
    AdNetwork* network() const;
    const std::string& unit_of(AdFormat format) const;
    bool ready(AdFormat format) const;
    double now() const;
    bool isCheckTimeShowInter() const;

    void initialized();
    void request(AdFormat format);
    void retry(AdFormat format);
    int* retry_counter(AdFormat format);
    engine::Sequence request_after(AdFormat format, double seconds);
    // The game may show ads' effects again (maxAds down) after `seconds` of real time; a new
    // full-screen ad cancels a pending release.
    void release_full_screen(double seconds);
    engine::Sequence release_after(double seconds);
    void set_full_screen(bool on);

    // A full-screen ad has been asked to show; it ends with its close or display failure.
    // Requests meanwhile close at once and leave the ad's callbacks alone.
    bool busy(const std::function<void()>& onCloseEvent) const;
    void show(AdFormat format);

    bool duplicate_ = false;  // a second controller in the world: it stays out of the way
    bool started_ = false;
    bool full_screen_asked_ = false;
    bool rewarded_displayed_ = false;
    engine::SequenceHandle release_;
};

}  // namespace game
