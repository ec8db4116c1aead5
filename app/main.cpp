// tumblewreck: builds the engine, opens the loading screen (or the scene the options ask for)
// and runs the frame loop.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/assets_folder.hpp"
#include "app/desktop_services.hpp"
#include "app/auto_launch.hpp"
#include "app/frame_loop.hpp"
#include "app/gallery/widget_gallery.hpp"
#include "app/game_setup.hpp"
#include "app/options.hpp"
#include "app/quick_run.hpp"
#include "app/second_copy.hpp"
#include "app/simulate.hpp"
#include "app/start_up.hpp"
#include "app/ui_script.hpp"
#include "app/ui_script_runner.hpp"
#include "app/window_state.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/game_files.hpp"
#include "engine/base/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/data_folder_lock.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/folders.hpp"
#include "engine/platform/input.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "engine/render/render_system.hpp"
#include "game/clock/curl_time_source.hpp"

namespace {

// A window when one can open, else the headless frame (which still draws, for screenshots).
std::unique_ptr<engine::Display> open_display(bool want_window, const app::WindowState& window) {
    engine::DisplayOptions window_options;
    window_options.width = window.width;
    window_options.height = window.height;
    window_options.fullscreen = want_window && window.fullscreen;
    window_options.icon = engine::game_files().icon;
    if (want_window) {
        if (auto window = engine::Display::open(window_options)) return window;
        engine::log::warn("no window could be opened; running headless");
    }
    engine::DisplayOptions headless = window_options;
    headless.headless = true;
    headless.fullscreen = false;
    return engine::Display::open(headless);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto parsed = app::parse_options(arguments);
    if (auto* error = std::get_if<app::OptionError>(&parsed)) {
        std::fprintf(stderr, "tumblewreck: %s\n\n%s", error->message.c_str(), app::usage().c_str());
        return 2;
    }
    const app::Options& options = std::get<app::Options>(parsed);
    if (options.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(app::version_line().c_str(), stdout);
        return 0;
    }
    if (options.assets_dir) {
        if (auto problem = app::assets_folder_problem(*options.assets_dir)) {
            std::fprintf(stderr, "tumblewreck: --assets %s: %s\n", options.assets_dir->c_str(), problem->c_str());
            return 2;
        }
    } else if (!engine::game_files().found()) {
        std::fprintf(stderr,
                     "tumblewreck: cannot find the game's files: neither ../share/tumblewreck next to the program nor a "
                     "build folder above it; give the resource folder with --assets DIR\n");
        return 1;
    }

    // A script is read and checked whole before anything runs: a mistake on its last line costs nothing.
    std::optional<app::UiScript> script;
    if (options.ui_script) {
        auto loaded = app::load_ui_script(*options.ui_script);
        if (auto* problem = std::get_if<app::ScriptProblem>(&loaded)) {
            std::fprintf(stderr, "tumblewreck: %s\n", problem->describe().c_str());
            return 2;
        }
        script = std::get<app::UiScript>(std::move(loaded));
    }

    engine::log::set_level(options.log_level);
    engine::Folders folders = engine::Folders::resolve(options.data_dir);
    // One copy of the game per data folder, for the whole process, before the save or the log
    // is opened there: two copies would save over each other's coins.
    const engine::DataFolderLock folder_lock = engine::DataFolderLock::take(folders.data);
    if (auto refusal = app::second_copy_refusal(folder_lock)) {
        std::fprintf(stderr, "tumblewreck: %s\n", refusal->c_str());
        return 2;
    }
    engine::log::set_file(folders.state / "tumblewreck.log");
    if (folder_lock.outcome() == engine::DataFolderLock::Outcome::Unavailable)
        engine::log::warn("cannot lock ", folder_lock.file().string(), " (", folder_lock.reason(),
                          "); another copy of the game could share this folder");

    const std::uint32_t seed = options.seed.value_or(engine::Random::clock_seed());
    engine::log::info("tumblewreck starting; seed ", seed, "; data in ", folders.data.string(), "; log in ",
                      folders.state.string());
    if (engine::game_files().found()) engine::log::info("game files ", engine::game_files().found_in);

    auto store = engine::SqlitePreferenceStore::open(folders.data / "prefs.sqlite3");
    engine::install_preferences(store.get());

    const std::filesystem::path assets_root = options.assets_dir.value_or(engine::Resources::built_in_root());
    if (options.simulate) return app::run_simulations(options, *store, assets_root);

    // A player's window opens as it was left; scripts and the tree keep to their sizes.
    const bool players_window = !options.headless && !script && !options.ui_tree && app::display_available();
    const std::filesystem::path window_file = app::window_state_file(folders.data);
    const app::WindowState window = app::window_to_open(players_window ? app::load_window_state(window_file) : std::nullopt,
                                                        options.size_given, options.width, options.height);
    auto display = open_display(!options.headless && app::display_available(), window);
    if (!display) {
        std::fprintf(stderr, "tumblewreck: cannot open a window or a headless frame (see the log)\n");
        return 1;
    }
    const bool headless = display->headless();

    // Declared before the world, which holds on to it for the save notice.
    engine::StoreOpening save_opening = store->opening();
    // Only a game a player sits at asks the network by itself; declared before the world, which
    // reaches it through its instance.
    std::optional<game::CurlTimeSource> time_source;
    if (options.time_source || (!headless && !script && !options.ui_tree))
        time_source.emplace(options.time_source.value_or(game::kDefaultTimeSourceAddress));
    app::DesktopServices services(folders, assets_root, options.remote_config, !headless && !script && !options.ui_tree);
    services.headless = headless;
    engine::World world(seed);
    if (time_source) world.install_instance<game::TimeSource>(*time_source);
    services.install(world);
    // Headless runs are for machines without a listener; they never open a device.
    app::install_game_systems(world, *store,
                              app::GameSetup{assets_root, options.mute || headless, display.get(), &save_opening});
    services.install_ads(world);
    if (options.render_scale)
        if (auto* render = world.system<engine::RenderSystem>()) render->pin_render_scale(*options.render_scale);
    engine::Assets& assets = engine::Assets::of(world);
    const bool through_loading_screen = !options.gallery && !options.straight_into_run;
    if (options.gallery) {
        app::build_widget_gallery(world);
    } else if (options.straight_into_run) {
        // A designer's choice of run on the command line opens the game scene directly, past the
        // loading screen, and goes straight into that run.
        if (!assets.scenes().load_scene(app::kGameSceneIndex)) {
            std::fprintf(stderr, "tumblewreck: cannot load the game scene from %s (see the log)\n", assets_root.c_str());
            return 1;
        }
        world.tick(0);
        if (auto problem = app::start_run(world, app::RunChoice{options.map, options.stickman, options.vehicle, options.props})) {
            std::fprintf(stderr, "tumblewreck: %s\n", problem->message.c_str());
            return app::exit_code(*problem);
        }
        if (options.autolaunch) world.add_system<app::AutoLaunch>(world, *options.autolaunch);
    } else {
        // The game opens on the loading screen, which brings in the game scene at the main menu.
        if (!assets.scenes().load_scene(app::kLoadingSceneIndex)) {
            std::fprintf(stderr, "tumblewreck: cannot load the loading scene from %s (see the log)\n", assets_root.c_str());
            return 1;
        }
        world.add_system<app::StartUpWatch>(world);
    }

    // A script plays once the game scene is in place (app/ui_script_runner.hpp).
    if (script || options.ui_tree) return app::play_ui_script(world, *display, script ? &*script : nullptr, options.ui_tree);

    app::LoopLimits limits{options.frames, options.seconds, options.screenshot};
    if (headless && !limits.frames && !limits.seconds) limits.frames = 600;
    if (headless)
        std::printf("tumblewreck: no display, running headless (%s)\n",
                    limits.seconds ? (std::to_string(*limits.seconds) + " s of virtual time").c_str()
                                   : (std::to_string(*limits.frames) + " frames of 1/60 s").c_str());
    engine::Input input;
    app::LoopResult result = app::run_frames(world, *display, input, limits);
    if (players_window && !headless) {
        const engine::Vec2 size = display->windowed_size();
        app::save_window_state(window_file, app::WindowState{static_cast<int>(size.x), static_cast<int>(size.y),
                                                             display->fullscreen()});
    }
    if (headless)
        std::printf("tumblewreck: headless run finished after %ld frames (%.2f s of game time)\n", result.frames,
                    world.time().time());
    if (through_loading_screen && app::start_up(world) == app::StartUp::Failed) {
        std::fprintf(stderr, "tumblewreck: cannot load the game scene from %s (see the log)\n", assets_root.c_str());
        return 1;
    }
    if (options.screenshot && !result.screenshot_written) return 1;
    return 0;
}
