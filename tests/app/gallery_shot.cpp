// render_gallery_shot PATH [WIDTH HEIGHT] [--widgets] [--window]: draws a frame of the render
// gallery and writes it to PATH as PNG (tools/screenshot.sh runs it). With --widgets it draws the
// widget gallery over it instead, half a second in so the tweens are on their way. Headless
// unless --window, which opens a real window and captures the frame as it is presented.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/gallery/render_gallery.hpp"
#include "app/gallery/widget_gallery.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/screen_capture.hpp"
#include "engine/render/render_system.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    bool widgets = false, window = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--widgets") widgets = true;
        else if (arg == "--window") window = true;
        else args.push_back(arg);
    }
    if (args.empty()) {
        std::cerr << "usage: render_gallery_shot PATH [WIDTH HEIGHT] [--widgets] [--window]\n";
        return 2;
    }
    engine::DisplayOptions options;
    options.headless = !window;
    if (args.size() >= 3) {
        options.width = std::atoi(args[1].c_str());
        options.height = std::atoi(args[2].c_str());
    }
    auto display = engine::Display::open(options);
    if (!display) return 1;
    bool written = false;
    {
        engine::World world(7);
        world.add_system<engine::RenderSystem>(world, *display);
        if (widgets)
            app::build_widget_gallery(world);
        else
            app::build_render_gallery(world);
        for (int frame = widgets ? 30 : 1; frame > 1; --frame) world.tick(1.0 / 60.0);
        world.tick(1.0 / 60.0);
        written = engine::capture_png(args[0]);  // in a window: at the next present
        if (!display->headless()) world.tick(1.0 / 60.0);
    }
    if (written) std::cout << (widgets ? "widget" : "render") << " gallery frame written to " << args[0] << "\n";
    return written ? 0 : 1;
}
