#pragma once
// The services a session runs with, put into the world before the game scene loads: the
// services' settings ("Data/Services", then "services.json" in the data folder, then
// --remote-config), the web client (only when the game may use the network), the remote
// configuration, the analytics file (and its sends), and the object that starts them with the
// retention counters on it. Declared before the world, which reaches them through its instances.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/folders.hpp"
#include "game/services/service_settings.hpp"

namespace engine {
class CurlWebClient;
class World;
}  // namespace engine

namespace game {
class DesktopRemoteConfig;
}

namespace app {

struct ServicesPlan {
    engine::Folders folders;
    std::optional<std::string> remote_config;  // --remote-config, over the settings
    // A game a player sits at uses the network; headless runs and UI scripts only for an address
    // given on the command line.
    bool network = false;
};

class DesktopServices {
public:
    DesktopServices();
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // After install_game_systems (the settings are read through the world's assets).
    void install(engine::World& world, const ServicesPlan& plan);

    const game::ServiceSettings& settings() const { return settings_; }

private:
    game::ServiceSettings settings_;
    std::unique_ptr<engine::CurlWebClient> web_;
    std::unique_ptr<game::DesktopRemoteConfig> remote_;
};

}  // namespace app
