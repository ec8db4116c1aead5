// levels_shot OUT_DIR [SEED]: draws the shipped levels headless, for looking at them while
// building them. Writes into OUT_DIR, for each level NAME:
//   NAME_whole.png     the whole level end to end
//   NAME_overview.png  the level as the prop view shows it (Map._CameraPropPosi), with
//                      background tiles scattered over its box as the run does
//   NAME_start.png     the start up close, a stickman standing on the platform
//   NAME_flight.png    a full-bar throw two and a half seconds in, the camera on the body
//   NAME_rest.png      the same throw at 12 s, where the body lies
// The same seed draws the same pictures.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/assets/object_pool.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/screen_capture.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/layers.hpp"
#include "engine/render/render_system.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/ragdoll/stickman_body.hpp"
#include "level_world.hpp"
#include "shipped_level_names.hpp"
#include "tests/support/shot_main.hpp"

namespace {

using game::testing::LevelWorld;

const auto& kLevels = game::testing::kShippedLevels;

struct Stage {
    std::unique_ptr<LevelWorld> level;
    game::Map* map = nullptr;
    engine::GameObject* eye = nullptr;
    engine::Camera* camera = nullptr;
    engine::Camera* tiles = nullptr;

    Stage(engine::Display& display, std::uint32_t seed, const std::string& name)
        : level(std::make_unique<LevelWorld>(seed)) {
        engine::World& world = level->world;
        world.add_system<engine::RenderSystem>(world, display);
        map = level->load(name);
        if (!map) return;
        eye = &world.create("Eye");
        // The background tiles seen flat, at the play field's scale: enough to judge their look.
        tiles = &world.create("Tiles Camera", eye).add_component<engine::Camera>();
        tiles->set_depth(-1);
        tiles->set_culling_mask(engine::layer_bit(engine::kBackgroundLayer) | engine::layer_bit(engine::kFarBackgroundLayer));
        tiles->set_background({0.81f, 0.94f, 1, 1});  // the sky's horizon, #CFEFFF
        camera = &world.create("Main Camera", eye).add_component<engine::Camera>();
        camera->set_clear_mode(engine::ClearMode::Nothing);
        scatter_tiles(40);
    }
    ~Stage() { level.reset(); }  // everything drawn goes before the display

    void scatter_tiles(int count) {
        engine::World& world = level->world;
        engine::ObjectPool& pool = engine::Assets::of(world).pool();
        const engine::Vec3 centre = map->_PosiCenterToCreateBG->transform().position();
        const engine::Vec3 half = map->_ZoonBornQuadBG * 0.5f;
        for (int i = 0; i < count; ++i) {
            const engine::Vec3 at{centre.x + world.random().range(-half.x, half.x),
                                  centre.y + world.random().range(-half.y, half.y), 5};
            if (engine::GameObject* tile = pool.spawn("Background/Quad", at)) {
                tile->set_layer(i % 3 == 0 ? engine::kFarBackgroundLayer : engine::kBackgroundLayer);
                tile->transform().set_local_rotation(static_cast<float>(world.random().whole(0, 359)));
            }
        }
    }
    void look(engine::Vec3 at, float half_height) {
        eye->transform().set_position({at.x, at.y, -10});
        camera->set_orthographic_size(half_height);
        tiles->set_orthographic_size(half_height);
    }
    bool shoot(const std::filesystem::path& path) {
        level->world.tick(LevelWorld::kStep);
        const bool written = engine::capture_png(path);
        if (written) std::cout << "wrote " << path.string() << "\n";
        return written;
    }
};

bool shots(engine::Display& display, std::uint32_t seed, const std::string& name, const std::filesystem::path& dir) {
    Stage stage(display, seed, name);
    if (!stage.map) {
        std::cerr << "Level/" << name << " does not load\n";
        return false;
    }
    game::StickMan* stick = stage.level->spawn_stickman();
    if (!stick) return false;
    stick->SetPose(std::string(game::kStandPose));
    stage.level->run_for(0.3);
    // Framed round its solid parts, at the screen's shape (not the invisible edge of the world,
    // which reaches 1000 m up).
    float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f;
    for (engine::Collider* solid : stage.map->game_object().get_components_in_children<engine::Collider>()) {
        if (solid->game_object().name() == "Bounds") continue;
        const engine::ColliderBounds box = solid->bounds();
        min_x = std::min(min_x, box.min().x), max_x = std::max(max_x, box.max().x);
        min_y = std::min(min_y, box.min().y), max_y = std::max(max_y, box.max().y);
    }
    const float half_height = std::max((max_y - min_y) / 2 + 1, (max_x - min_x) / 2 / (16.0f / 9.0f) + 1);
    stage.look({(min_x + max_x) / 2, (min_y + max_y) / 2, 0}, half_height);
    if (!stage.shoot(dir / (name + "_whole.png"))) return false;
    stage.look(stage.map->_CameraPropPosi, stage.map->_CameraPropOrthoSize);
    if (!stage.shoot(dir / (name + "_overview.png"))) return false;
    stage.look({1.5f, 0.5f, 0}, 4);
    if (!stage.shoot(dir / (name + "_start.png"))) return false;
    stick->_AddArowForce(1);
    engine::Transform& hips = stick->part("spine1")->transform();
    stage.level->run_for(2.5);
    stage.look(hips.position(), 9);
    if (!stage.shoot(dir / (name + "_flight.png"))) return false;
    stage.level->run_for(9.5);
    stage.look(hips.position(), 9);
    return stage.shoot(dir / (name + "_rest.png"));
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = tw_test_support::read_shot_arguments(argc, argv, "levels_shot");
    if (!arguments) return 2;
    const std::filesystem::path& dir = arguments->dir;
    const std::uint32_t seed = arguments->seed;
    auto display = tw_test_support::open_headless_display();
    if (!display) return 1;
    for (const char* name : kLevels)
        if (!shots(*display, seed, name, dir)) return 1;
    return 0;
}
