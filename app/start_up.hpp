#pragma once
// The way in through the loading screen: the app opens the loading scene (build index 0), whose
// Loading component brings in the game scene (build index 1) once the start-up services are
// ready. These tell the app how far that has got, so it can wait for the game scene (UI
// scripts), or give up with exit code 1 when the game scene does not load.

#include <functional>

#include "engine/core/world.hpp"

namespace app {

// The loading scene, where the app starts.
constexpr int kLoadingSceneIndex = 0;
// How long a UI script waits for the loading screen to hand over, in real (headless: virtual)
// seconds: far past the loading screen's own 8 s limit, so only a service that never finishes
// its app-open wait reaches it.
constexpr double kLoadingScreenPatience = 60;

enum class StartUp {
    Loading,  // the loading screen is up, the game scene on its way
    Passed,   // the game scene is in place, or the app opened something else (the gallery, a scene of its own)
    Failed,   // the game scene did not load (the log says why), or the loading scene has no loading screen
};

StartUp start_up(engine::World& world);

// Plays frames through `frame` (which answers false when the frames must stop: the window
// closed) until the loading screen is passed, the game scene fails, or kLoadingScreenPatience seconds of the
// world's real time have passed (then Loading).
StartUp pass_loading_screen(engine::World& world, const std::function<bool()>& frame);

// Ends the frame loop (World::request_quit) once the game scene fails to load, so a window does
// not show a loading screen that never ends; the app then exits with code 1.
class StartUpWatch : public engine::WorldSystem {
public:
    explicit StartUpWatch(engine::World& world) : world_(world) {}
    void frame_end() override;

private:
    engine::World& world_;
};

}  // namespace app
