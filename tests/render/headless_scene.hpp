#pragma once
// A world drawn headless at a known size, for tests that look at pixels.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/screen_capture.hpp"
#include "engine/render/render_system.hpp"

namespace render_test {

// What an empty frame shows where no camera clears.
constexpr engine::Color kEmpty{0.1f, 0.2f, 0.3f, 1};

inline std::uint32_t rgb(engine::Color c) {
    const engine::Rgba8 v = engine::to_rgba8(c);
    return (std::uint32_t{v.r} << 16) | (std::uint32_t{v.g} << 8) | v.b;
}

// Each channel within `tolerance`.
inline bool near_colour(std::uint32_t a, std::uint32_t b, int tolerance = 6) {
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}

class HeadlessScene {
public:
    explicit HeadlessScene(int width = 320, int height = 180) {
        engine::DisplayOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        display = engine::Display::open(options);
        if (!display) throw std::runtime_error("no headless display");
        world = std::make_unique<engine::World>(3);
        engine::RenderSettings settings;
        settings.no_camera_colour = kEmpty;
        render = &world->add_system<engine::RenderSystem>(*world, *display, settings);
    }
    ~HeadlessScene() {
        world.reset();  // components go before the display they draw on
    }

    // One frame of 1/60 s, then the pixels drawn.
    engine::FrameImage frame() {
        world->tick(1.0 / 60.0);
        return engine::read_frame(*display);
    }

    std::unique_ptr<engine::Display> display;
    std::unique_ptr<engine::World> world;
    engine::RenderSystem* render = nullptr;
};

}  // namespace render_test
