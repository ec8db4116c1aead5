#include "game/services/bridge_controller.hpp"

#include <utility>

#include "engine/base/log.hpp"

namespace game {

void BridgeController::ShowRewardedAd(std::function<void()> onRewarded, std::function<void()> onClosed) {
    (void)onRewarded;  // nothing is ever watched, so nothing is ever earned
    engine::log::info("ads: no rewarded video available");
    if (onClosed) onClosed();
}

void BridgeController::ShowIntersitialAd(std::function<void()> onClosed) {
    engine::log::debug("ads: no interstitial available");
    if (onClosed) onClosed();
}

void BridgeController::LoadNative(int id) {
    if (ACTION_LOAD_NATIVE)
        ACTION_LOAD_NATIVE(id);
    else
        engine::log::debug("ads: no native panel to load (placement ", id, ")");
}

void BridgeController::ShowNative() {
    if (ACTION_SHOW_NATIVE)
        ACTION_SHOW_NATIVE();
    else
        engine::log::debug("ads: no native panel to show");
}

void BridgeController::HideNative() {
    if (ACTION_HIDE_NATIVE)
        ACTION_HIDE_NATIVE();
    else
        engine::log::debug("ads: no native panel to hide");
}

// Idle interstitials come with the ad layer.
void BridgeController::ShowBannerAd() { engine::log::debug("ads: no banner"); }
void BridgeController::HideBannerAD() {}
void BridgeController::Update() {}

}  // namespace game
