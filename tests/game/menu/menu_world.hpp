#pragma once
// A headless world holding a Func on an in-memory save store and a main menu built the way the
// game scene lays it out: coin labels, the reward popup with its coin pool, the pause and rate
// panels. Its content is tests/game/menu/fixtures: empty content tables, a coin template
// (Effects/MenuCoin) for coins made when the pool runs dry, and an English text table.
// Frames are fixed 1/60 s of real time.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/assets/template_ref.hpp"
#include "engine/audio/register_audio_components.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/ui/register_ui_components.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/effects/effect_coin.hpp"
#include "game/effects/register_effects_components.hpp"
#include "game/i18n/game_language.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/menu/register_menu_components.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/state/func.hpp"

namespace game::testing {

struct MenuWorld {
    static constexpr double kFrame = 1.0 / 60.0;

    engine::MemoryPreferenceStore store;
    engine::ComponentRegistry registry;
    engine::World world{7};
    engine::Assets* assets = nullptr;

    Func* func = nullptr;
    engine::GameObject* root = nullptr;
    std::vector<engine::UiLabel*> coin_labels;
    engine::GameObject* pnl_coin = nullptr;
    engine::UiLabel* txt_num_coin = nullptr;
    engine::TweenScale* pop = nullptr;
    engine::GameObject* coin_parent = nullptr;
    engine::GameObject* sprite_coin = nullptr;
    std::vector<EffectCoin*> pool;
    engine::GameObject* pnl_pause = nullptr;
    engine::GameObject* pnl_rate = nullptr;
    engine::GameObject* txt_rate = nullptr;
    engine::GameObject* txt_likeus = nullptr;
    engine::GameObject* txt_no_ad = nullptr;

    BridgeController* bridge = nullptr;
    std::vector<int> native_loads;  // placements the menu asked the facade's native panel for

    // `saved_coin` is in the store before the menu wakes; `pooled` coins wait hidden in the pool;
    // with `desktop_bridge` the ad facade is there (it has no ads), otherwise there is none.
    explicit MenuWorld(float saved_coin = 1000, int pooled = 5, bool desktop_bridge = false) {
        engine::install_preferences(&store);
        // The rooms the menu's templates name.
        engine::register_ui_components(registry);
        engine::register_audio_components(registry);
        register_effects_components(registry);
        register_menu_components(registry);
        world.time().set_fixed_delta(kFrame);
        assets = &engine::Assets::install(world, TW_MENU_FIXTURES, registry);
        func = &world.create("Func").add_component<Func>();
        func->Coin = saved_coin;
        if (desktop_bridge) {
            bridge = &world.create("BridgeController").add_component<BridgeController>();
            bridge->ACTION_LOAD_NATIVE = [this](int placement) { native_loads.push_back(placement); };
        }
        build(pooled);
    }
    ~MenuWorld() {
        GameLanguage::unload();  // the next world's table is read afresh
        engine::install_preferences(nullptr);
    }

    MainMenuCTL& menu() const { return *root->get_component<MainMenuCTL>(); }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }
    void run_for(double seconds) { tick(static_cast<int>(std::ceil(seconds / kFrame))); }

    // Each text the label takes while `seconds` of frames run, a repeat written once.
    std::vector<std::string> texts_over(const engine::UiLabel& label, double seconds) {
        std::vector<std::string> seen;
        const int frames = static_cast<int>(std::ceil(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            tick();
            if (seen.empty() || seen.back() != label.text()) seen.push_back(label.text());
        }
        return seen;
    }

    std::size_t coins_under_parent() const { return coin_parent->child_count(); }

private:
    engine::GameObject& object(const char* name, engine::GameObject* parent, bool active = true) {
        engine::GameObject& made = world.create(name, parent);
        made.set_active(active);
        return made;
    }

    void build(int pooled) {
        root = &world.create("MainMenu");
        root->set_active(false);  // woken once laid out, as a loaded scene is
        for (const char* name : {"CoinHome", "CoinShop"})
            coin_labels.push_back(&object(name, root).add_component<engine::UiLabel>());
        pnl_coin = &object("PnlCoin", root, false);
        txt_num_coin = &object("TxtNumCoin", pnl_coin, false).add_component<engine::UiLabel>();
        pop = &txt_num_coin->game_object().add_component<engine::TweenScale>();
        pop->set_values({1, 1, 1}, {1.4f, 1.4f, 1});
        pop->set_duration(0.2);
        pop->set_ignore_time_scale(true);
        pop->set_enabled(false);
        coin_parent = &object("Coins", pnl_coin);
        sprite_coin = &object("SpriteCoin", pnl_coin);
        sprite_coin->transform().set_local_position({3, 4, 0});
        for (int i = 0; i < pooled; ++i)
            pool.push_back(&object("PooledCoin", coin_parent, false).add_component<EffectCoin>());
        pnl_pause = &object("PnlPause", root);
        pnl_rate = &object("PnlRate", root, false);
        txt_rate = &object("TxtRate", pnl_rate);
        txt_likeus = &object("TxtLikeus", pnl_rate);
        txt_no_ad = &object("TxtNoAd", root, false);
        txt_no_ad->add_component<engine::UiLabel>();

        MainMenuCTL& menu = root->add_component<MainMenuCTL>();
        for (engine::UiLabel* label : coin_labels) menu._LabelListCoin.emplace_back(label);
        menu._PnlCoin = pnl_coin;
        menu._TxtNumCoin = txt_num_coin;
        menu._EffectCoinPrefabs = engine::TemplateRef("Effects/MenuCoin", assets->templates());
        menu._ParentSinhCoinEffect = coin_parent;
        for (EffectCoin* coin : pool) menu._ListEffectCoin.emplace_back(coin);
        menu._tranSpriteCoin = sprite_coin;
        menu._PnlPause = pnl_pause;
        menu._Pnlrate = pnl_rate;
        menu._TxtRate = txt_rate;
        menu._TxtLikeus = txt_likeus;
        menu.no_ad_label = txt_no_ad;
        root->set_active(true);
    }
};

}  // namespace game::testing
