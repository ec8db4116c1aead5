// stickman_shot OUT_DIR [SEED]: draws the shipped stickmen headless, for looking at them while
// tuning their art. Writes four PNGs into OUT_DIR:
//   stickmen_standing.png  the ten stickmen of the shop in a row, in the pose every run starts in
//   stickman_closeup.png   the ninja up close
//   stickman_poses.png     one stickman in each of the four poses on foot
//   stickman_tumble.png    a crash dummy launched at full force into a wall, mid-tumble, with
//                          the game scene's blood and its broken bones showing
// The same seed draws the same pictures.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/assets/scene_manager.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/screen_capture.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/shape_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "shipped_world.hpp"
#include "tests/support/shot_main.hpp"

namespace {

using game::testing::ShippedWorld;

const char* const kRoster[] = {"Stickman", "CrashDummy", "Ninja",  "Knight", "Pirate",
                               "Astronaut", "Robot",     "Clown", "Zombie", "Chef"};
const char* const kPoses[] = {"1_Stand_NoVehicleNeck", "2_Superman_NoVehicle", "3_Cannonball_NoVehicle",
                              "4_Starfish_NoVehicle"};

// A world to draw in: the shipped stickman world with the game scene's effects, a camera and grass.
struct Stage {
    std::unique_ptr<ShippedWorld> shipped;
    engine::Camera* camera = nullptr;

    Stage(engine::Display& display, std::uint32_t seed, engine::Vec2 look_at, float half_height)
        : shipped(std::make_unique<ShippedWorld>(seed)) {
        engine::World& world = shipped->world;
        world.add_system<engine::RenderSystem>(world, display);
        if (!engine::Assets::of(world).scenes().load_scene("Scenes/Game")) std::cerr << "no game scene: no blood\n";
        shipped->add_ground();  // the scene load cleared it
        camera = &tw_test_support::add_camera_and_grass(world, look_at, half_height, ShippedWorld::kGroundTop);
    }
    ~Stage() { shipped.reset(); }  // everything drawn goes before the display

    void label(const std::string& text, float x, float size = 0.2f) {
        tw_test_support::add_label(shipped->world, text, x, ShippedWorld::kGroundTop - 0.3f, size);
    }
    bool shoot(const std::filesystem::path& path) { return tw_test_support::shoot(shipped->world, ShippedWorld::kStep, path); }
};

bool standing(engine::Display& display, std::uint32_t seed, const std::filesystem::path& out) {
    Stage stage(display, seed, {0, 1.6f}, 3.6f);
    float x = -5.6f;
    for (const char* name : kRoster) {
        game::StickMan* stick = stage.shipped->spawn_standing(std::string("StickMan/") + name, x);
        if (!stick) return false;
        stick->SetPose(kPoses[0]);
        stage.label(name, x, 0.16f);
        x += 1.25f;
    }
    stage.shipped->run_for(0.5);
    return stage.shoot(out);
}

// One stickman up close, for the details of its art.
bool closeup(engine::Display& display, std::uint32_t seed, const std::string& name, const std::filesystem::path& out) {
    Stage stage(display, seed, {0.3f, 1.15f}, 1.25f);
    game::StickMan* stick = stage.shipped->spawn_standing("StickMan/" + name, 0);
    if (!stick) return false;
    stick->SetPose(kPoses[0]);
    stage.shipped->run_for(0.5);
    return stage.shoot(out);
}

bool poses(engine::Display& display, std::uint32_t seed, const std::filesystem::path& out) {
    Stage stage(display, seed, {0, 1.3f}, 2.4f);
    float x = -3.15f;
    for (const char* pose : kPoses) {
        game::StickMan* stick = stage.shipped->spawn_standing("StickMan/Pirate", x, 0.3f);
        if (!stick) return false;
        stick->SetPose(pose);
        stage.label(pose, x, 0.13f);
        x += 2.1f;
    }
    stage.shipped->run_for(0.5);
    return stage.shoot(out);
}

// Launched at the wall and caught as it bounces off, limbs everywhere.
bool tumble(engine::Display& display, std::uint32_t seed, const std::filesystem::path& out) {
    Stage stage(display, seed, {4.2f, 2.2f}, 2.6f);
    engine::GameObject& wall = stage.shipped->wall(6);
    auto& bricks = wall.add_component<engine::ShapeRenderer>();
    bricks.set_rounded_box({1, 20}, 0);
    bricks.set_fill({0.79f, 0.54f, 0.29f, 1});  // wood, #C98A4B
    bricks.set_outline({0.165f, 0.133f, 0.22f, 1}, 0.04f);
    game::StickMan* stick = stage.shipped->spawn_standing("StickMan/CrashDummy", 0);
    if (!stick) return false;
    stick->SetPose(kPoses[0]);
    stage.shipped->run_for(0.3);
    stick->_AddArowForce(1);
    stage.shipped->run_for(0.4);
    const engine::Vec3 at = stick->part("spine1")->transform().position();
    stage.camera->transform().set_position({at.x - 1, at.y, -10});
    return stage.shoot(out);
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = tw_test_support::read_shot_arguments(argc, argv, "stickman_shot");
    if (!arguments) return 2;
    const std::filesystem::path& dir = arguments->dir;
    const std::uint32_t seed = arguments->seed;
    auto display = tw_test_support::open_headless_display();
    if (!display) return 1;
    const bool all = standing(*display, seed, dir / "stickmen_standing.png") &&
                     closeup(*display, seed, "Ninja", dir / "stickman_closeup.png") &&
                     poses(*display, seed, dir / "stickman_poses.png") &&
                     tumble(*display, seed, dir / "stickman_tumble.png");
    return all ? 0 : 1;
}
