#pragma once
// A hazard test world that draws, for the props' picture programs: the headless display's
// renderer, a camera looking at `look_at` with `half_height` metres above and below, grass whose
// top is at `ground_top`, and solid ground under it, `ground_width` metres wide.

#include <cstdint>
#include <memory>

#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "tests/game/hazards/hazard_world.hpp"
#include "tests/support/shot_main.hpp"

namespace game::testing {

template <class Stage = HazardWorld>
std::unique_ptr<Stage> drawn_stage(engine::Display& display, std::uint32_t seed, engine::Vec2 look_at, float half_height,
                                   float ground_top, float ground_width, engine::Camera** camera = nullptr) {
    auto stage = std::make_unique<Stage>(seed);
    engine::World& world = stage->world;
    world.add_system<engine::RenderSystem>(world, display);
    engine::Camera& eye = tw_test_support::add_camera_and_grass(world, look_at, half_height, ground_top);
    if (camera) *camera = &eye;
    stage->wall("Ground", {0, ground_top - 0.5f, 0}, {ground_width, 1, 1});
    return stage;
}

}  // namespace game::testing
