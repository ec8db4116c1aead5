#pragma once
// A world with the ad layer as the loading scene has it: the facade, and MaxController and
// AdmobController under the service object, on two fake networks the test plays by hand. Time
// goes by in headless frames of 1/60 s; the ads count real seconds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/services/admob_controller.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/services/max_controller.hpp"
#include "game/services/service_settings.hpp"
#include "tests/game/services/fake_ad_network.hpp"

namespace game::testing {

struct AdWorld : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60;

    engine::MemoryPreferenceStore store;
    ServiceSettings settings;
    FakeAdNetwork mediation;
    FakeAdNetwork app_open;
    AdNetworks networks{&mediation, &app_open};
    RecordingAnalytics analytics;
    std::vector<std::string> calls;
    // Last, so it goes first: its controllers let go of the networks above as they are destroyed.
    engine::World world;

    BridgeController* facade = nullptr;
    MaxController* max = nullptr;
    AdmobController* admob = nullptr;

    AdWorld() {
        engine::install_preferences(&store);
        settings.banner_unit = "33c12e9c75b27995";
        settings.interstitial_unit = "acfae28f43fcc082";
        settings.rewarded_unit = "921e185fff11f2e7";
        settings.app_open_unit = "ca-app-pub-7801324571790763/7843345211";
        world.install_instance(settings);
        world.install_instance(networks);
        world.install_instance<AnalyticsService>(analytics);
    }
    ~AdWorld() override { engine::install_preferences(nullptr); }

    // The facade, with its idle interstitial out of the way unless a test wants it.
    BridgeController& make_facade(float idle_seconds = 1e9f) {
        facade = &world.create("BridgeController").add_component<BridgeController>();
        facade->cacheTimeIntersitialIdle = idle_seconds;
        return *facade;
    }
    engine::GameObject& service_object() {
        if (engine::GameObject* found = world.find("ServiceController")) return *found;
        return world.create("ServiceController");
    }
    // MaxController with its network started and its first ads asked for.
    MaxController& make_max() {
        max = &world.create("MaxController", &service_object()).add_component<MaxController>();
        mediation.finish_initializing();
        return *max;
    }
    AdmobController& make_admob() {
        admob = &world.create("AdmobController", &service_object()).add_component<AdmobController>();
        app_open.finish_initializing();
        return *admob;
    }

    std::function<void()> record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    double now() { return world.time().real_time(); }
    void frame() { world.tick(kFrame); }
    // Headless frames until the real clock reads `seconds` (to within half a frame).
    void run_until(double seconds) {
        while (now() < seconds - kFrame / 2) frame();
    }
    void run_for(double seconds) { run_until(now() + seconds); }
};

}  // namespace game::testing
