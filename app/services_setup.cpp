/*
 * Builds the services in the order they depend on each other: the settings first, then the web
 * client if one is wanted, then the remote configuration and analytics, which take both. The
 * object whose components use them comes last. DesktopServices owns the settings, client and
 * remote configuration.
 */
#include "app/services_setup.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/assets/assets.hpp"
#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/curl_web_client.hpp"
#include "game/services/analytics/json_lines_analytics.hpp"
#include "game/services/even_ads.hpp"
#include "game/services/remote_config/desktop_remote_config.hpp"
#include "game/services/service_controller.hpp"

namespace app {
namespace {

// The command-line address is written last, so it replaces whatever the two JSON sources left in
// remote_config.
void read_settings(engine::World& world, const ServicesPlan& plan, game::ServiceSettings& settings) {
    if (auto shipped = engine::Assets::of(world).resources().load_text("Data/Services"))
        settings.apply_json(*shipped, "Data/Services");
    const std::filesystem::path local = plan.folders.data / "services.json";
    // With an error code, exists does not throw; a path that cannot be looked at counts as no
    // file.
    std::error_code missing;
    if (std::filesystem::exists(local, missing)) {
        std::ifstream in(local, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        settings.apply_json(text, local.string());
    }
    if (plan.remote_config) settings.remote_config = *plan.remote_config;
}

}  // namespace

// Defined here because the header only forward-declares the types its unique_ptr members delete.
DesktopServices::DesktopServices() = default;
DesktopServices::~DesktopServices() = default;

void DesktopServices::install(engine::World& world, const ServicesPlan& plan) {
    read_settings(world, plan, settings_);
    world.install_instance(settings_);
    // Only the command line counts here: without plan.network, a web address from services.json
    // creates no client.
    const bool asked_web = plan.remote_config && engine::is_web_address(*plan.remote_config);
    if (plan.network || asked_web) {
        web_ = std::make_unique<engine::CurlWebClient>();
        world.install_instance<engine::WebClient>(*web_);
    }
    // The client pointer is null when none was made. Members are destroyed in reverse order, so
    // remote_ goes before the web_ it points to.
    remote_ = std::make_unique<game::DesktopRemoteConfig>(settings_.remote_config, plan.folders.cache, web_.get());
    world.install_instance<game::RemoteConfigService>(*remote_);
    auto& analytics = world.add_system<game::JsonLinesAnalytics>(
        game::JsonLinesPlace{plan.folders.data, settings_.analytics_file_bytes, settings_.analytics_address}, web_.get());
    world.install_instance<game::AnalyticsService>(analytics);
    // Kept across scene loads by the controller; the counters ride on the same object.
    engine::GameObject& object = world.create("Services");
    object.add_component<game::ServiceController>();
    object.add_component<game::EvenADS>();
}

}  // namespace app
