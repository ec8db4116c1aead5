#pragma once
// The engine systems the game runs on, put into a world the same way for the window, headless
// runs and the simulation: the save store's commits, sound, drawing (when there is a display),
// UI input and the assets, and how the save opened, for the save notice to tell the player.
// Components are registered once per process.

#include <cstdint>
#include <filesystem>

#include "engine/assets/parse_cache.hpp"

namespace engine {
class Display;
class PreferenceStore;
class World;
struct StoreOpening;
}  // namespace engine

namespace app {

struct GameSetup {
    std::filesystem::path assets_root;
    bool silent = false;                // no sound device
    engine::Display* display = nullptr;  // none: nothing is drawn
    // How the save store opened, installed in the world (World::instance<engine::StoreOpening>)
    // so the game's save notice can say when progress is not kept. Not owned: it outlives the
    // world. None: nothing to tell (the simulation, which nobody watches).
    engine::StoreOpening* save_opening = nullptr;
    // The template and scene files read by earlier worlds of this process, which this one takes
    // instead of reading them again (none: it reads every file itself, as a first start does).
    engine::ParseCache* parses = &engine::ParseCache::process();
    // The save is written at the end of every frame, so a killed game loses at most one. A
    // simulation, which nobody kills halfway, writes it when its run is over instead (reads
    // never wait for the disk, so nothing plays differently).
    bool commit_every_frame = true;
};

void register_components_once();
void install_game_systems(engine::World& world, engine::PreferenceStore& store, const GameSetup& setup);

// The scene a run is played in (build index 1, after the loading screen).
constexpr int kGameSceneIndex = 1;

}  // namespace app
