#pragma once
// Opens the game scene straight into a run: the chosen map, stickman and vehicle, as if the
// player had picked them in the menus. Used by the app (--map, --stickman, --vehicle) until the
// main menu leads there, and by the simulation.

#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

struct RunChoice {
    int map = 1;
    std::optional<int> stickman;  // none: the saved choice
    int vehicle = 0;              // 0 on foot
    std::vector<int> props;       // shop prop IDs for the map's slots, in slot order; 0 leaves one empty
};

// Why a run could not start. A choice the content tables do not have (an unknown ID, more props
// than the map has slots) is the asker's mistake; a game file that does not load is the game's.
struct StartProblem {
    enum class Kind { BadChoice, BrokenContent };
    Kind kind = Kind::BadChoice;
    std::string message;
};

// The process's exit code for a run that could not start: 2 for a bad choice (as for a bad
// option), 1 for broken content (as for a game that cannot load its scene).
int exit_code(const StartProblem& problem);

// Starts the run in the loaded game scene. On failure nothing starts and the problem says what
// is wrong.
std::optional<StartProblem> start_run(engine::World& world, const RunChoice& choice);

}  // namespace app
