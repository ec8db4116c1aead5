// prop_view_shot OUT_DIR [SEED]: the game scene drawn headless in the prop view of every map, as
// the player sees it after tapping the prop button (the run screen over it, the slots' targets
// pulsing), one <Level>_props.png each; and Backyard's run screen before it, set-up.png.

#include <iostream>
#include <string>

#include "app/game_setup.hpp"
#include "app/quick_run.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/screen_capture.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/ui/ui_driver.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/level/map.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/state/func.hpp"
#include "tests/support/shot_main.hpp"

namespace {

// One more frame is ticked before the capture, so the picture shows what the preceding taps and
// waits led to. A false return only marks the whole run as failed in main; the remaining pictures
// are still attempted.
bool shoot(engine::World& world, const std::filesystem::path& path) {
    world.tick(1.0 / 60.0);
    const bool written = engine::capture_png(path);
    if (written) std::cout << "wrote " << path.string() << "\n";
    return written;
}

}  // namespace

// Exit codes: 2 when the arguments cannot be read, 1 when the display, the scene, a map or a
// picture fails, 0 only when every picture was written.
int main(int argc, char** argv) {
    const auto arguments = tw_test_support::read_shot_arguments(argc, argv, "prop_view_shot");
    if (!arguments) return 2;
    auto display = tw_test_support::open_headless_display();
    if (!display) return 1;
    engine::MemoryPreferenceStore store;
    engine::install_preferences(&store);
    bool ok = true;
    {
        // The inner block ends the world's life before the preferences are uninstalled below,
        // while the store and the display it was given still exist.
        engine::World world(arguments->seed);
        app::install_game_systems(world, store, app::GameSetup{engine::Resources::built_in_root(), true, display.get()});
        if (!engine::Assets::of(world).scenes().load_scene(app::kGameSceneIndex)) return 1;
        world.tick(1.0 / 60.0);
        engine::UiInput& input = *world.system<engine::UiInput>();
        input.screen_resized({1280, 720});
        engine::UiDriver ui(world, input);
        const game::Func& saved = *game::Func::_instance;
        for (const engine::Json& record : saved.MapData) {
            const int id = game::ContentCatalogue::int_field(record, "ID");
            // Stickman 1 on foot with no props, so the slots are empty in the picture. A map that
            // cannot start is reported and skipped.
            if (auto problem = app::start_run(world, app::RunChoice{id, 1, 0, {}})) {
                std::cerr << "map " << id << ": " << problem->message << "\n";
                ok = false;
                continue;
            }
            ui.wait(0.5);
            // Cuts the folder off the template path: "Level/Backyard" gives "Backyard", hence
            // Backyard_props.png.
            const std::string name = saved.level_template(id).substr(std::string("Level/").size());
            if (id == 1 && !shoot(world, arguments->dir / "set-up.png")) ok = false;
            ui.tap("Canvas/Hud/Left/BtnProp/Button");
            ui.wait(1);
            if (!shoot(world, arguments->dir / (name + "_props.png"))) ok = false;
            // Closes the prop view, so the next map does not start with it still open.
            ui.tap("Canvas/Hud/PropPlacement/BtnDone");
        }
    }
    engine::install_preferences(nullptr);
    return ok ? 0 : 1;
}
