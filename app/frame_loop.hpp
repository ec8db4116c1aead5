#pragma once
// Drives the world frame by frame: from the window's events and the real clock, or headless
// with virtual clocks where every frame is exactly 1/60 s so a run reproduces exactly.

#include <filesystem>
#include <optional>

#include "engine/core/world.hpp"

namespace engine {
class Display;
class Input;
}  // namespace engine

namespace app {

constexpr double kHeadlessFrame = 1.0 / 60.0;
// How long a minimised game sleeps at most between looks at its events.
constexpr int kMinimisedWaitMs = 250;

// True when a window can be opened: a display is named and the dummy driver is not asked for.
bool display_available();

struct LoopLimits {
    std::optional<long> frames;                 // stop after this many frames
    std::optional<double> seconds;              // stop once this much real (virtual, headless) time passed
    std::optional<std::filesystem::path> screenshot;  // write the last frame here when stopping
};

struct LoopResult {
    long frames = 0;  // frames ticked (none while minimised)
    long waits = 0;   // sleeps on the events while minimised
    bool screenshot_written = false;
};

// Runs frames until the window closes, the game asks to quit (World::request_quit) or a limit is
// reached. The frame's size and the pointers go to the UI input (engine::feed_ui_pointers), the
// keys as forward_keys says (app/window_keys.hpp), window focus and minimise to
// World::set_application_paused (a run opens its pause panel then). While the window is
// minimised the loop sleeps on the events (Display::wait_events) and ticks nothing: game time
// stops, nothing is drawn, and no limit counts the time away.
LoopResult run_frames(engine::World& world, engine::Display& display, engine::Input& input, const LoopLimits& limits);

}  // namespace app
