// mechanisms_shot OUT_DIR [SEED]: draws the spring lever and the piston headless, for looking at
// them while building them. Writes into OUT_DIR:
//   mechanisms_rest.png   both props standing on the grass, still
//   mechanisms_swing.png  the lever mid-swing under a stickman dropped on it
//   mechanisms_punch.png  the piston's ram at the top of its stroke
#include <filesystem>
#include <memory>

#include "engine/render/render_system.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "tests/game/hazards/hazard_shot.hpp"
#include "tests/game/hazards/hazard_world.hpp"
#include "tests/support/shot_main.hpp"

int main(int argc, char** argv) {
    const auto arguments = tw_test_support::read_shot_arguments(argc, argv, "mechanisms_shot");
    if (!arguments) return 2;
    auto display = tw_test_support::open_headless_display();
    if (!display) return 1;
    {
        auto stage = game::testing::drawn_stage(*display, arguments->seed, {0.5f, 1.2f}, 2.6f, -0.5f, 40);
        engine::World& world = stage->world;
        auto lever = stage->templates().load("Props/SpringLever");
        auto piston = stage->templates().load("Props/Piston");
        if (!lever || !piston) return 1;
        lever->instantiate_at(world, {-1.6f, 0, 0}, 0);
        piston->instantiate_at(world, {2.6f, 0, 0}, 0);
        const auto& dir = arguments->dir;
        if (!tw_test_support::shoot(world, 1.0 / 60, dir / "mechanisms_rest.png")) return 1;
        auto loaded = stage->templates().load("StickMan/Stickman");
        engine::GameObject* copy = loaded ? loaded->instantiate_at(world, {-2.3f, 2.0f, 0}, 0) : nullptr;
        if (!copy) return 1;
        game::StickMan& stick = *copy->get_component<game::StickMan>();
        stick._ArrowEnd->set_active(false);
        stick._AddArowForce(0);
        stage->run_for(0.55);
        if (!tw_test_support::shoot(world, 1.0 / 60, dir / "mechanisms_swing.png")) return 1;
        stage->run_for(0.3);
        if (!tw_test_support::shoot(world, 1.0 / 60, dir / "mechanisms_punch.png")) return 1;
    }
    return 0;
}
