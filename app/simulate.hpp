#pragma once
// `tumblewreck --simulate`: whole runs, headless and undrawn, through the same controls the
// player uses. Each run loads the game scene in a fresh world seeded with its seed, opens the
// chosen map, stickman and vehicle, holds the start button until the force bar reaches the
// asked fill, lets go, and steps 1/60 s frames until the end panel has paid its coins or 60 s
// of game time have passed. It prints one JSON object per run on one line.

#include <filesystem>
#include <string>

#include "app/options.hpp"
#include "app/quick_run.hpp"

namespace engine {
class PreferenceStore;
}

namespace app {

struct SimulationRun {
    RunChoice choice;
    float force = 1;
    std::uint32_t seed = 1;
};

// One run; the JSON line, or the reason it could not start (as {"error": ...} is not a result).
struct SimulationResult {
    bool started = false;
    std::string error;
    int exit_code = 0;  // when it did not start: 2 for a bad choice, 1 for broken content
    std::string json;  // one line, no newline
    double game_seconds = 0;  // simulated, launch to the end of the tally (or the 60 s cut-off)
    // For measuring: every simulated second of the world (set-up and charge too), and the wall
    // time spent in its fixed steps and in Box2D's own solve inside them.
    double world_seconds = 0;
    double fixed_step_seconds = 0;
    double solver_seconds = 0;
};

SimulationResult simulate_run(const SimulationRun& run, engine::PreferenceStore& store,
                              const std::filesystem::path& assets_root);

// Every run the options ask for, printed to stdout. The exit code: 0; 2 for a choice the content
// tables do not have; 1 when the game's files do not load.
int run_simulations(const Options& options, engine::PreferenceStore& store, const std::filesystem::path& assets_root);

}  // namespace app
