#pragma once
// Drives the world frame by frame: from a window and the real clock, or headless with virtual
// clocks where every frame is exactly 1/60 s so a run reproduces exactly.

#include <functional>
#include <optional>

#include "engine/core/world.hpp"

namespace app {

constexpr double kHeadlessFrame = 1.0 / 60.0;

// True when a window can be opened: a display is named and the dummy driver is not asked for.
bool display_available();

// Runs `frames` frames of 1/60 s; `after_frame` may end the run early by returning false.
long run_headless(engine::World& world, long frames, const std::function<bool()>& after_frame = {});

// Opens the game window and runs until it is closed (or `frames` have passed). Returns false
// when no window could be opened.
bool run_windowed(engine::World& world, std::optional<long> frames);

}  // namespace app
