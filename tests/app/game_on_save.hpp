#pragma once
// The game as main() builds it, headless and undrawn, on a given save store: for the tests of
// what the player's save goes through at start (how it opened, the first-launch reset, values of
// another type) and what the run screen tells of it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game_setup.hpp"
#include "app/quick_run.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "engine/ui/ui_driver.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/i18n/game_language.hpp"
#include "tests/prefs/test_files.hpp"

namespace app_test {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kPanel = "Overlay/SaveNotice/Panel";

// The system language a fresh save starts in, for the life of the guard.
class SystemLanguage {
public:
    explicit SystemLanguage(const char* locale) {
        if (const char* old = std::getenv("LC_ALL")) old_ = old;
        setenv("LC_ALL", locale, 1);
    }
    ~SystemLanguage() {
        if (old_) setenv("LC_ALL", old_->c_str(), 1);
        else unsetenv("LC_ALL");
    }
    SystemLanguage(const SystemLanguage&) = delete;
    SystemLanguage& operator=(const SystemLanguage&) = delete;

private:
    std::optional<std::string> old_;
};

// The game as main() builds it, headless and undrawn, on the given store and its opening.
class GameOnSave {
public:
    // No opening: nothing handed over, as in the simulation.
    GameOnSave(engine::PreferenceStore& store, std::optional<engine::StoreOpening> handed_over)
        : opening(std::move(handed_over)) {
        game::GameLanguage::unload();  // the tables follow this world's saved language
        engine::install_preferences(&store);
        app::install_game_systems(world, store,
                                  app::GameSetup{engine::Resources::built_in_root(), true, nullptr,
                                                 opening ? &*opening : nullptr});
        world.system<engine::UiInput>()->screen_resized({1280, 720});
        loaded = engine::Assets::of(world).scenes().load_scene(app::kGameSceneIndex);
        world.tick(kFrame);
        error = app::start_run(world, app::RunChoice{});
        world.tick(kFrame);
    }
    ~GameOnSave() {
        engine::install_preferences(nullptr);
        game::GameLanguage::unload();
    }
    GameOnSave(const GameOnSave&) = delete;
    GameOnSave& operator=(const GameOnSave&) = delete;

    bool shown() {
        engine::GameObject* panel = world.find(kPanel);
        return panel && panel->active_in_hierarchy();
    }
    std::string text(const std::string& label) {
        engine::GameObject* found = world.find(std::string(kPanel) + "/" + label);
        auto* text = found ? found->get_component<engine::UiLabel>() : nullptr;
        return text ? text->text() : "<no label " + label + ">";
    }
    void real_seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.tick(kFrame);
    }
    engine::UiDriver driver() { return engine::UiDriver(world, *world.system<engine::UiInput>()); }

    std::optional<engine::StoreOpening> opening;  // before the world, which holds on to it
    engine::World world{7};
    bool loaded = false;
    std::optional<app::StartProblem> error;
};

// The real store on a save that the set-up made, the way the game opens it.
struct OpenedSave {
    prefs_test::TempFolder folder;
    fs::path file;
    std::unique_ptr<engine::SqlitePreferenceStore> store;

    explicit OpenedSave(const std::function<fs::path(const prefs_test::TempFolder&)>& make_save)
        : file(make_save(folder)), store(engine::SqlitePreferenceStore::open(file)) {}
};

}  // namespace app_test
