#pragma once
// What every headless picture program shares: its command line (PROGRAM OUT_DIR [SEED]), the
// headless frame it draws into, and the scenery of a picture: a camera with the sky's colour,
// a strip of grass, name labels, and taking the shot.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/screen_capture.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/shape_renderer.hpp"
#include "engine/render/text_renderer.hpp"

namespace tw_test_support {

struct ShotArguments {
    std::filesystem::path dir;  // made if missing
    std::uint32_t seed = 1;
};

// The arguments, or none after printing the usage line.
inline std::optional<ShotArguments> read_shot_arguments(int argc, char** argv, const char* program) {
    if (argc < 2) {
        std::cerr << "usage: " << program << " OUT_DIR [SEED]\n";
        return std::nullopt;
    }
    ShotArguments arguments{argv[1], static_cast<std::uint32_t>(argc > 2 ? std::atoi(argv[2]) : 1)};
    std::filesystem::create_directories(arguments.dir);
    return arguments;
}

inline std::unique_ptr<engine::Display> open_headless_display() {
    engine::DisplayOptions options;
    options.headless = true;
    return engine::Display::open(options);
}

// A main camera looking at `look_at` with `half_height` metres above and below, and a strip of
// grass 400 m wide whose top is at `ground_top`.
inline engine::Camera& add_camera_and_grass(engine::World& world, engine::Vec2 look_at, float half_height,
                                            float ground_top) {
    engine::GameObject& eye = world.create("Main Camera");
    eye.transform().set_position({look_at.x, look_at.y, -10});
    auto& camera = eye.add_component<engine::Camera>();
    camera.set_orthographic_size(half_height);
    camera.set_background({0.81f, 0.94f, 1, 1});  // the sky's horizon, #CFEFFF
    engine::GameObject& grass = world.create("Grass");
    grass.transform().set_position({0, ground_top - 2, 1});
    auto& shape = grass.add_component<engine::ShapeRenderer>();
    shape.set_rounded_box({400, 4}, 0);
    shape.set_fill({0.48f, 0.79f, 0.31f, 1});  // grass, #7BC950
    shape.set_outline({0.165f, 0.133f, 0.22f, 1}, 0.04f);
    shape.set_sorting_order(-10);
    return camera;
}

// A name written at (x, y), `size` metres high.
inline void add_label(engine::World& world, const std::string& text, float x, float y, float size) {
    engine::GameObject& object = world.create(text + " label");
    object.transform().set_position({x, y, 0});
    auto& renderer = object.add_component<engine::TextRenderer>();
    renderer.set_text(text);
    renderer.style().size = size;
    renderer.style().outline = 0.03f;
}

// One more frame of `step` seconds, then the frame to `path`.
inline bool shoot(engine::World& world, double step, const std::filesystem::path& path) {
    world.tick(step);
    const bool written = engine::capture_png(path);
    if (written) std::cout << "wrote " << path.string() << "\n";
    return written;
}

}  // namespace tw_test_support
