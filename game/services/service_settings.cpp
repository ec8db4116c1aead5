/*
 * Overlays JSON text on the services' settings and finds the settings a world should use. Each
 * reader changes its target only when the member is present and acceptable, which lets several
 * texts be applied in turn, later ones winning. The house-ad members sit in a nested object that
 * is read last. Lookup falls back to one shared set of defaults.
 */
#include "game/services/service_settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"

namespace game {
namespace {

using Json = nlohmann::json;

// An empty string counts as a text and replaces the current value, so a later file can clear an
// address.
void read_text(const Json& object, const char* name, std::string& out, std::string_view source) {
    const auto found = object.find(name);
    if (found == object.end()) return;
    if (found->is_string())
        out = found->get<std::string>();
    else
        engine::log::warn("services: ", source, ": '", name, "' is not a text; keeping '", out, "'");
}

// Both bounds are included, and integers are accepted as well as fractions. A fillRate of 1.5 is
// refused and the current rate stays.
void read_number(const Json& object, const char* name, double& out, double low, double high, std::string_view source) {
    const auto found = object.find(name);
    if (found == object.end()) return;
    if (found->is_number() && found->get<double>() >= low && found->get<double>() <= high)
        out = found->get<double>();
    else
        engine::log::warn("services: ", source, ": '", name, "' is not a number from ", low, " to ", high, "; keeping ", out);
}

// Takes JSON booleans only; 0 and 1 are refused.
void read_flag(const Json& object, const char* name, bool& out, std::string_view source) {
    const auto found = object.find(name);
    if (found == object.end()) return;
    if (found->is_boolean())
        out = found->get<bool>();
    else
        engine::log::warn("services: ", source, ": '", name, "' is not true or false; keeping ", out);
}

}  // namespace

void ServiceSettings::apply_json(std::string_view text, std::string_view source) {
    // The last argument lets the parser skip comments in the text; the one before it turns
    // exceptions off, so bad syntax gives a discarded value.
    const Json root = Json::parse(text, nullptr, false, true);
    if (root.is_discarded() || !root.is_object()) {
        engine::log::warn("services: ", source, " is not a JSON object; its settings are skipped");
        return;
    }
    read_text(root, "remoteConfig", remote_config, source);
    read_text(root, "analyticsAddress", analytics_address, source);
    // Passes through a double because read_number works on doubles. Sizes up to 1 << 30 are exact
    // there, and a fraction is cut: 5000.7 becomes 5000.
    double file_bytes = static_cast<double>(analytics_file_bytes);
    read_number(root, "analyticsFileBytes", file_bytes, 4096, 1 << 30, source);
    analytics_file_bytes = static_cast<long>(file_bytes);
    read_text(root, "storePage", store_page, source);
    read_text(root, "developerPage", developer_page, source);
    read_text(root, "facebookPage", facebook_page, source);
    read_text(root, "instagramPage", instagram_page, source);
    read_text(root, "sdkKey", sdk_key, source);
    read_text(root, "bannerUnit", banner_unit, source);
    read_text(root, "interstitialUnit", interstitial_unit, source);
    read_text(root, "rewardedUnit", rewarded_unit, source);
    read_text(root, "rewardedInterstitialUnit", rewarded_interstitial_unit, source);
    read_text(root, "appOpenUnit", app_open_unit, source);
    const auto house = root.find("houseAds");
    // Returns from the whole function, so a top-level member read below this point would be
    // skipped whenever houseAds is absent.
    if (house == root.end()) return;
    if (!house->is_object()) {
        engine::log::warn("services: ", source, ": 'houseAds' is not an object; skipped");
        return;
    }
    read_number(*house, "fillRate", house_ads.fill_rate, 0, 1, source);
    read_number(*house, "displayFailureRate", house_ads.display_failure_rate, 0, 1, source);
    read_number(*house, "loadSeconds", house_ads.load_seconds, 0, 60, source);
    read_number(*house, "interstitialSeconds", house_ads.interstitial_seconds, 0, 60, source);
    read_number(*house, "rewardedSeconds", house_ads.rewarded_seconds, 0, 120, source);
    read_number(*house, "appOpenSeconds", house_ads.app_open_seconds, 0, 60, source);
    read_flag(*house, "banner", house_ads.banner, source);
}

const ServiceSettings& ServiceSettings::of(const engine::World& world) {
    // Built once and kept until the program ends, so the returned reference does not dangle when
    // nothing is installed.
    static const ServiceSettings defaults;
    const ServiceSettings* installed = world.instance<ServiceSettings>();
    return installed ? *installed : defaults;
}

}  // namespace game
