#include "app/desktop_services.hpp"

#include <fstream>
#include <sstream>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"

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
    if (remote_config) settings.remote_config = *remote_config;
    if (use_network || remote_config) web.emplace();
}

void DesktopServices::install(engine::World& world) {
    world.install_instance(folders);
    world.install_instance(settings);
    if (web) world.install_instance<engine::WebClient>(*web);
    world.install_instance<engine::DesktopShell>(shell);
}

}  // namespace app
