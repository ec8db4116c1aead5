// The settings panel's render scale: read from the save (a damaged value as the nearest scale),
// shown on its button, cycled by taps and saved, and given to the drawing; the command line's
// scale wins for the launch.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/ui_driver.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/i18n/game_language.hpp"
#include "game/state/func.hpp"

namespace {

// A game is started on an in-memory store, its settings panel is worked by taps, and the scale is
// then read back from three places. Those are the button's caption, the game's saved state and the
// render system. They agree in an ordinary launch and part ways when a scale is pinned. DrawnGame
// must get its saved value before the systems are installed, and a tap needs a few frames before
// its effect is read.
constexpr double kStep = 1.0 / 60.0;
constexpr const char* kButton = "MenuCanvas/Settings/Panel/RenderScale/BtnRenderScale";

// The game at its main menu, drawn headless, on a save that may hold a render scale already.
class DrawnGame {
public:
    // The order matters. The store is installed and filled before the systems that are given it,
    // the pin needs the render system to exist, and the scene loads last, so it starts with the
    // saved value, the pin and the screen size in place. The two frames let it settle before a
    // test touches it. A failed load shows only in loaded, which each test must check first.
    DrawnGame(std::optional<float> saved, std::optional<float> pinned) {
        game::GameLanguage::unload();
        engine::DisplayOptions options;
        options.headless = true;
        options.width = 640;
        options.height = 360;
        display = engine::Display::open(options);
        engine::install_preferences(&store);
        store.set_float("New", 1);  // not a first launch: the value below stays
        if (saved) store.set_float("RenderScale", *saved);
        world = std::make_unique<engine::World>(5);
        app::install_game_systems(*world, store, app::GameSetup{engine::Resources::built_in_root(), true, display.get(), nullptr});
        if (pinned) render().pin_render_scale(*pinned);  // as main() does for --render-scale
        world->system<engine::UiInput>()->screen_resized({640, 360});
        loaded = engine::Assets::of(*world).scenes().load_scene(app::kGameSceneIndex);
        frames(2);
    }
    ~DrawnGame() {
        // The world goes first, while the preferences it was started with are still installed.
        // Left to the members' own destruction it would outlive the uninstall below.
        world.reset();
        engine::install_preferences(nullptr);
        game::GameLanguage::unload();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) world->tick(kStep);
    }
    engine::RenderSystem& render() { return *world->system<engine::RenderSystem>(); }
    engine::UiDriver ui() { return engine::UiDriver(*world, *world->system<engine::UiInput>()); }
    std::string shown_scale() {
        engine::GameObject* caption = world->find(std::string(kButton) + "/Caption");
        // A missing caption gives a text that matches no scale, so the test fails readably.
        return caption ? caption->get_component<engine::UiLabel>()->text() : "no caption";
    }
    float saved() { return world->instance<game::Func>()->RenderScale; }
    void open_settings() {
        ui().tap("MenuCanvas/MainMenu/BtnSettings");
        // Twenty steps of 1/60 s give the panel a third of a second before it is read or tapped.
        frames(20);
    }

    // Members are destroyed in reverse order, so store and display, declared before the world,
    // outlast it.
    engine::MemoryPreferenceStore store;
    std::unique_ptr<engine::Display> display;
    std::unique_ptr<engine::World> world;
    bool loaded = false;
};

TEST(RenderScaleSetting, TheSavedScaleIsShownAndDrawnAtAndADamagedOneReadsAsTheNearest) {
    struct Case {
        std::optional<float> saved;
        float scale;
        const char* shown;
    };
    // The scales are 1, 0.75 and 0.5. A saved 0.8 lies 0.05 from 0.75 and 0.2 from 1, so it reads
    // as 0.75; 0.3 and 7 fall outside the range and take the nearer end. NaN has no nearest scale
    // and reads as 1, like an empty save.
    for (const Case& c : {Case{std::nullopt, 1, "100 %"}, Case{0.75f, 0.75f, "75 %"}, Case{0.5f, 0.5f, "50 %"},
                          Case{0.3f, 0.5f, "50 %"}, Case{7, 1, "100 %"}, Case{0.8f, 0.75f, "75 %"},
                          Case{std::numeric_limits<float>::quiet_NaN(), 1, "100 %"}}) {
        SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "nothing saved");
        DrawnGame game(c.saved, std::nullopt);
        ASSERT_TRUE(game.loaded);
        game.open_settings();
        EXPECT_EQ(game.shown_scale(), c.shown);
        // Exact comparison works here because 1, 0.75 and 0.5 have exact float values.
        EXPECT_EQ(game.render().render_scale(), c.scale);
    }
}

TEST(RenderScaleSetting, ATapMovesToTheNextScaleSavesItAndDrawsAtIt) {
    DrawnGame game(std::nullopt, std::nullopt);
    ASSERT_TRUE(game.loaded);
    game.open_settings();
    // One game runs through the whole loop, so each tap starts from the scale before it: 1 to
    // 0.75, to 0.5, and round to 1 again.
    for (float next : {0.75f, 0.5f, 1.0f}) {
        game.ui().tap(kButton);
        game.frames(2);
        EXPECT_FLOAT_EQ(game.saved(), next);
        EXPECT_EQ(game.render().render_scale(), next);
        EXPECT_EQ(game.shown_scale(), std::to_string(static_cast<int>(std::lround(next * 100))) + " %");
    }
}

TEST(RenderScaleSetting, TheCommandLinesScaleWinsForTheLaunchAndTheRowStillSaves) {
    // The saved and the pinned scale differ, so each check can tell which of them it is seeing.
    DrawnGame game(0.75f, 0.5f);
    ASSERT_TRUE(game.loaded);
    game.open_settings();
    EXPECT_EQ(game.render().render_scale(), 0.5f);
    EXPECT_EQ(game.shown_scale(), "75 %") << "the row shows what is saved";
    game.ui().tap(kButton);
    game.frames(2);
    EXPECT_FLOAT_EQ(game.saved(), 0.5f);
    // The first tap saved 0.5, which equals the pin. Only this second one, saving 1, shows that
    // the drawing stays at 0.5 whatever the row saves.
    game.ui().tap(kButton);
    game.frames(2);
    EXPECT_FLOAT_EQ(game.saved(), 1);
    EXPECT_EQ(game.render().render_scale(), 0.5f) << "for the next launch only";
}

}  // namespace
