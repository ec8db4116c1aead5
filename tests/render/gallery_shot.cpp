// render_gallery_shot PATH [WIDTH HEIGHT] [--window]: draws a frame of the render gallery and
// writes it to PATH as PNG (tools/screenshot.sh runs it). Headless unless --window, which opens
// a real window and captures the frame as it is presented.

#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/screen_capture.hpp"
#include "engine/render/gallery.hpp"
#include "engine/render/render_system.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: render_gallery_shot PATH [WIDTH HEIGHT]\n";
        return 2;
    }
    engine::DisplayOptions options;
    options.headless = std::string(argv[argc - 1]) != "--window";
    if (!options.headless) --argc;
    if (argc >= 4) {
        options.width = std::atoi(argv[2]);
        options.height = std::atoi(argv[3]);
    }
    auto display = engine::Display::open(options);
    if (!display) return 1;
    bool written = false;
    {
        engine::World world(7);
        world.add_system<engine::RenderSystem>(world, *display);
        engine::build_render_gallery(world);
        world.tick(1.0 / 60.0);
        written = engine::capture_png(argv[1]);  // in a window: at the next present
        if (!display->headless()) world.tick(1.0 / 60.0);
    }
    if (written) std::cout << "gallery frame written to " << argv[1] << "\n";
    return written ? 0 : 1;
}
