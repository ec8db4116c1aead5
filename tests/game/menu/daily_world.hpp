#pragma once
// One launch of the game scene for the daily gift: the shipped scene, headless and undrawn, on a
// save store that outlives it (so launches can follow one another), with the device's clock
// standing on a date the test picks and a time source the test answers by hand. Rewarded videos
// are granted while the test says so (the desktop has none).

#include <chrono>
#include <optional>
#include <string>

#include "app/game_setup.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_driver.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/clock/local_clock.hpp"
#include "game/clock/my_time.hpp"
#include "game/clock/time_source.hpp"
#include "game/i18n/game_language.hpp"
#include "game/menu/daily_bonus.hpp"
#include "game/menu/level_ctl.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/state/func.hpp"
#include "tests/game/clock/clock_fixture.hpp"
#include "tests/game/menu/shop_world.hpp"

namespace game::testing {

inline const std::string kDailyPanel = "MenuCanvas/DailyGift";
inline const std::string kDailyDays = "MenuCanvas/DailyGift/Panel/Days/Day";
inline const std::string kDailyCollect = "MenuCanvas/DailyGift/Panel/Buttons/BtnCollect";
inline const std::string kDailyX2 = "MenuCanvas/DailyGift/Panel/Buttons/BtnX2";
inline const std::string kDailyClose = "MenuCanvas/DailyGift/Panel/BtnClose";
inline const std::string kMainMenu = "MenuCanvas/MainMenu";

struct DailyLaunch {
    static constexpr double kFrame = 1.0 / 60.0;

    engine::PreferenceStore& store;
    TestAtlas atlas;
    SetLocalClock clock;
    HandTimeSource source;
    engine::World world{7};
    std::optional<RewardingMenu> rewards;
    bool loaded = false;

    // The game starts at noon of `date` (local time, UTC+0).
    DailyLaunch(engine::PreferenceStore& save, DateTime date) : store(save), clock(date, std::chrono::minutes{0}) {
        GameLanguage::unload();
        engine::install_preferences(&store);
        app::install_game_systems(world, store, app::GameSetup{engine::Resources::built_in_root(), true, nullptr, nullptr});
        world.install_instance<LocalClock>(clock);
        source.world = &world;
        world.install_instance<TimeSource>(source);
        world.system<engine::UiInput>()->screen_resized({1280, 720});
        loaded = engine::Assets::of(world).scenes().load_scene(app::kGameSceneIndex);
        if (!loaded) return;
        for (const char* canvas : {"Canvas", "MenuCanvas"})
            if (engine::GameObject* object = world.find(canvas))
                object->get_component<engine::UiCanvas>()->set_sprite_sizes(&atlas);
        world.tick(kFrame);
        RewardingMenu::swap_in(world, rewards);
    }
    ~DailyLaunch() {
        RewardingMenu::swap_out(world, rewards);
        engine::install_preferences(nullptr);
        GameLanguage::unload();
    }
    DailyLaunch(const DailyLaunch&) = delete;
    DailyLaunch& operator=(const DailyLaunch&) = delete;

    // The time source answers; the clock checks the day and a panel that opens has popped in
    // by the time this returns.
    void answer_time() {
        if (source.pending.empty()) world.tick(kFrame);
        source.answer(TimeAnswer{"Wed, 04 Mar 2026 12:00:00 GMT", {}});
        run_for(0.6);
    }

    Func& saved() const { return *world.instance<Func>(); }
    LevelCTL& shops() const { return *world.instance<LevelCTL>(); }
    DailyBonus& day(int id) const { return *shops()._AllDailyBonus.at(static_cast<std::size_t>(id - 1)); }
    engine::UiDriver driver() { return engine::UiDriver(world, *world.system<engine::UiInput>()); }
    bool shown(const std::string& path) const { return shown_at(world, path); }
    std::string text(const std::string& path) const { return text_at(world, path); }
    void run_for(double seconds) { run_frames_for(world, seconds); }
};

}  // namespace game::testing
