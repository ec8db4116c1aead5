// daily_gift_shot OUT_DIR [SEED]: the daily gift's panel as the game shows it, headless, in
// English, Spanish and Russian: the first day (coins, the wrapped seventh gift), the seventh day
// before it is opened, and the item it turns into. The device's clock and the time answer are
// set here, as the tests set them, so the panel opens without a network. For looking at the
// panel while laying it out.

#include <filesystem>
#include <string>

#include "app/game_setup.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/clock/local_clock.hpp"
#include "game/clock/time_source.hpp"
#include "game/i18n/game_language.hpp"
#include "game/menu/level_ctl.hpp"
#include "game/state/func.hpp"
#include "tests/game/clock/clock_fixture.hpp"
#include "tests/support/shot_main.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void run_for(engine::World& world, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) world.tick(kFrame);
}

// One launch on `day` of March 2026 at 21:14; `look` takes its pictures once the panel is up.
template <class Look>
bool launch(engine::PreferenceStore& store, engine::Display* display, std::uint32_t seed, unsigned day, Look look) {
    game::GameLanguage::unload();
    game::SetLocalClock clock(game::make_date_time(2026, 3, day, 21, 14, 5), std::chrono::minutes{0});
    game::testing::HandTimeSource source;
    engine::World world(seed);
    app::install_game_systems(world, store, app::GameSetup{engine::Resources::built_in_root(), true, display, nullptr});
    world.install_instance<game::LocalClock>(clock);
    world.install_instance<game::TimeSource>(source);
    if (!engine::Assets::of(world).scenes().load_scene(app::kGameSceneIndex)) return false;
    world.tick(kFrame);
    if (!source.pending.empty()) source.answer(game::TimeAnswer{"Wed, 04 Mar 2026 12:00:00 GMT", {}});
    run_for(world, 1.0);
    return look(world);
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = tw_test_support::read_shot_arguments(argc, argv, "daily_gift_shot");
    if (!arguments) return 2;
    auto display = tw_test_support::open_headless_display();
    if (!display) return 1;
    const std::filesystem::path& dir = arguments->dir;
    bool ok = true;
    for (const char* language : {"English", "Spanish", "Russian"}) {
        engine::MemoryPreferenceStore store;
        engine::install_preferences(&store);
        const std::string name = language;
        // The first launch's reset, then the player's language and no gift yet today.
        ok = launch(store, display.get(), arguments->seed, 1, [](engine::World&) { return true; }) && ok;
        store.set_string("Language", language);
        store.delete_key("CurrentDay");
        store.delete_key("DailyCount");
        ok = launch(store, display.get(), arguments->seed, 4, [&](engine::World& world) {
            return tw_test_support::shoot(world, kFrame, dir / (name + "_daily_day1.png"));
        }) && ok;
        store.set_int("DailyCount", 6);
        ok = launch(store, display.get(), arguments->seed, 5, [&](engine::World& world) {
            bool shot = tw_test_support::shoot(world, kFrame, dir / (name + "_daily_day7.png"));
            world.instance<game::LevelCTL>()->Recieve();
            run_for(world, 0.8);
            return tw_test_support::shoot(world, kFrame, dir / (name + "_daily_day7_opened.png")) && shot;
        }) && ok;
        engine::install_preferences(nullptr);
    }
    game::GameLanguage::unload();
    return ok ? 0 : 1;
}
