#pragma once
// A headless world for the house-ad network: the game's shipped content (its templates, atlas
// names, content tables and text tables), UI input on a 1280 x 720 screen, service settings the
// test sets, the network, and a listener that writes down every notification as a line
// ("loaded INTER inter-unit"). Frames are 1/60 s of real time, as the headless app plays them.

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/ui_driver.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/i18n/game_language.hpp"
#include "game/services/ad_network.hpp"
#include "game/services/house_ads/house_ad_network.hpp"
#include "game/services/service_settings.hpp"
#include "tests/support/shipped_content_world.hpp"

namespace game::testing {

class RecordingListener : public AdListener {
public:
    std::vector<std::string> events;
    std::vector<AdRevenue> revenue;

    void on_ad_loaded(AdFormat f, const std::string& unit) override { note("loaded", f, unit); }
    void on_ad_load_failed(AdFormat f, const std::string& unit, const AdError& e) override {
        note("load_failed", f, unit, e.code_name);
    }
    void on_ad_displayed(AdFormat f, const std::string& unit) override { note("displayed", f, unit); }
    void on_ad_clicked(AdFormat f, const std::string& unit) override { note("clicked", f, unit); }
    void on_ad_display_failed(AdFormat f, const std::string& unit, const AdError& e) override {
        note("display_failed", f, unit, e.code_name);
    }
    void on_ad_closed(AdFormat f, const std::string& unit) override { note("closed", f, unit); }
    void on_reward_earned(AdFormat f, const std::string& unit) override { note("reward", f, unit); }
    void on_revenue_paid(const AdRevenue& paid) override {
        revenue.push_back(paid);
        note("revenue", paid.format, paid.ad_unit);
    }

    // The events since the last take, and forgets them.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

private:
    void note(const char* what, AdFormat f, const std::string& unit, const std::string& code = {}) {
        std::string line = std::string(what) + " " + std::string(ad_format_name(f)) + " " + unit;
        if (!code.empty()) line += " " + code;
        events.push_back(line);
    }
};

struct HouseAdWorld {
    static constexpr double kFrame = 1.0 / 60.0;

    tw_test_support::ShippedContentWorld content{11};
    engine::World& world = content.world;
    engine::UiInput& input = world.add_system<engine::UiInput>(world);
    engine::UiDriver ui{world, input};
    ServiceSettings settings;
    HouseAdNetwork& network = world.add_system<HouseAdNetwork>(world);
    RecordingListener listener;

    // Quick loads and short countdowns unless a test says otherwise.
    HouseAdWorld() {
        settings.house_ads.load_seconds = 0.5;
        settings.house_ads.interstitial_seconds = 2;
        settings.house_ads.rewarded_seconds = 3;
        settings.house_ads.app_open_seconds = 1;
        world.install_instance(settings);
        input.screen_resized({1280, 720});
        network.set_listener(&listener);
    }
    ~HouseAdWorld() {
        network.set_listener(nullptr);
        world.uninstall_instance(settings);
        GameLanguage::unload();
    }

    void frame() { world.tick(kFrame); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Frames until `seconds` more of real time have passed.
    void run_for(double seconds) {
        const double until = world.time().real_time() + seconds;
        while (world.time().real_time() < until - 1e-9) frame();
    }
    // Loads an ad and waits for its notification.
    void load_ready(AdFormat format, const std::string& unit) {
        network.load(format, unit);
        run_for(settings.house_ads.load_seconds + kFrame);
    }
    // A keyboard action pressed and let go, as the app hands Escape, Enter or Space over.
    bool key(const char* action) {
        const bool down = input.action_down(action);
        input.action_up(action);
        return down;
    }
};

}  // namespace game::testing
