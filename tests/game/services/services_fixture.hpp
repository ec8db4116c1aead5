#pragma once
// One launch of the game's services on a save that outlives it: a world with the facade, the
// start-up controller with the mediation controller under it (no ad network), the desktop
// remote configuration over the real libcurl client, and analytics and cross-promotion
// stand-ins that write down what reaches them.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/curl_web_client.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/services/analytics_service.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/services/cross_promotion_settings.hpp"
#include "game/services/max_controller.hpp"
#include "game/services/remote_config/desktop_remote_config.hpp"
#include "game/services/service_controller.hpp"
#include "game/services/service_settings.hpp"
#include "tests/game/services/fake_ad_network.hpp"

namespace game::testing {

// Every event and user property it is sent.
class AnalyticsLog : public AnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> properties;

    void log_event(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
        events.push_back({std::string(name), parameters});
    }
    void set_user_property(std::string_view name, std::string_view value) override {
        properties.emplace_back(std::string(name), std::string(value));
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const Event& event : events) found.push_back(event.name);
        return found;
    }
};

class RecordingPromotion : public CrossPromotion {
public:
    std::vector<std::string> calls;  // each call's arguments, joined by "|"
    void SetUrl(const std::string& icon, const std::string& banner, const std::string& videoList,
                const std::string& androidList, const std::string& iosList, int startVideo, int endVideo, int menuIcon,
                int endIcon, int settingBanner, int endgameBanner, int enable) override {
        std::string all = icon + "|" + banner + "|" + videoList + "|" + androidList + "|" + iosList;
        for (int flag : {startVideo, endVideo, menuIcon, endIcon, settingBanner, endgameBanner, enable}) {
            all += '|';
            all += std::to_string(flag);
        }
        calls.push_back(all);
    }
};

// What each launch is given.
struct LaunchPlan {
    std::string source;                 // the configuration's address or file
    std::filesystem::path cache;        // the cache folder (kept across launches)
    bool analytics = true;              // an analytics service installed
    bool max = true;                    // a mediation controller under the service object
    std::chrono::milliseconds timeout{2000};
};

struct ServicesLaunch {
    engine::CurlWebClient web;
    DesktopRemoteConfig remote;
    AnalyticsLog analytics;
    RecordingPromotion promotion;
    FakeAdNetwork mediation;  // played by hand; before the world, whose controllers it outlives
    AdNetworks networks{&mediation, nullptr};
    ServiceSettings settings;
    engine::World world;
    BridgeController* facade = nullptr;
    ServiceController* controller = nullptr;
    MaxController* max = nullptr;
    long ticks = 0;

    explicit ServicesLaunch(const LaunchPlan& plan) : remote(plan.source, plan.cache, &web) {
        remote.timeout = plan.timeout;
        world.install_instance<RemoteConfigService>(remote);
        if (plan.analytics) world.install_instance<AnalyticsService>(analytics);
        world.install_instance<CrossPromotion>(promotion);
        world.install_instance(networks);
        settings.interstitial_unit = "acfae28f43fcc082";
        world.install_instance(settings);
        facade = &world.create("BridgeController").add_component<BridgeController>();
        engine::GameObject& services = world.create("ServiceController");
        controller = &services.add_component<ServiceController>();
        if (plan.max) {
            max = &world.create("MaxController", &services).add_component<MaxController>();
            mediation.finish_initializing();
        }
    }

    void tick() {
        world.tick(1.0 / 60);
        ++ticks;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) tick();
    }
    // Frames until the world's real clock (the ads' clock) has gone `seconds` further.
    void run_for(double seconds) {
        const double until = world.time().real_time() + seconds;
        while (world.time().real_time() < until - 1.0 / 120) tick();
    }
    // Frames until `done` holds or three seconds of wall time pass (a broken fetch ends the
    // test rather than hanging it); the frames' own clock stays 1/60 s a frame.
    template <class Done>
    bool frames_until(Done done) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool until_settled() {
        return frames_until([this] { return controller->configuration_settled; });
    }
};

// {"mobile_ads_android": "<inner as text>", "showads_aoa_android": aoa}
inline std::string config_document(const std::string& inner, int aoa = 1) {
    std::string escaped;
    for (char c : inner) {
        if (c == '\n') {
            escaped += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return "{\"mobile_ads_android\": \"" + escaped + "\", \"showads_aoa_android\": " + std::to_string(aoa) + "}";
}

}  // namespace game::testing
