#pragma once
// The desktop's services as the game reaches them through its world: the folders, the services'
// settings, the web client, the remote configuration, analytics, the house ads, and the browser and
// clipboard. Declared in main() before the world, which only points at them.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/curl_web_client.hpp"
#include "engine/platform/desktop_shell.hpp"
#include "engine/platform/folders.hpp"
#include "game/services/ad_network.hpp"
#include "game/services/remote_config/desktop_remote_config.hpp"
#include "game/services/service_settings.hpp"

namespace engine {
class World;
}

namespace app {

struct DesktopServices {
    engine::Folders folders;
    game::ServiceSettings settings;
    // Only a game a player sits at goes on the network by itself (or one told an address to ask).
    std::optional<engine::CurlWebClient> web;
    // From the settings' address or file; the last good document is kept in the cache folder.
    std::optional<game::DesktopRemoteConfig> configuration;
    engine::SdlDesktopShell shell;
    // Headless games open no browser (a test tapping "rate" must not start one) and have no
    // clipboard; both are logged and refused there.
    bool headless = false;
    // The house-ad network in both roles; the controllers let go of it as the world shuts down.
    game::AdNetworks ad_networks;

    // The shipped settings ("Data/Services.json" under `assets_root`), then the data folder's
    // "services.json" when there is one, then `remote_config` from the command line.
    DesktopServices(engine::Folders folders, const std::filesystem::path& assets_root,
                    const std::optional<std::string>& remote_config, bool use_network);

    // Also adds the analytics file (a world system, analytics.jsonl in the data folder).
    void install(engine::World& world);
    // The house-ad network, which draws with the game's UI and pictures: after the game's systems.
    void install_ads(engine::World& world);
};

}  // namespace app
