// shooters_shot OUT_DIR [SEED]: headless pictures of the shooters, for looking at their art and
// their play while building them. Writes into OUT_DIR:
//   shooters_turret.png   the bow turret on the ground, loaded, beside the droppable bodies
//   shooters_volley.png   the turret shooting at a body thrown past it
//   shooters_stuck.png    the same a moment later, the arrows stuck in the body and the ground
//   shooters_rain.png     an arrow zone's volley raining down on a body
// The same seed draws the same pictures.

#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/render/render_system.hpp"
#include "game/level/ground.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "shooters_fixture.hpp"
#include "tests/game/hazards/hazard_shot.hpp"
#include "tests/support/shot_main.hpp"

namespace {

using game::testing::ShootersWorld;

struct Stage {
    engine::Camera* camera = nullptr;  // before the world: the world's making sets it
    std::unique_ptr<ShootersWorld> shooters;

    Stage(engine::Display& display, std::uint32_t seed)
        : shooters(game::testing::drawn_stage<ShootersWorld>(display, seed, {0, 2}, 4, 0, 400, &camera)) {
        shooters->world.find("Ground")->add_component<game::Ground>();
    }
    ~Stage() { shooters.reset(); }

    void look(engine::Vec2 at, float half_height) {
        camera->transform().set_position({at.x, at.y, -10});
        camera->set_orthographic_size(half_height);
    }
    // A stickman let go at `hips`, every part thrown at `velocity`; the turrets aim at it.
    game::StickMan* throw_body(engine::Vec3 hips, engine::Vec3 velocity) {
        game::StickMan* stick = shooters->stickman(hips);
        if (!stick) return nullptr;
        shooters->step();
        stick->_ArrowEnd->set_active(false);
        stick->_AddArowForce(0);
        for (auto& [name, part] : stick->_AllStickPart) part->_rigi->set_velocity(velocity);
        shooters->run.stickman_target = stick->_TargetFollowCam.get();
        return stick;
    }
};

bool turret_shots(engine::Display& display, std::uint32_t seed, const std::filesystem::path& dir) {
    {
        Stage stage(display, seed);
        stage.shooters->copy("Props/ArrowTurret", {0, 0.5f, 0});
        stage.shooters->copy("Props/Parts/Rock", {2.2f, 0.45f, 0});
        stage.shooters->copy("Props/Parts/Barrel", {3.4f, 0.45f, 0});
        stage.shooters->copy("Props/Parts/Log", {-2.4f, 0.2f, 0});
        stage.look({0.5f, 1}, 2);
        stage.shooters->run_for(0.2);
        if (!tw_test_support::shoot(stage.shooters->world, ShootersWorld::kStep, dir / "shooters_turret.png"))
            return false;
    }
    Stage stage(display, seed);
    stage.shooters->copy("Props/ArrowTurret", {0, 0.5f, 0});
    if (!stage.throw_body({-12, 2, 0}, {14, 7, 0})) return false;
    stage.look({-3, 3}, 6);
    stage.shooters->run_for(0.7);
    if (!tw_test_support::shoot(stage.shooters->world, ShootersWorld::kStep, dir / "shooters_volley.png")) return false;
    stage.shooters->run_for(2.5);
    return tw_test_support::shoot(stage.shooters->world, ShootersWorld::kStep, dir / "shooters_stuck.png");
}

bool rain_shot(engine::Display& display, std::uint32_t seed, const std::filesystem::path& dir) {
    Stage stage(display, seed);
    stage.shooters->copy("Props/Parts/ArrowZone", {0, 0, 0});
    if (!stage.throw_body({-4, 2, 0}, {8, 3, 0})) return false;
    stage.look({3, 5}, 7);
    stage.shooters->run_for(0.75);
    return tw_test_support::shoot(stage.shooters->world, ShootersWorld::kStep, dir / "shooters_rain.png");
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = tw_test_support::read_shot_arguments(argc, argv, "shooters_shot");
    if (!arguments) return 2;
    auto display = tw_test_support::open_headless_display();
    if (!display) return 1;
    if (!turret_shots(*display, arguments->seed, arguments->dir)) return 1;
    return rain_shot(*display, arguments->seed, arguments->dir) ? 0 : 1;
}
