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

// Starts the run in the loaded game scene. On failure (an ID the content tables do not have, more
// props than the map has slots, no run controller) nothing starts and the message says what is wrong.
std::optional<std::string> start_run(engine::World& world, const RunChoice& choice);

}  // namespace app
