// vehicle_shot OUT_DIR [SEED]: draws the shipped vehicles headless, each with a rider in the first
// pose of its list, for looking at them while tuning their art and fit. Writes into OUT_DIR:
//   vehicles_1.png .. vehicles_6.png  the eighteen vehicles of the shop, three to a picture
//   vehicle_poses.png                 the go kart with its rider in each pose of its list
//   vehicle_crash.png                 the truck just after a full-bar launch into a wall
// The same seed draws the same pictures.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/screen_capture.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/shape_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "ride.hpp"
#include "tests/support/shot_main.hpp"
#include "vehicle_world.hpp"

namespace {

using game::testing::VehicleWorld;

// A world to draw in: the vehicle world with the game scene's effects, a camera and grass.
struct Stage {
    std::unique_ptr<VehicleWorld> shipped;
    engine::Camera* camera = nullptr;

    Stage(engine::Display& display, std::uint32_t seed, engine::Vec2 look_at, float half_height)
        : shipped(std::make_unique<VehicleWorld>(seed)) {
        engine::World& world = shipped->world;
        world.add_system<engine::RenderSystem>(world, display);
        if (!engine::Assets::of(world).scenes().load_scene("Scenes/Game")) std::cerr << "no game scene: no effects\n";
        shipped->ground = &shipped->add_ground();  // the scene load cleared it
        camera = &tw_test_support::add_camera_and_grass(world, look_at, half_height, VehicleWorld::kGroundTop);
    }
    ~Stage() { shipped.reset(); }  // everything drawn goes before the display

    void label(const std::string& text, float x, float size = 0.22f) {
        tw_test_support::add_label(shipped->world, text, x, VehicleWorld::kGroundTop - 0.35f, size);
    }
    // The vehicle at `path` moved `x` metres along, with a stickman in `pose` on it.
    bool rider_on(const std::string& path, const std::string& pose, float x, const std::string& rider = "StickMan/Stickman") {
        game::Vehicle* vehicle = shipped->spawn_vehicle(path);
        if (!vehicle) return false;
        engine::Transform& root = vehicle->transform();
        root.set_position(root.position() + engine::Vec3{x, 0, 0});
        game::StickMan* stick = shipped->spawn_rider(rider);
        if (!stick) return false;
        stick->transform().set_position({x, 0, 0});
        stick->SetPose(pose);
        return true;
    }
    bool shoot(const std::filesystem::path& path) { return tw_test_support::shoot(shipped->world, VehicleWorld::kStep, path); }
};

bool roster(engine::Display& display, std::uint32_t seed, const std::filesystem::path& dir) {
    std::vector<game::testing::ShopVehicle> shop;
    {
        VehicleWorld tables(seed);
        shop = game::testing::shop_vehicles(tables);
    }
    for (std::size_t first = 0; first < shop.size(); first += 3) {
        Stage stage(display, seed, {5.0f, 0.9f}, 3.6f);
        for (std::size_t k = first; k < std::min(first + 3, shop.size()); ++k) {
            const float x = 5.0f * static_cast<float>(k - first);
            const std::vector<std::string> poses = game::testing::poses_of(*stage.shipped, shop[k].name);
            if (poses.empty() || !stage.rider_on(shop[k].path, poses.front(), x)) return false;
            stage.label(shop[k].name, x);
        }
        stage.shipped->run_for(0.5);
        if (!stage.shoot(dir / ("vehicles_" + std::to_string(first / 3 + 1) + ".png"))) return false;
    }
    return true;
}

bool poses(engine::Display& display, std::uint32_t seed, const std::filesystem::path& out) {
    Stage stage(display, seed, {4.2f, 0.6f}, 2.4f);
    const std::vector<std::string> list = game::testing::poses_of(*stage.shipped, "Go Kart");
    float x = 0;
    for (const std::string& pose : list) {
        if (!stage.rider_on("Vehicle/GoKart", pose, x, "StickMan/Pirate")) return false;
        stage.label(pose, x, 0.16f);
        x += 4.2f;
    }
    stage.shipped->run_for(0.5);
    return stage.shoot(out);
}

// The truck launched at a wall, caught as its cargo and door come off.
bool crash(engine::Display& display, std::uint32_t seed, const std::filesystem::path& out) {
    Stage stage(display, seed, {6.0f, 3.0f}, 4.0f);
    engine::GameObject& wall = stage.shipped->wall(10);
    auto& bricks = wall.add_component<engine::ShapeRenderer>();
    bricks.set_rounded_box({1, 24}, 0);
    bricks.set_fill({0.79f, 0.54f, 0.29f, 1});  // wood, #C98A4B
    bricks.set_outline({0.165f, 0.133f, 0.22f, 1}, 0.04f);
    if (!stage.rider_on("Vehicle/Truck", "Car_Drive", 0, "StickMan/CrashDummy")) return false;
    stage.shipped->run_for(0.5);
    game::Vehicle* truck = stage.shipped->world.find_object_of_type<game::Vehicle>();
    game::StickMan* stick = stage.shipped->world.find_object_of_type<game::StickMan>();
    stick->_IsUseHolderFoot = truck->_IsUseHolderFoot;
    stick->_AddArowForce(1);
    truck->AddForce(1);
    stage.shipped->run_for(0.75);
    const engine::Vec3 at = truck->_pushBody->position();
    stage.camera->transform().set_position({at.x - 1, at.y + 0.5f, -10});
    return stage.shoot(out);
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = tw_test_support::read_shot_arguments(argc, argv, "vehicle_shot");
    if (!arguments) return 2;
    const std::filesystem::path& dir = arguments->dir;
    const std::uint32_t seed = arguments->seed;
    auto display = tw_test_support::open_headless_display();
    if (!display) return 1;
    const bool all = roster(*display, seed, dir) && poses(*display, seed, dir / "vehicle_poses.png") &&
                     crash(*display, seed, dir / "vehicle_crash.png");
    return all ? 0 : 1;
}
