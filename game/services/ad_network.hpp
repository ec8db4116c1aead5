#pragma once
// An ad network as the ad controllers see it: load an ad of a format for an ad unit, ask whether
// one is ready, show it, and hear back through a listener. A phone port puts a vendor's
// mediation and app-open services behind this; the desktop has the house-ad network
// (game/services/house_ads/), which promotes this game's own maps, stickmen and vehicles.
//
// Notifications arrive on the main loop and never inside the call that caused them (at the
// earliest during the network's next frame), so a listener may call back into the network.

#include <functional>
#include <string>
#include <string_view>

namespace game {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// The format's name as the network reports it in revenue events: "BANNER", "INTER", "REWARDED",
// "REWARDED_INTER", "APPOPEN".
std::string_view ad_format_name(AdFormat format);

struct AdError {
    std::string code_name;  // "NoFill", "NetworkError", "DisplayFailed", ...
    std::string message;
};

struct AdRevenue {
    std::string network_name;  // the network that served the ad
    std::string ad_unit;
    AdFormat format = AdFormat::Interstitial;
    double value = 0;  // in USD
};

class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void on_ad_loaded(AdFormat, const std::string& /*unit*/) {}
    virtual void on_ad_load_failed(AdFormat, const std::string& /*unit*/, const AdError&) {}
    virtual void on_ad_displayed(AdFormat, const std::string& /*unit*/) {}
    virtual void on_ad_clicked(AdFormat, const std::string& /*unit*/) {}
    virtual void on_ad_display_failed(AdFormat, const std::string& /*unit*/, const AdError&) {}
    virtual void on_ad_closed(AdFormat, const std::string& /*unit*/) {}
    virtual void on_reward_earned(AdFormat, const std::string& /*unit*/) {}
    virtual void on_revenue_paid(const AdRevenue&) {}
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual std::string name() const = 0;
    // Whether the device can reach the network now.
    virtual bool reachable() const = 0;
    // Starts the network; `initialized` runs on the main loop once it is ready.
    virtual void initialize(std::function<void()> initialized) = 0;
    // Who hears this network's notifications; none: they are dropped.
    virtual void set_listener(AdListener* listener) = 0;

    virtual void load(AdFormat format, const std::string& unit) = 0;
    virtual bool is_ready(AdFormat format, const std::string& unit) const = 0;
    // Shows a loaded full-screen ad; without one, a display failure follows.
    virtual void show(AdFormat format, const std::string& unit) = 0;

    // The banner strip at the top centre: created once, then shown and hidden at will.
    virtual void create_banner(const std::string& unit) = 0;
    virtual void show_banner(const std::string& unit) = 0;
    virtual void hide_banner(const std::string& unit) = 0;
};

// The two networks the controllers use, as the app installs them in the world
// (world.install_instance<AdNetworks>): mediation for banner, interstitial and rewarded
// formats, and the app-open service. Either may be missing: then nothing of it ever loads.
struct AdNetworks {
    AdNetwork* mediation = nullptr;
    AdNetwork* app_open = nullptr;
};

}  // namespace game
