// contact_props_shot OUT_DIR [SEED]: draws the contact props headless, for looking at them while
// making them. Writes OUT_DIR/contact_props.png: every prop on the grass in a row, a stickman
// falling onto the bounce pad, a crate riding the steam and one on the belt, half a second in.

#include <memory>
#include <string>

#include "engine/render/render_system.hpp"
#include "tests/game/hazards/hazard_shot.hpp"
#include "tests/game/hazards/hazard_world.hpp"
#include "tests/support/shot_main.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void place(game::testing::HazardWorld& w, const std::string& path, float x, float y = 0.5f) {
    if (engine::GameObject* copy = w.templates().instantiate(path, w.world)) copy->transform().set_position({x, y, 0});
}

}  // namespace

int main(int argc, char** argv) {
    auto arguments = tw_test_support::read_shot_arguments(argc, argv, "contact_props_shot");
    if (!arguments) return 2;
    auto display = tw_test_support::open_headless_display();
    if (!display) return 1;
    bool written = false;
    {
        auto w = game::testing::drawn_stage(*display, arguments->seed, {1.0f, 2.9f}, 3.6f, 0, 400);
        engine::World& world = w->world;
        const char* names[] = {"Saw", "DoubleSaw", "BouncePad", "SteamVent", "Booster", "Conveyor"};
        const float xs[] = {-4.6f, -2.0f, 0.6f, 2.6f, 4.5f, 6.4f};
        for (int k = 0; k < 6; ++k) {
            place(*w, std::string("Props/") + names[k], xs[k]);
            tw_test_support::add_label(world, names[k], xs[k], -0.4f, 0.22f);
        }
        place(*w, "Props/Parts/MovingBooster", 4.5f, 4.6f);
        place(*w, "Props/Crate", 2.6f, 1.2f);
        place(*w, "Props/Crate", 5.9f, 1.0f);
        if (auto loaded = w->templates().load("StickMan/Stickman"))
            loaded->instantiate_at(world, {0.6f, 2.2f, 0}, 0);
        for (int i = 0; i < 40; ++i) world.tick(kFrame);
        written = tw_test_support::shoot(world, kFrame, arguments->dir / "contact_props.png");
    }
    return written ? 0 : 1;
}
