/*
 * Passes the run's requests on to whatever the given world has installed: the menu services, the
 * shop lists or the native ad bridge. Targets are looked up again on each call and nothing is kept
 * between calls. Most requests are simply dropped when their target is absent; `inter_ads` and
 * `set_coin` do the essential part themselves, so the run can go on without a menu.
 */
#include "game/run/services.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/world.hpp"
#include "game/seams/menu_services.hpp"
#include "game/seams/shop_lists.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/state/func.hpp"

namespace game::run_services {
namespace {

MenuServices* menu(const engine::World& world) { return world.instance<MenuServices>(); }

}  // namespace

// Exactly one side takes charge of `onClosed`: the menu, which receives it by move, or the
// fallback, which runs it before returning. The fallback tests it first because calling an empty
// `std::function` throws.
void inter_ads(const engine::World& world, std::function<void()> onClosed) {
    if (MenuServices* main = menu(world)) {
        main->InterAds(true, std::move(onClosed));
        return;
    }
    if (onClosed) onClosed();
}

// Without a menu `onRewarded` is dropped and never runs, so a caller must not wait for it in order
// to continue. The null argument means that closing the video is not reported either.
void reward_ads(const engine::World& world, std::function<void()> onRewarded) {
    if (MenuServices* main = menu(world)) main->RewardAds(std::move(onRewarded), nullptr);
}

// The menu does the whole booking when it exists; the early return keeps the coins from being
// taken twice. The fallback has no labels to animate and ignores `delay`.
void set_coin(const engine::World& world, int coin, float delay) {
    if (MenuServices* main = menu(world)) {
        main->SetCoin(coin, delay);
        return;
    }
    Func* saved = world.instance<Func>();
    if (!saved) return;
    // From a balance of 500, a `coin` of 120 leaves 380 and one of -1000 gives 1500. Spending 800
    // would give -300 and is clamped to 0, so an overspend is not refused here. The upper limit
    // lies within the range where a float still holds every whole number exactly.
    const float balance = static_cast<float>(saved->Coin) - static_cast<float>(coin);
    saved->Coin = std::clamp(balance, 0.0f, 9999999.0f);
}

void show_pnl_coin(const engine::World& world, int coins) {
    if (MenuServices* main = menu(world)) main->ShowPnlCoin(coins);
}

// Passes no zone: `havezone` is false and the zero vector just fills the parameter.
void start_anim_coin(const engine::World& world, engine::Vec2 start) {
    if (MenuServices* main = menu(world)) main->StartAnimCoin(start, false, {0, 0});
}

void play_tween_end_game(const engine::World& world) {
    if (MenuServices* main = menu(world)) main->PlayTweenEndGame();
}

void play_tween_shop(const engine::World& world, int shop) {
    if (MenuServices* main = menu(world)) main->PlayTweenShop(shop);
}

void active_pnl_rate(const engine::World& world, bool active) {
    if (MenuServices* main = menu(world)) main->ActivePnlRate(active);
}

void click_button(const engine::World& world) {
    if (MenuServices* main = menu(world)) main->ClickButton();
}

void set_ad_show(const engine::World& world, bool showing) {
    if (MenuServices* main = menu(world)) main->set_ad_showing(showing);
}

void check_show_next_buy_vehicle(const engine::World& world) {
    if (ShopLists* shops = world.instance<ShopLists>()) shops->CheckShowNextBuyVehicle();
}

void check_show_next_buy_prop(const engine::World& world) {
    if (ShopLists* shops = world.instance<ShopLists>()) shops->CheckShowNextBuyProp();
}

void check_show_next_buy_stick(const engine::World& world) {
    if (ShopLists* shops = world.instance<ShopLists>()) shops->CheckShowNextBuyStick();
}

void set_suggest_map(const engine::World& world) {
    if (ShopLists* shops = world.instance<ShopLists>()) shops->SetSuggestMap();
}

// The native panels go straight to the bridge with the world, without asking for the menu first.
void load_native(const engine::World& world, int placement) { bridge::load_native(world, placement); }
void show_native(const engine::World& world) { bridge::show_native(world); }
void hide_native(const engine::World& world) { bridge::hide_native(world); }

}  // namespace game::run_services
