#pragma once
// The game scene as the app builds it, headless and undrawn, on an in-memory save store, with a
// run set up as the player finds it before a launch: the shop lists built from the shipped
// content tables, the run screen with its three shops, level select and the map suggestion.
// Two stand-ins sit behind the engine's and the menu's interfaces: an atlas that knows the
// shipped sprites plus a few test pictures of chosen sizes, and a menu that forwards everything
// to the real main menu but grants rewarded videos when the test says so (the desktop has none).

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "app/game_setup.hpp"
#include "app/quick_run.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/ui/sprite_size_provider.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_driver.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/i18n/game_language.hpp"
#include "game/menu/level_ctl.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/seams/menu_services.hpp"
#include "game/state/func.hpp"

namespace game::testing {

// Pictures of known pixel sizes: "test_WxH" is W by H; the shipped card art is 320 x 200 (maps)
// and 160 x 160 (props); nothing else exists.
class TestAtlas : public engine::SpriteSizeProvider {
public:
    std::optional<engine::Vec2> native_size(std::string_view name) const override {
        const std::string text(name);
        if (text.rfind("card_map_", 0) == 0) return engine::Vec2{320, 200};
        if (text.rfind("card_prop_", 0) == 0) return engine::Vec2{160, 160};
        int w = 0, h = 0;
        if (std::sscanf(text.c_str(), "test_%dx%d", &w, &h) == 2) return engine::Vec2{float(w), float(h)};
        return std::nullopt;
    }
};

// What a test reads of the scene by path: whether an object shows, a label's text, and frames of
// 1/60 s played for a span of time.
inline bool shown_at(const engine::World& world, const std::string& path) {
    const engine::GameObject* found = world.find(path);
    return found && found->active_in_hierarchy();
}
inline std::string text_at(const engine::World& world, const std::string& path) {
    const engine::GameObject* found = world.find(path);
    const auto* label = found ? found->get_component<engine::UiLabel>() : nullptr;
    return label ? label->text() : "<no label at " + path + ">";
}
inline void run_frames_for(engine::World& world, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / (1.0 / 60.0) + 0.5); ++i) world.tick(1.0 / 60.0);
}

// The real main menu, with rewarded videos that are granted while `grant_videos` is on.
class RewardingMenu : public MenuServices {
public:
    explicit RewardingMenu(MainMenuCTL& menu) : menu_(menu) {}
    bool grant_videos = true;
    int videos_asked = 0;

    void InterAds(bool isNext, std::function<void()> onClosed) override { menu_.InterAds(isNext, std::move(onClosed)); }
    void RewardAds(std::function<void()> onRewarded, std::function<void()> onClosed) override {
        ++videos_asked;
        if (grant_videos && onRewarded) onRewarded();
        else menu_.RewardAds(nullptr, std::move(onClosed));  // the desktop's: no video
    }
    void SetCoin(int coin, float delay) override { menu_.SetCoin(coin, delay); }
    void ShowPnlCoin(int textCoin) override { menu_.ShowPnlCoin(textCoin); }
    void StartAnimCoin(engine::Vec2 start, bool havezone, engine::Vec2 zone) override { menu_.StartAnimCoin(start, havezone, zone); }
    void PlayTweenEndGame() override { menu_.PlayTweenEndGame(); }
    void PlayTweenShop(int shop) override { menu_.PlayTweenShop(shop); }
    void ActivePnlRate(bool active) override { menu_.ActivePnlRate(active); }
    void ClickButton() override { menu_.ClickButton(); }
    void set_ad_showing(bool showing) override { menu_.set_ad_showing(showing); }
    void ActivePause() override { menu_.ActivePause(); }
    void BackToMenu() override { menu_.BackToMenu(); }

    // Puts a granting menu in the world's place of the main menu's services (`held` keeps it),
    // and takes it out again before the world goes.
    static void swap_in(engine::World& world, std::optional<RewardingMenu>& held) {
        MainMenuCTL* menu = world.instance<MainMenuCTL>();
        if (!menu) return;
        world.uninstall_instance<MenuServices>(*menu);
        held.emplace(*menu);
        world.install_instance<MenuServices>(*held);
    }
    static void swap_out(engine::World& world, std::optional<RewardingMenu>& held) {
        if (held) world.uninstall_instance<MenuServices>(*held);
    }

private:
    MainMenuCTL& menu_;
};

struct ShopWorld {
    static constexpr double kFrame = 1.0 / 60.0;

    engine::PreferenceStore& store;
    TestAtlas atlas;
    engine::World world{5};
    std::optional<RewardingMenu> rewards;

    // `store` outlives the world and may carry a save from an earlier launch.
    explicit ShopWorld(engine::PreferenceStore& save) : store(save) {
        GameLanguage::unload();  // the tables follow this world's saved language
        engine::install_preferences(&store);
        app::install_game_systems(world, store, app::GameSetup{engine::Resources::built_in_root(), true, nullptr, nullptr});
        world.system<engine::UiInput>()->screen_resized({1280, 720});
        loaded = engine::Assets::of(world).scenes().load_scene(app::kGameSceneIndex);
        if (!loaded) return;
        for (const char* canvas : {"Canvas", "MenuCanvas"})
            if (engine::GameObject* object = world.find(canvas))
                object->get_component<engine::UiCanvas>()->set_sprite_sizes(&atlas);
        world.tick(kFrame);
        started = !app::start_run(world, app::RunChoice{});
        world.tick(kFrame);
        RewardingMenu::swap_in(world, rewards);
    }
    ~ShopWorld() {
        RewardingMenu::swap_out(world, rewards);
        engine::install_preferences(nullptr);
        GameLanguage::unload();
    }
    ShopWorld(const ShopWorld&) = delete;
    ShopWorld& operator=(const ShopWorld&) = delete;

    Func& saved() const { return *world.instance<Func>(); }
    LevelCTL& shops() const { return *world.instance<LevelCTL>(); }
    GamePlayCTL& run() const { return *world.instance<GamePlayCTL>(); }
    engine::UiDriver driver() { return engine::UiDriver(world, *world.system<engine::UiInput>()); }

    engine::GameObject* object(const std::string& path) const { return world.find(path); }
    bool shown(const std::string& path) const { return shown_at(world, path); }
    std::string text(const std::string& path) const { return text_at(world, path); }
    void run_for(double seconds) { run_frames_for(world, seconds); }

    bool loaded = false;
    bool started = false;
};

}  // namespace game::testing
