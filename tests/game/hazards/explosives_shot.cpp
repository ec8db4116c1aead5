// explosives_shot OUT_DIR [SEED]: draws the explosive props headless, for looking at them while
// building them. Writes into OUT_DIR:
//   explosives_rest.png   the bomb, the big bomb, the brick wall and the chain ball in their slots
//   explosives_blast.png  a stickman landing on the bomb, a moment into the blast
//   explosives_after.png  the same half a second later, and the wall knocked down by a crate
#include <filesystem>
#include <memory>

#include "engine/physics/rigidbody.hpp"
#include "engine/render/render_system.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "tests/game/hazards/hazard_shot.hpp"
#include "tests/game/hazards/hazard_world.hpp"
#include "tests/support/shot_main.hpp"

namespace {

bool place(game::testing::HazardWorld& stage, const char* name, float x) {
    auto loaded = stage.templates().load(std::string("Props/") + name);
    return loaded && loaded->instantiate_at(stage.world, {x, 0, 0}, 0);
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = tw_test_support::read_shot_arguments(argc, argv, "explosives_shot");
    if (!arguments) return 2;
    auto display = tw_test_support::open_headless_display();
    if (!display) return 1;
    {
        auto stage = game::testing::drawn_stage(*display, arguments->seed, {1.5f, 1.3f}, 3.2f, -0.5f, 60);
        engine::World& world = stage->world;
        if (!place(*stage, "Bomb", -2.5f) || !place(*stage, "BigBomb", -0.5f) || !place(*stage, "BrickWall", 1.8f) ||
            !place(*stage, "ChainBall", 5))
            return 1;
        const auto& dir = arguments->dir;
        if (!tw_test_support::shoot(world, 1.0 / 60, dir / "explosives_rest.png")) return 1;
        auto loaded = stage->templates().load("StickMan/Stickman");
        engine::GameObject* copy = loaded ? loaded->instantiate_at(world, {-5.0f, 3.2f, 0}, 0) : nullptr;
        if (!copy) return 1;
        game::StickMan& stick = *copy->get_component<game::StickMan>();
        stick._ArrowEnd->set_active(false);
        stick._AddArowForce(0);
        for (auto& [name, part] : stick._AllStickPart) part->_rigi->set_velocity({7, -9, 0});
        stage->box("Crate", {0.6f, 2.2f, 0}, 4, true, 8).set_velocity({6, -4, 0});
        stage->run_for(0.58);
        if (!tw_test_support::shoot(world, 1.0 / 60, dir / "explosives_blast.png")) return 1;
        stage->run_for(0.5);
        if (!tw_test_support::shoot(world, 1.0 / 60, dir / "explosives_after.png")) return 1;
    }
    return 0;
}
