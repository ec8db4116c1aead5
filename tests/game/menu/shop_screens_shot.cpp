// shop_screens_shot OUT_DIR [SEED]: the game as the app builds it, headless, with a run set up
// behind the screens, and a picture of each screen of the shop lists: level select with a card
// open, the map suggestion, and the vehicle, stickman and prop shops as the run set-up opens
// them. For looking at the screens while laying them out.

#include <filesystem>
#include <iostream>
#include <string>

#include "app/game_setup.hpp"
#include "app/quick_run.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/menu/btn_level.hpp"
#include "game/menu/level_ctl.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/state/func.hpp"
#include "tests/support/shot_main.hpp"

namespace {

// Sets up a run in a headless game, brings up the shop screens one after another and saves a
// picture of each. `main` opens the display, installs a memory store, loads the game scene, starts
// a run and then fixes the coins and owned maps so that the screens have something to show. Before
// each picture it runs enough frames for the screen's animation, and it puts the screen away
// before the next kind is opened. The exit code is 0 only when every picture succeeded.
constexpr double kFrame = 1.0 / 60.0;

// Ticks until the frames add up to at least `seconds`, so a part of a frame is played as a whole
// one.
void run_for(engine::World& world, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) world.tick(kFrame);
}

// A path that finds nothing is skipped without a message, so a renamed object shows up only as a
// wrong picture.
void show(engine::World& world, const char* path, bool shown) {
    if (engine::GameObject* object = world.find(path)) object->set_active(shown);
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = tw_test_support::read_shot_arguments(argc, argv, "shop_screens_shot");
    // Bad arguments exit with 2, failures after this point with 1.
    if (!arguments) return 2;
    auto display = tw_test_support::open_headless_display();
    if (!display) return 1;
    engine::MemoryPreferenceStore store;
    engine::install_preferences(&store);
    bool ok = true;
    {
        // The inner block destroys the world while the display, the store and the installed
        // preferences it was given are still there.
        engine::World world(arguments->seed);
        app::install_game_systems(world, store, app::GameSetup{engine::Resources::built_in_root(), true, display.get(), nullptr});
        if (!engine::Assets::of(world).scenes().load_scene(app::kGameSceneIndex)) return 1;
        world.tick(kFrame);
        // A result that tests true means the run did not start.
        if (app::start_run(world, app::RunChoice{})) return 1;
        game::Func& saved = *world.instance<game::Func>();
        // Owning maps 1 and 2 makes the card opened below, map 2, an owned one, and leaves later
        // maps locked for the suggestion.
        saved.Coin = 420;
        saved.MapUnLock = {1, 2};
        world.tick(kFrame);
        game::LevelCTL& shops = *world.instance<game::LevelCTL>();
        game::GamePlayCTL& run = *world.instance<game::GamePlayCTL>();
        const std::filesystem::path& dir = arguments->dir;

        show(world, "MenuCanvas/LevelSelectBackground", true);
        show(world, "MenuCanvas/LevelSelect", true);
        shops.AnimShowBtnLevelMap();
        run_for(world, 1.0);
        if (shops._AllLevels.size() > 1) shops._AllLevels[1]->ClickShowMap();
        run_for(world, 0.6);
        // The shot stands before `&& ok`, so it is taken even after an earlier one failed, and
        // that failure is still remembered.
        ok = tw_test_support::shoot(world, kFrame, dir / "level_select.png") && ok;

        shops.SetSuggestMap();
        run_for(world, 0.5);
        ok = tw_test_support::shoot(world, kFrame, dir / "suggest_map.png") && ok;
        show(world, "MenuCanvas/SuggestMap", false);
        show(world, "MenuCanvas/LevelSelect", false);
        show(world, "MenuCanvas/LevelSelectBackground", false);

        run.ShowPnlVehicle();
        run_for(world, 2.5);
        ok = tw_test_support::shoot(world, kFrame, dir / "vehicle_shop.png") && ok;
        // A second call closes the shop, so it does not cover the next one.
        run.ShowPnlVehicle();

        run.ShowStickShop();
        run_for(world, 2.0);
        ok = tw_test_support::shoot(world, kFrame, dir / "stick_shop.png") && ok;
        run.ShowStickShop();

        show(world, "Canvas/PropShop", true);
        shops.CheckShowNextBuyProp();
        run_for(world, 2.2);
        ok = tw_test_support::shoot(world, kFrame, dir / "prop_shop.png") && ok;
    }
    engine::install_preferences(nullptr);
    return ok ? 0 : 1;
}
