// The game's cost on top of its physics, measured on real runs of the shipped game: every map,
// on foot, on the bicycle (two motor wheels, a frame of breakable parts) and on the bulldozer
// (the heaviest vehicle, tracks of many wheels), the stickman launched at a full bar, every
// behaviour live, nothing drawn.
//
// BM_GameStep: eight seconds of the run from the release, one physics step per frame. "ratio"
// is the game's whole fixed step (every FixedUpdate, our physics layer and contact reports with
// the behaviours they call, the sequences waiting for a step) over Box2D's own Step inside those
// same steps (aim: at most 1.25). "frame_ratio" is the whole frame (adding Update, LateUpdate,
// tweens and the UI) over the same Step.
// BM_WholeRun: whole simulated runs as `--simulate` plays them, set-up, charge, flight, crash and
// tally. "game_s_per_wall_s" is simulated game seconds per wall-clock second; "limit" is what
// Box2D's Step alone would allow for the same steps (game seconds over the time inside Step);
// "of_limit" is the first over the second (aim: at least 0.8), that is the share of the run's
// wall time spent in Box2D.
// The arguments are the map and the vehicle (0 on foot).

#include <benchmark/benchmark.h>

#include <chrono>

#include "app/game_setup.hpp"
#include "app/quick_run.hpp"
#include "app/simulate.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/run/force_bar.hpp"
#include "game/run/game_play_ctl.hpp"

namespace {

constexpr double kBenchFrame = 1.0 / 60.0;
constexpr int kMaps = 12;
constexpr int kBicycle = 3;
constexpr int kBulldozer = 18;

void every_map_and_rider(benchmark::internal::Benchmark* bench) {
    for (int map = 1; map <= kMaps; ++map)
        for (int vehicle : {0, kBicycle, kBulldozer}) bench->Args({map, vehicle});
}

void BM_GameStep(benchmark::State& state) {
    engine::MemoryPreferenceStore store;
    engine::install_preferences(&store);
    double game = 0, frame = 0, solver = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>(static_cast<std::uint32_t>(steps + 1));
        app::install_game_systems(*world, store, app::GameSetup{engine::Resources::built_in_root(), true, nullptr});
        engine::Assets::of(*world).scenes().load_scene(app::kGameSceneIndex);
        world->tick(kBenchFrame);
        const app::RunChoice choice{static_cast<int>(state.range(0)), 1, static_cast<int>(state.range(1)), {}};
        if (auto problem = app::start_run(*world, choice)) {
            state.SkipWithError(problem->message.c_str());
            return;
        }
        world->tick(kBenchFrame);
        engine::UiInput& input = *world->system<engine::UiInput>();
        input.action_down("start");
        while (game::GamePlayCTL::_instance->_forceBar->Value() < 1) world->tick(kBenchFrame);
        input.action_up("start");
        engine::PhysicsWorld& physics = engine::PhysicsWorld::of(*world);
        state.ResumeTiming();

        // Eight seconds of the run: the launch, the flight, the crash, the tumble.
        const double solver_before = physics.solver_seconds();
        const double steps_seconds_before = world->fixed_step_seconds();
        const auto start = std::chrono::steady_clock::now();
        const std::int64_t steps_before = world->time().fixed_step_count();
        for (int i = 0; i < 8 * 60; ++i) world->tick(kBenchFrame);
        frame += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game += world->fixed_step_seconds() - steps_seconds_before;
        solver += physics.solver_seconds() - solver_before;
        steps += world->time().fixed_step_count() - steps_before;

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["ratio"] = solver > 0 ? game / solver : 0;
    state.counters["frame_ratio"] = solver > 0 ? frame / solver : 0;
    state.counters["game_us_per_step"] = steps ? 1e6 * game / static_cast<double>(steps) : 0;
    state.counters["solver_us_per_step"] = steps ? 1e6 * solver / static_cast<double>(steps) : 0;
    engine::install_preferences(nullptr);
}
BENCHMARK(BM_GameStep)->Apply(every_map_and_rider)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WholeRun(benchmark::State& state) {
    engine::MemoryPreferenceStore store;
    engine::install_preferences(&store);
    double game_seconds = 0, wall_seconds = 0, solver_seconds = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        app::SimulationRun run;
        run.choice = app::RunChoice{static_cast<int>(state.range(0)), 1, static_cast<int>(state.range(1)), {}};
        run.seed = seed++;
        const auto start = std::chrono::steady_clock::now();
        app::SimulationResult result = app::simulate_run(run, store, engine::Resources::built_in_root());
        wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!result.started) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        game_seconds += result.world_seconds;
        solver_seconds += result.solver_seconds;
    }
    const double rate = wall_seconds > 0 ? game_seconds / wall_seconds : 0;
    const double limit = solver_seconds > 0 ? game_seconds / solver_seconds : 0;
    state.counters["game_s_per_wall_s"] = rate;
    state.counters["limit"] = limit;
    state.counters["of_limit"] = limit > 0 ? rate / limit : 0;
    engine::install_preferences(nullptr);
}
BENCHMARK(BM_WholeRun)->Apply(every_map_and_rider)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
