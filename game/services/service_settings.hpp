#pragma once
// The services' settings: where the remote configuration, the analytics and the store, social
// and developer pages live, the ad unit names, and how the desktop's house-ad network behaves.
// The game ships them in "Data/Services" (assets/Data/Services.json); a maintainer or a tester
// overrides any of them in "services.json" in the data folder, and --remote-config overrides
// the configuration's address. A member of the wrong type is logged by name and keeps its
// default. The app installs one copy in the world; code that finds none uses the defaults.

#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace game {

struct HouseAdSettings {
    // Share of load requests that fill (0..1); the others fail with "NoFill".
    double fill_rate = 1.0;
    // Share of shows that fail to display (0..1), with "DisplayFailed".
    double display_failure_rate = 0.0;
    // Seconds a load takes before its notification, like a network's round trip.
    double load_seconds = 0.5;
    // Countdown before the close button (interstitial, app-open) or the reward (rewarded).
    double interstitial_seconds = 5;
    double rewarded_seconds = 15;
    double app_open_seconds = 3;
    bool banner = true;
};

struct ServiceSettings {
    // http(s) address or file of the remote configuration; empty: none (defaults, cached copy).
    std::string remote_config;
    // http(s) address analytics events are POSTed to; empty: they stay in the local file.
    std::string analytics_address;
    // The local analytics file rotates past this size (one older file is kept).
    long analytics_file_bytes = 1 << 20;

    // Store, developer and social pages (http or https; anything else is refused on use).
    std::string store_page = "https://tumblewreck.example/store";
    std::string developer_page = "https://tumblewreck.example/more-games";
    std::string facebook_page = "https://www.facebook.com/tumblewreck.example";
    std::string instagram_page = "https://www.instagram.com/tumblewreck.example";

    // Mediation key and units, and the app-open unit; the house network names its ads with them.
    std::string sdk_key;
    std::string banner_unit;
    std::string interstitial_unit;
    std::string rewarded_unit;
    std::string rewarded_interstitial_unit;  // empty: that format never loads
    std::string app_open_unit;

    HouseAdSettings house_ads;

    // The defaults above, then each JSON text in turn (members it lacks keep their value);
    // `source` names the text in log lines. A text that does not parse is logged and skipped.
    void apply_json(std::string_view text, std::string_view source);

    // The world's settings, or the defaults when none are installed.
    static const ServiceSettings& of(const engine::World& world);
};

}  // namespace game
