#include "app/frame_loop.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/log.hpp"

namespace app {

bool display_available() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

long run_headless(engine::World& world, long frames, const std::function<bool()>& after_frame) {
    long frame = 0;
    while (frame < frames) {
        world.tick(kHeadlessFrame);
        ++frame;
        if (after_frame && !after_frame()) break;
    }
    return frame;
}

bool run_windowed(engine::World& world, std::optional<long> frames) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log::error("cannot start the video system: ", SDL_GetError());
        return false;
    }
    SDL_Window* window = SDL_CreateWindow("Tumblewreck", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!window || !renderer) {
        engine::log::error("cannot open the game window: ", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    const double ticks_per_second = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    for (long frame = 0; running && (!frames || frame < *frames); ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            if (event.type == SDL_WINDOWEVENT) {
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    world.set_application_paused(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_RESTORED)
                    world.set_application_paused(false);
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        world.tick(static_cast<double>(now - last) / ticks_per_second);
        last = now;
        SDL_SetRenderDrawColor(renderer, 0x8e, 0xc8, 0xe8, 0xff);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

}  // namespace app
