// A cold start to the main menu on a machine with no network (no web client, no time source, no
// remote configuration address; the desktop's services as the app installs them: analytics file,
// house ads), as the app does it headless at 1280 x 720 with every frame drawn: a new
// world with the engine systems, a first-launch save, then frames of 1/60 s until the main menu
// is on screen. Two ways in, alternated in the same run:
//  - direct: the game scene (build index 1) loaded at once, as --map and --simulate do;
//  - through the loading screen: the loading scene (build index 0), whose Loading component loads
//    the game scene in the background and lets it in, as the app opens without options.
// Counters: "direct_ms" and "loading_ms" per start, their "ratio", "added_ms" (what the loading
// screen adds; aim: at most 200) and "added_frames" (the loading screen's frames; in a window each
// also waits for the screen's refresh, about 16.7 ms at 60 Hz).
// The headless frame is opened once, outside the measured time; everything else is per start.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <memory>

#include "app/desktop_services.hpp"
#include "app/game_setup.hpp"
#include "app/start_up.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/i18n/game_language.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrameLimit = 600;  // ten seconds of frames: far past any start that works

struct Start {
    double seconds = 0;
    int frames = 0;
    bool reached = false;
};

bool main_menu_shown(engine::World& world) {
    engine::GameObject* menu = world.find("MenuCanvas/MainMenu");
    return menu && menu->active_in_hierarchy();
}

// One start from nothing to the first frame drawn with the main menu on it.
Start cold_start(engine::Display& display, int first_scene) {
    engine::MemoryPreferenceStore store;  // a first launch
    engine::install_preferences(&store);
    game::GameLanguage::unload();
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "tw-cold-start-bench";
    std::filesystem::remove_all(data);
    Start start;
    const auto began = std::chrono::steady_clock::now();
    {
        app::DesktopServices services(engine::Folders::resolve(data), engine::Resources::built_in_root(), std::nullopt, false);
        engine::World world(1);
        services.install(world);
        // A cold start reads every file, as the first start of a process does.
        app::GameSetup setup{engine::Resources::built_in_root(), true, &display, nullptr};
        setup.parses = nullptr;
        app::install_game_systems(world, store, setup);
        services.install_ads(world);
        if (engine::Assets::of(world).scenes().load_scene(first_scene)) {
            while (!main_menu_shown(world) && start.frames < kFrameLimit) {
                world.tick(kFrame);
                ++start.frames;
            }
            world.tick(kFrame);  // the frame that draws the menu as it stands
            ++start.frames;
            start.reached = main_menu_shown(world);
        }
        start.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
    engine::install_preferences(nullptr);
    game::GameLanguage::unload();
    std::filesystem::remove_all(data);
    return start;
}

void BM_ColdStartToMainMenu(benchmark::State& state) {
    engine::log::set_level(engine::LogLevel::Warning);
    engine::DisplayOptions options;
    options.headless = true;
    std::unique_ptr<engine::Display> display = engine::Display::open(options);
    if (!display) {
        state.SkipWithError("no headless frame could be opened");
        return;
    }
    double direct = 0, loading = 0;
    long direct_frames = 0, loading_frames = 0;
    long starts = 0;
    for (auto _ : state) {
        // Alternating which goes first keeps warm caches from favouring one way in.
        const bool loading_first = starts % 2 == 1;
        Start a = cold_start(*display, loading_first ? app::kLoadingSceneIndex : app::kGameSceneIndex);
        Start b = cold_start(*display, loading_first ? app::kGameSceneIndex : app::kLoadingSceneIndex);
        const Start& through_loading = loading_first ? a : b;
        const Start& straight = loading_first ? b : a;
        if (!through_loading.reached || !straight.reached) {
            state.SkipWithError("a start never reached the main menu");
            return;
        }
        direct += straight.seconds;
        loading += through_loading.seconds;
        direct_frames += straight.frames;
        loading_frames += through_loading.frames;
        ++starts;
    }
    if (starts == 0) return;
    const double n = static_cast<double>(starts);
    state.counters["direct_ms"] = 1e3 * direct / n;
    state.counters["loading_ms"] = 1e3 * loading / n;
    state.counters["ratio"] = direct > 0 ? loading / direct : 0;
    state.counters["added_ms"] = 1e3 * (loading - direct) / n;
    state.counters["added_frames"] = static_cast<double>(loading_frames - direct_frames) / n;
}
BENCHMARK(BM_ColdStartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
