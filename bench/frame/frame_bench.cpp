// The cost of drawing the game's frames in SDL's software renderer at 1280 x 720 (the headless
// path, and a laptop without a GPU driver), on every map of Data/Map.json: a run started as the
// game starts one, the stickman launched at a full bar, then eight seconds of flight, crash and
// tumble with the camera following, every frame drawn through the real render path.
//
// "frame_share" is the frame's drawing (every camera, the UI pass and the present) as a share of
// the 16.7 ms frame budget, "worst_frame_share" the costliest frame's; "<kind>_share" splits the
// mean by what is drawn (background, level_art, sprites, shapes, particles, text, ui, present);
// "layers", "tiles_drawn" and "renderers_live" count a frame's cached layers, tiles drawn afresh
// and renderers drawn one by one. The render system sums these with the steady
// clock as it draws; the physics and the game's behaviours are not counted.
//
// Arguments: the map's ID, the render scale in percent (100, 75, 50), and whether what stands
// still is kept in cached layers (1) or every renderer is drawn every frame (0, the yardstick).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "app/quick_run.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/run/force_bar.hpp"
#include "game/run/game_play_ctl.hpp"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFramesMeasured = 8 * 60;

engine::Display& headless_display() {
    static std::unique_ptr<engine::Display> display = [] {
        engine::DisplayOptions options;
        options.headless = true;
        options.width = 1280;
        options.height = 720;
        return engine::Display::open(options);
    }();
    return *display;
}

// The maps' IDs, in the order the content table lists them.
std::vector<int> map_ids() {
    std::vector<int> ids;
    std::ifstream file(engine::Resources::built_in_root() / "Data" / "Map.json");
    const nlohmann::json table = nlohmann::json::parse(file, nullptr, false, true);
    if (table.is_array())
        for (const auto& row : table)
            if (row.contains("ID") && row["ID"].is_number_integer()) ids.push_back(row["ID"].get<int>());
    return ids;
}

void BM_Frame(benchmark::State& state) {
    engine::log::set_level(engine::LogLevel::Warning);
    engine::MemoryPreferenceStore store;
    engine::install_preferences(&store);
    engine::Display& display = headless_display();
    const int map = static_cast<int>(state.range(0));
    engine::DrawTimings total;
    std::uint32_t seed = 1;
    double layers = 0, tiles_drawn = 0, live = 0, made = 0, rungs = 0, worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>(seed++);
        app::install_game_systems(*world, store, app::GameSetup{engine::Resources::built_in_root(), true, &display});
        engine::RenderSystem& render = *world->system<engine::RenderSystem>();
        // Pinned, as --render-scale does: the main menu would hand over the saved scale.
        render.pin_render_scale(static_cast<float>(state.range(1)) / 100.0f);
        render.set_still_art_cache(state.range(2) != 0);
        engine::Assets::of(*world).scenes().load_scene(app::kGameSceneIndex);
        world->tick(0);
        if (auto problem = app::start_run(*world, app::RunChoice{map, std::nullopt, 0, {}})) {
            state.SkipWithError(problem->message.c_str());
            return;
        }
        world->tick(kFrameSeconds);
        engine::UiInput& input = *world->system<engine::UiInput>();
        input.action_down("start");
        while (game::GamePlayCTL::_instance->_forceBar->Value() < 1) world->tick(kFrameSeconds);
        input.action_up("start");
        render.reset_timings();
        state.ResumeTiming();

        for (int i = 0; i < kFramesMeasured; ++i) {
            const double drawn_before = render.timings().frame_seconds;
            world->tick(kFrameSeconds);
            worst = std::max(worst, render.timings().frame_seconds - drawn_before);
            layers += static_cast<double>(render.last_frame().still_layers);
            tiles_drawn += static_cast<double>(render.last_frame().still_tiles_drawn);
            live += static_cast<double>(render.last_frame().renderers_drawn);
            made += static_cast<double>(render.last_frame().still_layers_made);
            rungs += static_cast<double>(render.last_frame().still_rung_changes);
        }

        state.PauseTiming();
        const engine::DrawTimings& run = render.timings();
        for (std::size_t k = 0; k < engine::kDrawKindCount; ++k) total.seconds[k] += run.seconds[k];
        total.frame_seconds += run.frame_seconds;
        total.frames += run.frames;
        world.reset();
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(total.frames ? total.frames : 1);
    state.counters["frame_share"] = total.frame_seconds / frames / kFrameSeconds;
    state.counters["worst_frame_share"] = worst / kFrameSeconds;  // the costliest single frame
    for (std::size_t k = 0; k < engine::kDrawKindCount; ++k)
        state.counters[std::string(engine::draw_kind_name(static_cast<engine::DrawKind>(k))) + "_share"] =
            total.seconds[k] / frames / kFrameSeconds;
    state.counters["layers"] = layers / frames;                 // cached layers copied, a frame
    state.counters["tiles_drawn"] = tiles_drawn / frames;       // cache tiles drawn afresh, a frame
    state.counters["layers_made"] = made;    // in the whole run: content changes
    state.counters["rung_changes"] = rungs;  // in the whole run: zoom changes
    state.counters["renderers_live"] = live / frames;           // renderers drawn one by one, a frame
    engine::install_preferences(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    for (int map : map_ids()) {
        for (int scale : {100, 75, 50})
            benchmark::RegisterBenchmark("BM_Frame", BM_Frame)->Args({map, scale, 1})->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_Frame", BM_Frame)->Args({map, 100, 0})->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
