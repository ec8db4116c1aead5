// The main menu's screens in the real game scene, played through the same hit testing as the
// mouse: the switches of the settings panel, pause and the way back to level select, the quit
// question, and what the first start of an install leaves behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "app/quick_run.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_driver.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/i18n/game_language.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/seams/shop_lists.hpp"
#include "game/services/analytics_switch.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/state/func.hpp"

namespace {

// The step handed to each tick. Waits in these tests are counts of such steps, not time on the
// wall clock, so a slow machine runs the same frames.
constexpr double kFrame = 1.0 / 60.0;

// The shop lists as the main menu sees them: it writes down what it was asked.
class RecordedShops : public game::ShopLists {
public:
    // Counts of the two map calls a test can check. The three buy prompts have empty bodies, so
    // they leave no trace.
    int suggestions = 0, map_animations = 0;
    void CheckShowNextBuyVehicle() override {}
    void CheckShowNextBuyProp() override {}
    void CheckShowNextBuyStick() override {}
    void SetSuggestMap() override { ++suggestions; }
    void AnimShowBtnLevelMap() override { ++map_animations; }
};

// The game as main() builds it, headless, on an in-memory save that may hold values already.
class GameAtMenu {
public:
    // The order matters: language tables left by an earlier test go first, then the store is
    // installed and filled, and after that the systems and the scene start and read it. `saved` is
    // written after "New", so a test may override that key as well.
    explicit GameAtMenu(const std::vector<std::pair<const char*, float>>& saved = {}) {
        game::GameLanguage::unload();
        engine::install_preferences(&store);
        store.set_float("New", 1);  // not a first launch: the values below stay
        for (const auto& [key, value] : saved) store.set_float(key, value);
        app::install_game_systems(world, store, app::GameSetup{engine::Resources::built_in_root(), true, nullptr, nullptr});
        // Taps go through hit testing, which needs a screen size. No display is opened here, so
        // the size is given by hand.
        world.system<engine::UiInput>()->screen_resized({1280, 720});
        loaded = engine::Assets::of(world).scenes().load_scene(app::kGameSceneIndex);
        frames(2);
    }
    // Runs while the members still exist: the recorded shops leave the world before both are
    // destroyed, and the shared preferences pointer is cleared before its store goes. Clearing the
    // language tables keeps this game's language out of the next test.
    ~GameAtMenu() {
        if (shops_installed) world.uninstall_instance<game::ShopLists>(shops);
        engine::install_preferences(nullptr);
        game::GameLanguage::unload();
    }
    GameAtMenu(const GameAtMenu&) = delete;
    GameAtMenu& operator=(const GameAtMenu&) = delete;

    void frames(int count) {
        for (int i = 0; i < count; ++i) world.tick(kFrame);
    }
    // Rounds to the nearest frame, so 0.3 s is 18 ticks even if the division lands just under 18.
    // The ticks go on while the time scale is 0, so this also waits out panels over a paused run.
    void seconds(double real) { frames(static_cast<int>(real / kFrame + 0.5)); }
    engine::UiDriver ui() { return engine::UiDriver(world, *world.system<engine::UiInput>()); }
    // A path that is not found counts as hidden, just like an object switched off itself or
    // through a parent. Tests that expect false therefore gain from seeing the same path shown at
    // another point.
    bool shown(const std::string& path) {
        engine::GameObject* object = world.find(path);
        return object && object->active_in_hierarchy();
    }
    game::MainMenuCTL& menu() { return *world.instance<game::MainMenuCTL>(); }
    game::Func& saved() { return *world.instance<game::Func>(); }
    // Takes the real shop lists out before the recording ones go in, and does not put them back:
    // the swap lasts for the rest of this game. The flag tells the destructor that there is
    // something to uninstall.
    void use_recorded_shops() {
        if (game::ShopLists* real = world.instance<game::ShopLists>()) world.uninstall_instance(*real);
        world.install_instance<game::ShopLists>(shops);
        shops_installed = true;
    }
    // Straight into a run on map 1, as a tap on its card would.
    void start_run() {
        // A failed ASSERT returns from this helper, not from the test that called it; the test is
        // marked as failed but carries on.
        ASSERT_FALSE(app::start_run(world, app::RunChoice{}).has_value());
        frames(2);
    }

    engine::MemoryPreferenceStore store;  // before the world, which holds on to it
    // Declared before the world, like the store, so that it outlives the world that may still
    // point to it.
    RecordedShops shops;
    bool shops_installed = false;
    engine::World world{7};
    bool loaded = false;
};

// The rows hold the On and Off labels and are what the checks read; the Switch child below each is
// what gets tapped. These paths must match the names in the scene's tree.
constexpr const char* kSoundRow = "MenuCanvas/Settings/Panel/Sound";
constexpr const char* kSlowRow = "MenuCanvas/Settings/Panel/Slow";
constexpr const char* kSoundSwitch = "MenuCanvas/Settings/Panel/Sound/Switch";
constexpr const char* kSlowSwitch = "MenuCanvas/Settings/Panel/Slow/Switch";
constexpr const char* kMotionRow = "MenuCanvas/Settings/Panel/Motion";
constexpr const char* kMotionSwitch = "MenuCanvas/Settings/Panel/Motion/Switch";
constexpr const char* kAnalyticsRow = "MenuCanvas/Settings/Panel/Analytics";
constexpr const char* kAnalyticsSwitch = "MenuCanvas/Settings/Panel/Analytics/Switch";

// A copy of what one switch shows at one moment, so later taps do not change it. The two labels
// are kept apart because both shown, or neither, would be wrong too.
struct SwitchOnScreen {
    bool on_label, off_label;
    engine::Vec3 knob;
    std::string track;
};

// `row` is the settings row ("MenuCanvas/Settings/Panel/Sound").
SwitchOnScreen switch_on_screen(GameAtMenu& game, const std::string& row) {
    // Open the settings panel first: a label under a hidden panel reads as not shown whatever the
    // switch's state. The knob is read in local coordinates, so its -32 and 32 do not depend on
    // where the panel stands. The row must exist, as the knob and the track are used without a
    // null check.
    engine::GameObject* knob = game.world.find(row + "/Switch/Knob");
    return {game.shown(row + "/On"), game.shown(row + "/Off"), knob->transform().local_position(),
            game.world.find(row + "/Switch")->get_component<engine::UiSprite>()->sprite()};
}

}  // namespace

TEST(GameScreens, OpensAtTheMainMenuWithTheRunScreenHidden) {
    GameAtMenu game;
    ASSERT_TRUE(game.loaded);
    EXPECT_TRUE(game.shown("MenuCanvas/MainMenu"));
    EXPECT_FALSE(game.shown("Canvas"));
    EXPECT_FALSE(game.shown("MenuCanvas/Pause"));
    EXPECT_FALSE(game.shown("MenuCanvas/Settings"));
    // The set-up writes "New" itself but not this key, and the default here is 0, so a 1 can come
    // only from the game's own start.
    EXPECT_EQ(game.store.get_int("firstLogin", 0), 1) << "the install's first start is written down";
}

// The saved switch states as the game starts: 1 on, -1 off, anything else as the panel is drawn.
TEST(GameScreens, TheSwitchesShowTheSavedStatesAtStart) {
    struct Case {
        float saved;
        bool on_label, off_label;
        float knob_x;
        const char* track;
    };
    // The third case, 0.5, is neither 1 nor -1: the switch must stay as drawn, with the On label,
    // the knob at 32 and the track "Set_on".
    for (const Case& c : {Case{1, true, false, 32, "Set_on"}, Case{-1, false, true, -32, "Set_off"},
                          Case{0.5f, true, false, 32, "Set_on"}}) {
        // A new game for each value, because the saved states are applied at the start. The three
        // rows can share it, since the loop below opens and closes the panel without tapping a
        // switch.
        GameAtMenu game({{"Sound", c.saved}, {"Slow", c.saved}, {"ReducedMotion", c.saved}});
        for (const char* path : {kSoundRow, kSlowRow, kMotionRow}) {
            SCOPED_TRACE(std::string(path) + " saved " + std::to_string(c.saved));
            game.ui().tap("MenuCanvas/MainMenu/BtnSettings");
            game.seconds(0.3);
            const SwitchOnScreen open = switch_on_screen(game, path);
            EXPECT_EQ(open.on_label, c.on_label);
            EXPECT_EQ(open.off_label, c.off_label);
            EXPECT_FLOAT_EQ(open.knob.x, c.knob_x);
            EXPECT_EQ(open.track, c.track);
            game.ui().tap("MenuCanvas/Settings/Panel/BtnClose");
            game.seconds(0.3);
        }
    }
}

// Nothing is saved beforehand, so this also fixes the default: reduced motion starts at -1,
// whereas slow motion is expected at 1. Both directions are tapped, to show that the switch can be
// undone.
TEST(GameScreens, ReducedMotionStartsOffAndItsSwitchTurnsItOnAndOff) {
    GameAtMenu game;
    game.ui().tap("MenuCanvas/MainMenu/BtnSettings");
    game.seconds(0.3);
    EXPECT_TRUE(switch_on_screen(game, kMotionRow).off_label);
    EXPECT_FLOAT_EQ(game.saved().ReducedMotion, -1);
    game.ui().tap(kMotionSwitch);
    game.seconds(0.4);
    EXPECT_FLOAT_EQ(game.saved().ReducedMotion, 1);
    const SwitchOnScreen on = switch_on_screen(game, kMotionRow);
    EXPECT_TRUE(on.on_label);
    EXPECT_FLOAT_EQ(on.knob.x, 32);
    EXPECT_FLOAT_EQ(game.saved().Slow, 1) << "slow motion is a switch of its own";
    game.ui().tap(kMotionSwitch);
    game.seconds(0.4);
    EXPECT_FLOAT_EQ(game.saved().ReducedMotion, -1);
    EXPECT_TRUE(switch_on_screen(game, kMotionRow).off_label);
}

// The off state is checked in full before the second tap; otherwise a switch that ignored both
// taps would pass, as it starts and ends on. The knob has to go from 32 to -32 and back to exactly
// 32, so a slide that stopped short or overshot would show.
TEST(GameScreens, SoundOffThenOnLeavesItOnWithTheKnobBackAndTheSavedValueOne) {
    GameAtMenu game;
    game.ui().tap("MenuCanvas/MainMenu/BtnSettings");
    game.seconds(0.3);
    game.ui().tap(kSoundSwitch);
    game.seconds(0.4);
    EXPECT_FLOAT_EQ(game.saved().Sound, -1);
    SwitchOnScreen off = switch_on_screen(game, kSoundRow);
    EXPECT_FALSE(off.on_label);
    EXPECT_TRUE(off.off_label);
    EXPECT_FLOAT_EQ(off.knob.x, -32);
    EXPECT_EQ(off.track, "Set_off");

    game.ui().tap(kSoundSwitch);
    game.seconds(0.4);
    EXPECT_FLOAT_EQ(game.saved().Sound, 1);
    SwitchOnScreen on = switch_on_screen(game, kSoundRow);
    EXPECT_TRUE(on.on_label);
    EXPECT_FALSE(on.off_label);
    EXPECT_FLOAT_EQ(on.knob.x, 32) << "the knob slides back to its on position";
    EXPECT_EQ(on.track, "Set_on");

    // Sound is back at 1 by now, so turning Slow to -1 would reveal a switch that writes to the
    // other's value.
    game.ui().tap(kSlowSwitch);
    game.seconds(0.4);
    EXPECT_FLOAT_EQ(game.saved().Slow, -1);
    EXPECT_FLOAT_EQ(game.saved().Sound, 1) << "each switch keeps its own value";
}

// The analytics switch: on when never saved, shown as saved, and each tap flips it and its
// saved value (1 on, -1 off) without touching the other switches.
TEST(GameScreens, TheAnalyticsSwitchShowsItsSavedStateAndFlips) {
    struct Case {
        // A list rather than a number, so that the empty one can stand for a key that was never
        // saved, which differs from any saved value.
        std::vector<std::pair<const char*, float>> saved;
        bool on;
    };
    for (const Case& c : {Case{{}, true}, Case{{{"Analytics", 1}}, true}, Case{{{"Analytics", -1}}, false}}) {
        SCOPED_TRACE(c.saved.empty() ? "never saved" : std::to_string(c.saved[0].second));
        GameAtMenu game(c.saved);
        game.ui().tap("MenuCanvas/MainMenu/BtnSettings");
        game.seconds(0.3);
        const SwitchOnScreen start = switch_on_screen(game, kAnalyticsRow);
        EXPECT_EQ(start.on_label, c.on);
        EXPECT_EQ(start.off_label, !c.on);
        EXPECT_FLOAT_EQ(start.knob.x, c.on ? 32 : -32);
        EXPECT_EQ(start.track, c.on ? "Set_on" : "Set_off");

        game.ui().tap(kAnalyticsSwitch);
        game.seconds(0.4);
        EXPECT_EQ(game::analytics_switch::on(), !c.on);
        // Read from the store itself, so the flip is known to have reached the save and not just
        // the switch in memory. For a saved -1 the row starts off with the knob at -32; one tap
        // makes it on, saves 1 and moves the knob to 32.
        EXPECT_FLOAT_EQ(game.store.get_float("Analytics"), c.on ? -1 : 1);
        const SwitchOnScreen flipped = switch_on_screen(game, kAnalyticsRow);
        EXPECT_EQ(flipped.on_label, !c.on);
        EXPECT_FLOAT_EQ(flipped.knob.x, c.on ? -32 : 32);
        EXPECT_EQ(flipped.track, c.on ? "Set_off" : "Set_on");
        EXPECT_FLOAT_EQ(game.saved().Sound, 1);
        EXPECT_FLOAT_EQ(game.saved().Slow, 1);
    }
}

TEST(GameScreens, PauseStopsTimeAndResumingPassesThroughAnInterstitial) {
    GameAtMenu game;
    game.start_run();
    EXPECT_TRUE(game.shown("Canvas/Hud"));
    EXPECT_FALSE(game.shown("MenuCanvas/MainMenu"));
    game.ui().tap("Canvas/Hud/BtnPause");
    game.seconds(0.3);
    EXPECT_TRUE(game.shown("MenuCanvas/Pause"));
    EXPECT_FLOAT_EQ(game.world.time().time_scale(), 0);
    // Taken once the scale is 0. The 30 ticks that follow each add a step scaled by 0, so game
    // time must match exactly, not just nearly.
    const double frozen = game.world.time().time();
    game.seconds(0.5);
    EXPECT_DOUBLE_EQ(game.world.time().time(), frozen) << "nothing moves behind the pause panel";

    // The desktop has no interstitial, so the request closes at once and the panel goes with it.
    game.ui().tap("MenuCanvas/Pause/Panel/BtnResume");
    game.frames(2);
    EXPECT_FALSE(game.menu().IsAdShow);
    EXPECT_FALSE(game.shown("MenuCanvas/Pause"));
    EXPECT_FLOAT_EQ(game.world.time().time_scale(), 1);
}

TEST(GameScreens, GoingToTheBackgroundPausesARunButNotWhileAnAdIsUp) {
    {
        GameAtMenu game;
        game.world.set_application_paused(true);
        game.frames(1);
        EXPECT_FALSE(game.shown("MenuCanvas/Pause")) << "no run, no pause";
        game.world.set_application_paused(false);
        game.start_run();
        game.world.set_application_paused(true);
        game.frames(1);
        EXPECT_TRUE(game.shown("MenuCanvas/Pause"));
        EXPECT_FLOAT_EQ(game.world.time().time_scale(), 0);
        game.world.set_application_paused(false);
        game.frames(1);
        EXPECT_TRUE(game.shown("MenuCanvas/Pause")) << "coming back does nothing";
    }
    {
        // The first game has ended with its block. Two games must not overlap: they share one
        // installed preference store, and the destructor of the first would take it away from the
        // second.
        GameAtMenu game;
        game.start_run();
        // Set by hand to stand for an ad on screen. The run and the loss of focus are the same as
        // above, so this flag alone accounts for the missing pause panel.
        game.world.instance<game::BridgeController>()->maxAds = true;
        game.world.set_application_paused(true);
        game.frames(1);
        EXPECT_FALSE(game.shown("MenuCanvas/Pause")) << "the ad sent the game away, not the player";
    }
}

// A gamepad's Start sends "pause": it pauses a run and resumes it, and means nothing elsewhere.
TEST(GameScreens, ThePauseActionPausesAndResumesARunOnly) {
    GameAtMenu game;
    engine::UiInput& ui = *game.world.system<engine::UiInput>();
    // The result tells whether the action was taken. At the menu it must be refused and must also
    // leave the screens alone, so both are checked; during a run the same call returns true for
    // pausing and for resuming.
    EXPECT_FALSE(ui.action_down("pause")) << "the main menu has nothing to pause";
    ui.action_up("pause");
    game.seconds(0.3);
    EXPECT_TRUE(game.shown("MenuCanvas/MainMenu"));
    EXPECT_FALSE(game.shown("MenuCanvas/QuitConfirm")) << "pause is not back";

    game.start_run();
    EXPECT_TRUE(ui.action_down("pause"));
    ui.action_up("pause");
    game.seconds(0.3);
    EXPECT_TRUE(game.shown("MenuCanvas/Pause"));
    EXPECT_FLOAT_EQ(game.world.time().time_scale(), 0);
    EXPECT_TRUE(ui.action_down("pause"));
    ui.action_up("pause");
    game.frames(2);
    EXPECT_FALSE(game.shown("MenuCanvas/Pause"));
    EXPECT_FLOAT_EQ(game.world.time().time_scale(), 1);
}

TEST(GameScreens, EveryFifthWayBackToLevelSelectSuggestsAMap) {
    GameAtMenu game;
    game.use_recorded_shops();
    game.start_run();
    game::GamePlayCTL* run = game.world.instance<game::GamePlayCTL>();
    for (int back = 1; back <= 10; ++back) {
        SCOPED_TRACE("way back " + std::to_string(back));
        // Going back hides the run screen, so each round must bring it up again before the pause
        // button can be tapped.
        game.menu().ShowGamePlay();
        game.frames(1);
        game.ui().tap("Canvas/Hud/BtnPause");
        game.frames(1);
        game.ui().tap("MenuCanvas/Pause/Panel/BtnLevelSelect");
        game.frames(2);
        EXPECT_FALSE(game.shown("Canvas"));
        EXPECT_FALSE(game.shown("MenuCanvas/Pause"));
        EXPECT_FLOAT_EQ(game.world.time().time_scale(), 1);
        // Whole division counts the suggestions and the remainder is the counter: way back 4 gives
        // 0 and 4, way back 5 gives 1 and 0, and way back 10 gives 2 and 0.
        EXPECT_EQ(game.shops.suggestions, back / 5);
        EXPECT_EQ(run->countSuggestBackMenu, back % 5);
    }
    // A suggestion after finished runs starts the count again.
    run->countSuggestBackMenu = 3;
    run->countSuggestEndGame = 0;
    game.menu().BackToMenu();
    // From 3, this one way back makes 4, still one short of the fifth, so nothing resets the
    // counter here.
    EXPECT_EQ(run->countSuggestBackMenu, 4);
}

TEST(GameScreens, ARunLeftHalfWayScoresNothingBehindTheMenu) {
    GameAtMenu game;
    game.start_run();
    game::GamePlayCTL* run = game.world.instance<game::GamePlayCTL>();
    // Holding and releasing the start button launches the run; the half second after it lets the
    // vehicle get under way, so the run is left in motion.
    game.ui().hold("Canvas/Hud/Launch/BtnStart", 1.0);
    game.seconds(0.5);
    game.menu().BackToMenu();
    game.frames(1);
    // Read one frame after leaving, so points from the last moment of the run are allowed. Any
    // made in the 180 frames after that would be counted behind the menu and fail the test.
    const int score = run->Score;
    game.seconds(3);
    EXPECT_EQ(run->Score, score);
    // Asks for the object's own switch, not the state it gets from its parents: the run's objects
    // must be turned off themselves, not just be under something hidden.
    EXPECT_FALSE(run->_ParentInstantiate->active_self());
}

TEST(GameScreens, EscapeAtTheMainMenuAsksBeforeQuittingAndNoStays) {
    GameAtMenu game;
    game.ui().tap("MenuCanvas/MainMenu/BtnQuit");
    game.seconds(0.3);
    EXPECT_TRUE(game.shown("MenuCanvas/QuitConfirm"));
    game.ui().tap("MenuCanvas/QuitConfirm/Panel/BtnNo");
    game.seconds(0.3);
    EXPECT_FALSE(game.shown("MenuCanvas/QuitConfirm"));
    EXPECT_TRUE(game.shown("MenuCanvas/MainMenu"));
}

TEST(GameScreens, YesToTheQuitQuestionAsksTheAppToClose) {
    GameAtMenu game;
    game.ui().tap("MenuCanvas/MainMenu/BtnQuit");
    game.seconds(0.3);
    // Checked with the question already open, so the request is shown to come from the answer and
    // not from asking.
    EXPECT_FALSE(game.world.quit_requested());
    game.ui().tap("MenuCanvas/QuitConfirm/Panel/BtnYes");
    EXPECT_TRUE(game.world.quit_requested());
}

// Rating pays its 555 coins once: the second press of the rate button only closes the panel.
TEST(GameScreens, RatingTwiceFromTheRatePanelPaysAtMostOnce) {
    GameAtMenu game({{"Coin", 100}});
    game::BridgeController* facade = game.world.instance<game::BridgeController>();
    ASSERT_NE(facade, nullptr);
    // Turns the reward on, so the first press has something to pay and the second could pay again
    // if nothing stopped it.
    facade->set_IsRewardRateGame(true);
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        game.menu().ActivePnlRate(true);
        game.frames(1);
        // Expected on both presses: the line stays even after the reward has been paid, so it is
        // no sign that another payment is due.
        EXPECT_TRUE(game.shown("MenuCanvas/Rate/Panel/TxtRate")) << "the reward line shows when rating pays";
        game.ui().tap("MenuCanvas/Rate/Panel/BtnRate");
        game.frames(1);
        EXPECT_FALSE(game.shown("MenuCanvas/Rate"));
        game.seconds(6);  // the reward popup has come and gone
        // 100 + 555 = 655 after the first press, and the same after the second; a second payment
        // would make it 1210. The long wait above gives a late payment time to arrive.
        EXPECT_FLOAT_EQ(game.saved().Coin, 655);
        EXPECT_TRUE(game.saved().IsRate);
    }
}

// Escape goes back one screen wherever the player is: out of an open shop, out of prop placement,
// then to pause; from the pause panel back into the run.
TEST(GameScreens, EscapeGoesBackOneScreenAtATime) {
    GameAtMenu game;
    game.start_run();
    // One full press and release, then 30 frames for the screen to open or close. These are plain
    // ticks, so the wait works the same from the pause panel, where game time stands still.
    const auto escape = [&] {
        game.world.system<engine::UiInput>()->action_down("back");
        game.world.system<engine::UiInput>()->action_up("back");
        game.seconds(0.5);
    };
    game.ui().tap("Canvas/Hud/Left/BtnVehicle");
    game.seconds(0.5);
    ASSERT_TRUE(game.shown("Canvas/VehicleShop"));
    escape();
    EXPECT_FALSE(game.shown("Canvas/VehicleShop"));
    EXPECT_FALSE(game.shown("MenuCanvas/Pause")) << "closing the shop is the one step back";

    game.ui().tap("Canvas/Hud/Left/BtnProp/Button");
    game.seconds(1);
    ASSERT_TRUE(game.shown("Canvas/Hud/PropPlacement"));
    escape();
    EXPECT_FALSE(game.shown("Canvas/Hud/PropPlacement"));
    EXPECT_FALSE(game.shown("MenuCanvas/Pause"));

    // The shop and the placement are both closed by now, so the same key has nothing nearer to
    // leave and opens the pause panel; the next press closes that and sets time going again.
    escape();
    EXPECT_TRUE(game.shown("MenuCanvas/Pause"));
    escape();
    EXPECT_FALSE(game.shown("MenuCanvas/Pause"));
    EXPECT_FLOAT_EQ(game.world.time().time_scale(), 1);
}
