/*
 * Runs the world's frames until the window closes, the game quits or a limit is reached. Each pass
 * reads the events, hands pauses, pointers and keys on, then ticks the world with the measured
 * time or with a fixed step when headless. A minimised pass goes back to the top before the tick,
 * so it adds to neither the frame count nor the elapsed time.
 */
#include "app/frame_loop.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "app/window_keys.hpp"
#include "engine/base/log.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/ui_input_feed.hpp"
#include "engine/ui/ui_input.hpp"

namespace app {

bool display_available() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty names no display.
    return (x11 && *x11) || (wayland && *wayland);
}

LoopResult run_frames(engine::World& world, engine::Display& display, engine::Input& input, const LoopLimits& limits) {
    LoopResult result;
    const double ticks_per_second = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double elapsed = 0;
    for (;;) {
        if (limits.frames && result.frames >= *limits.frames) break;
        // The small margin absorbs rounding in the sum: with a limit of 0.05 s, three headless
        // steps of 1/60 s must stop the loop even if they add up to a hair less.
        if (limits.seconds && elapsed + 1e-9 >= *limits.seconds) break;

        input.begin_frame();
        if (input.minimised()) {
            display.wait_events(input, kMinimisedWaitMs);
            ++result.waits;
        } else {
            display.poll_events(input);
        }
        if (input.quit_requested()) break;
        if (auto paused = input.pause_changed()) world.set_application_paused(*paused);
        if (auto* ui = world.system<engine::UiInput>()) engine::feed_ui_pointers(input, *ui);
        forward_keys(input, display, world.system<engine::UiInput>());
        // Asked again, because the events just read may have minimised or restored the window.
        if (input.minimised()) {
            // Nothing is drawn and game time stands still; the time spent away is no frame.
            last = SDL_GetPerformanceCounter();
            continue;
        }

        double frame_seconds = kHeadlessFrame;
        if (!display.headless()) {
            Uint64 now = SDL_GetPerformanceCounter();
            frame_seconds = static_cast<double>(now - last) / ticks_per_second;
            last = now;
        }
        // Foretells the limits checked at the top of the next pass, since a window's capture has
        // to be requested before the tick.
        const bool last_frame = (limits.frames && result.frames + 1 >= *limits.frames) ||
                                (limits.seconds && elapsed + frame_seconds + 1e-9 >= *limits.seconds);
        // A window's frame is gone once presented: ask for it to be written as it is shown.
        if (last_frame && limits.screenshot && !display.headless()) display.request_capture(*limits.screenshot);
        world.tick(frame_seconds);  // the render system draws and presents at the frame's end
        elapsed += frame_seconds;
        ++result.frames;
        if (world.quit_requested()) break;  // the game closed itself (the main menu's quit)
    }
    if (limits.screenshot) {
        std::error_code ignored;
        // Headless, the last picture can still be read after the loop; for a window, only the
        // file's presence is checked.
        result.screenshot_written = display.headless() ? display.capture_png(*limits.screenshot)
                                                       : std::filesystem::exists(*limits.screenshot, ignored);
        if (result.screenshot_written)
            engine::log::info("screenshot written to ", limits.screenshot->string());
        else
            engine::log::error("could not write the screenshot ", limits.screenshot->string());
    }
    return result;
}

}  // namespace app
