#pragma once
// The command line of `tumblewreck`.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/log.hpp"

namespace app {

struct Options {
    bool help = false;
    bool version = false;                              // --version: print "tumblewreck X.Y.Z" and exit
    std::optional<std::uint32_t> seed;                 // --seed N: reproducible randomness
    std::optional<std::filesystem::path> data_dir;     // --data-dir DIR: saved data folder
    std::optional<std::filesystem::path> assets_dir;   // --assets DIR: packaged resources
    bool headless = false;                             // --headless: no window, virtual clocks
    bool mute = false;                                 // --mute: no sound device, silent playback
    std::optional<long> frames;                        // --frames N: quit after N frames
    std::optional<double> seconds;                     // --seconds N: quit after N seconds
    std::optional<std::filesystem::path> screenshot;   // --screenshot PATH: last frame to PNG
    bool gallery = false;                              // --gallery: the toolkit's showcase screen
    engine::LogLevel log_level = engine::LogLevel::Info;

    // The run to open straight into, past the menus and the shop's locks (checked against the
    // content tables once they load). Without any of these the game opens at the main menu.
    bool straight_into_run = false;                    // one of --map, --stickman, --vehicle, --props, --autolaunch
    int map = 1;                                       // --map ID
    std::optional<int> stickman;                       // --stickman ID (default: the saved choice)
    int vehicle = 0;                                   // --vehicle ID, 0 on foot
    std::vector<int> props;                            // --props ID,ID,...: shop props for the map's slots, in order
    bool simulate = false;                             // --simulate: whole runs headless, one JSON line each
    float force = 1;                                   // --force F: the bar's fill at release, 0..1
    int runs = 1;                                      // --runs K: seeds N .. N+K-1
    std::optional<float> autolaunch;                   // --autolaunch F: launch by itself at fill F
    int width = 1280, height = 720;                    // --size WxH: window (headless: frame) size
    bool size_given = false;                           // --size was given: it wins over the saved window
    std::optional<float> render_scale;                 // --render-scale S: 1, 0.75 or 0.5, over the saved setting
    std::optional<std::filesystem::path> ui_script;    // --ui-script FILE: play a UI script (docs/ui-script.md)
    bool ui_tree = false;                              // --ui-tree: print what is on screen and exit
    // --time-source URL: where the clock asks the time of day. Without it only a windowed game
    // asks (the built-in address); headless runs, simulations and UI scripts stay off the network.
    std::optional<std::string> time_source;
    // --remote-config ADDRESS|FILE: where the remote configuration comes from, over the services'
    // settings: an http(s) address (fetched also headless) or a JSON file.
    std::optional<std::string> remote_config;
};

// A parse failure: what to tell the user (the exit code is 2).
struct OptionError {
    std::string message;
};

std::variant<Options, OptionError> parse_options(const std::vector<std::string>& arguments);
std::string usage();
// "tumblewreck X.Y.Z\n", the project's version.
std::string version_line();

}  // namespace app
