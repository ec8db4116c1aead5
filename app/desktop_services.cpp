/*
 * Builds the services in the constructor, laying up to three layers of settings over one another
 * before anything that depends on them is created. install() and install_ads() then register the
 * members with the world and add the systems that need it. Where there is no web client, the
 * remote configuration and the analytics get a null pointer instead.
 */
#include "app/desktop_services.hpp"

#include <fstream>
#include <sstream>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "game/services/house_ads/house_ad_network.hpp"
#include "game/services/analytics/json_lines_analytics.hpp"

namespace app {
namespace {

std::optional<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

DesktopServices::DesktopServices(engine::Folders folders_, const std::filesystem::path& assets_root,
                                 const std::optional<std::string>& remote_config, bool use_network)
    : folders(std::move(folders_)) {
    const std::filesystem::path shipped = assets_root / "Data" / "Services.json";
    if (auto text = read_file(shipped))
        settings.apply_json(*text, shipped.string());
    else
        engine::log::warn("services: cannot read ", shipped.string(), "; using the built-in settings");
    const std::filesystem::path local = folders.data / "services.json";
    if (auto text = read_file(local)) {
        engine::log::info("services: settings from ", local.string());
        settings.apply_json(*text, local.string());
    }
    // Applied last, so the command line wins over both files.
    if (remote_config) settings.remote_config = *remote_config;
    // A command-line address brings up the client even without use_network.
    if (use_network || remote_config) web.emplace();
    // Needs the merged settings and the client, so it comes after both.
    configuration.emplace(settings.remote_config, folders.cache, web ? &*web : nullptr);
}

void DesktopServices::install(engine::World& world) {
    world.install_instance(folders);
    world.install_instance(settings);
    if (web) world.install_instance<engine::WebClient>(*web);
    world.install_instance<game::RemoteConfigService>(*configuration);
    auto& analytics = world.add_system<game::JsonLinesAnalytics>(
        game::JsonLinesPlace{folders.data, settings.analytics_file_bytes, settings.analytics_address}, web ? &*web : nullptr);
    world.install_instance<game::AnalyticsService>(analytics);
    // headless is read here, so it must be set between the constructor and install().
    if (!headless) world.install_instance<engine::DesktopShell>(shell);
}

void DesktopServices::install_ads(engine::World& world) {
    auto& house_ads = world.add_system<game::HouseAdNetwork>(world);
    ad_networks = {&house_ads, &house_ads.app_open_role()};
    world.install_instance(ad_networks);
}

}  // namespace app
