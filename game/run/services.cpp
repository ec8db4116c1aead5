/*
 * Passes the run's service requests on to the main menu controller, or to the ad facade for native
 * panels. Each function fetches its target anew and tests it, so no pointer is kept between calls.
 * Only the interstitial and coin requests have a fallback for an absent target; the others then do
 * nothing.
 */
#include "game/run/services.hpp"

#include <algorithm>
#include <utility>

#include "game/menu/main_menu_ctl.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/state/func.hpp"

namespace game::run_services {
namespace {

MainMenuCTL* menu() { return MainMenuCTL::_instance; }
BridgeController* bridge() { return BridgeController::instance; }

}  // namespace

void InterAds(std::function<void()> onClosed) {
    if (MainMenuCTL* main = menu()) {
        main->InterAds(true, std::move(onClosed));
        return;
    }
    // With no menu to report the close, the callback runs here, before InterAds returns.
    if (onClosed) onClosed();
}

void RewardAds(std::function<void()> onRewarded) {
    if (MainMenuCTL* main = menu()) main->RewardAds(std::move(onRewarded), nullptr);
}

void SetCoin(int coin, float delay) {
    if (MainMenuCTL* main = menu()) {
        main->SetCoin(coin, delay);
        return;
    }
    if (!Func::_instance) return;
    // A positive `coin` is a cost and a negative one a payment: 50 - (-100) gives 150, while 30 -
    // 50 gives -20, which the clamp stores as 0.
    const float balance = static_cast<float>(Func::_instance->Coin) - static_cast<float>(coin);
    Func::_instance->Coin = std::clamp(balance, 0.0f, 9999999.0f);
}

void ShowPnlCoin(int coins) {
    if (MainMenuCTL* main = menu()) main->ShowPnlCoin(coins);
}

void StartAnimCoin(engine::Vec2 start) {
    if (MainMenuCTL* main = menu()) main->StartAnimCoin(start, false, {0, 0});
}

void PlayTweenEndGame() {
    if (MainMenuCTL* main = menu()) main->PlayTweenEndGame();
}

void PlayTweenShop(int shop) {
    if (MainMenuCTL* main = menu()) main->PlayTweenShop(shop);
}

void ActivePnlRate(bool active) {
    if (MainMenuCTL* main = menu()) main->ActivePnlRate(active);
}

void ClickButton() {
    if (MainMenuCTL* main = menu()) main->ClickButton();
}

void SetAdShow(bool showing) {
    if (MainMenuCTL* main = menu()) main->IsAdShow = showing;
}

void LoadNative(int placement) {
    if (BridgeController* facade = bridge()) facade->LoadNative(placement);
}

void ShowNative() {
    if (BridgeController* facade = bridge()) facade->ShowNative();
}

void HideNative() {
    if (BridgeController* facade = bridge()) facade->HideNative();
}

}  // namespace game::run_services
