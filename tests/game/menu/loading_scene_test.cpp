// The shipped loading scene as the app opens it, headless and undrawn, on a machine with no
// network (no web client, no configuration): it reaches the main menu well before the 8 s limit,
// the service objects live on into the game scene once each, and the loading screen speaks the
// player's language from its first frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/game_setup.hpp"
#include "app/start_up.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/prefs/store_opening.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/i18n/game_language.hpp"
#include "game/menu/loading.hpp"
#include "game/services/admob_controller.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/services/service_controller.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The device's language for the life of the guard (LC_ALL overrides the other variables).
class DeviceLanguage {
public:
    explicit DeviceLanguage(const char* locale) {
        if (const char* old = std::getenv("LC_ALL")) old_ = old;
        setenv("LC_ALL", locale, 1);
    }
    ~DeviceLanguage() {
        if (old_) setenv("LC_ALL", old_->c_str(), 1);
        else unsetenv("LC_ALL");
    }
    DeviceLanguage(const DeviceLanguage&) = delete;
    DeviceLanguage& operator=(const DeviceLanguage&) = delete;

private:
    std::optional<std::string> old_;
};

// The game as main() opens it without options, on an in-memory save.
class GameFromLoadingScreen {
public:
    engine::MemoryPreferenceStore store;
    engine::StoreOpening opening;
    engine::World world{1};
    bool loaded = false;

    // `saved_language`: the language of a player who has played before; none: a first launch.
    // `game_scene`: another scene at build index 1.
    explicit GameFromLoadingScreen(const char* saved_language = nullptr, const char* game_scene = nullptr) {
        game::GameLanguage::unload();
        engine::install_preferences(&store);
        if (saved_language) {
            store.set_string("New", "played before");
            store.set_string("Language", saved_language);
        }
        app::install_game_systems(world, store, app::GameSetup{engine::Resources::built_in_root(), true, nullptr, &opening});
        engine::SceneManager& scenes = engine::Assets::of(world).scenes();
        if (game_scene) scenes.set_build_list({"Scenes/Loading", game_scene});
        loaded = scenes.load_scene(app::kLoadingSceneIndex);
    }
    ~GameFromLoadingScreen() {
        engine::install_preferences(nullptr);
        game::GameLanguage::unload();
    }
    GameFromLoadingScreen(const GameFromLoadingScreen&) = delete;
    GameFromLoadingScreen& operator=(const GameFromLoadingScreen&) = delete;

    // Frames until the game scene is in place, then two for it to start (the second facade
    // goes at the end of its first frame, the main menu shows on Start).
    app::StartUp pass() {
        const app::StartUp state = app::pass_loading_screen(world, [this] {
            world.tick(kFrame);
            return true;
        });
        world.tick(kFrame);
        world.tick(kFrame);
        return state;
    }
    std::string text(const std::string& path) {
        engine::GameObject* object = world.find(path);
        auto* label = object ? object->get_component<engine::UiLabel>() : nullptr;
        return label ? label->text() : "(no label at " + path + ")";
    }
    bool shown(const std::string& path) {
        engine::GameObject* object = world.find(path);
        return object && object->active_in_hierarchy();
    }
};

TEST(LoadingScene, ReachesTheMainMenuWithoutWaitingWhenThereIsNoNetwork) {
    GameFromLoadingScreen game;
    ASSERT_TRUE(game.loaded);
    ASSERT_EQ(app::start_up(game.world), app::StartUp::Loading);
    game::BridgeController* facade = game.world.instance<game::BridgeController>();
    game::ServiceController* services = game.world.instance<game::ServiceController>();
    game::AdmobController* app_open = game.world.instance<game::AdmobController>();
    ASSERT_TRUE(facade && services && app_open) << "the loading scene brings the service objects";
    engine::GameObject* bar = game.world.find("LoadingCanvas/Bar/Fill");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(game.world.find("Loading")->get_component<game::Loading>()->loadingImg.get(), bar->get_component<engine::UiSprite>());
    EXPECT_FALSE(facade->isLoadGameSuccess);

    ASSERT_EQ(game.pass(), app::StartUp::Passed);
    EXPECT_LT(game.world.time().real_time(), game::Loading::kSettingsWaitLimit)
        << "a machine with no network waited for the remote settings";
    EXPECT_EQ(game.world.find("LoadingCanvas"), nullptr);
    EXPECT_TRUE(game.shown("MenuCanvas/MainMenu"));
    // The loading scene's services live on; the game scene's own facade gave way to the first one.
    EXPECT_EQ(game.world.find_objects_of_type<game::BridgeController>(true).size(), 1u);
    EXPECT_EQ(game.world.instance<game::BridgeController>(), facade);
    EXPECT_TRUE(facade->isLoadGameSuccess);
    EXPECT_EQ(game.world.instance<game::ServiceController>(), services);
    EXPECT_EQ(game.world.instance<game::AdmobController>(), app_open);
    EXPECT_EQ(game.world.find("ServiceController/AdmobController"), &app_open->game_object());
}

// The services wake in the loading scene, before the game scene's saved-state holder; the
// first-launch reset runs before them, so what they save is never taken for a lost save.
TEST(LoadingScene, AFirstLaunchStartsAFreshSaveBeforeTheServicesWrite) {
    GameFromLoadingScreen game;
    EXPECT_TRUE(game.store.has_key("New")) << "the reset ran as the loading scene woke";
    engine::preferences().set_int("CanShowAdsAOA", 1);  // a service's setting, saved early
    ASSERT_EQ(game.pass(), app::StartUp::Passed);
    EXPECT_EQ(game.opening.outcome, engine::StoreOpenOutcome::Opened) << "no save was put aside";
    EXPECT_EQ(game.store.get_int("CanShowAdsAOA"), 1) << "the game scene's reset kept the services' settings";
}

TEST(LoadingScene, SpeaksThePlayersLanguageAndTheGameGoesOnInIt) {
    struct Case {
        const char* saved;   // a returning player's language; nullptr: a first launch
        const char* device;  // the device's locale
        const char* loading, * play;
    };
    const Case cases[] = {
        {"Spanish", "ru_RU.UTF-8", "Cargando...", "Jugar"},
        {nullptr, "ru_RU.UTF-8", "Загрузка...", "Играть"},
        {nullptr, "fr_FR.UTF-8", "Loading...", "Play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved ? c.saved : "first launch") + " on " + c.device);
        DeviceLanguage device(c.device);
        GameFromLoadingScreen game(c.saved);
        game.world.tick(kFrame);
        EXPECT_EQ(game.text("LoadingCanvas/Caption"), c.loading);
        ASSERT_EQ(game.pass(), app::StartUp::Passed);
        EXPECT_EQ(game.text("MenuCanvas/MainMenu/BtnPlay/Caption"), c.play);
    }
}

TEST(LoadingScene, AGameSceneThatDoesNotLoadIsToldToTheApp) {
    GameFromLoadingScreen game(nullptr, "Scenes/Nowhere");
    ASSERT_TRUE(game.loaded);
    EXPECT_EQ(game.pass(), app::StartUp::Failed);
    EXPECT_NE(game.world.find("LoadingCanvas"), nullptr);
}

}  // namespace
