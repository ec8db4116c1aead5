/*
 * Carries the game's ad requests to whatever serves them and runs the idle interstitial. Rewarded,
 * interstitial and banner calls go to the world's MaxController, and native panel calls to the
 * ACTION_ callbacks when these are set. Without a server the request is skipped, and a caller's
 * onClosed still runs so its flow goes on. Update compares real time with startTimeIdle, which
 * presses, attempts and a finished idle ad all move forward.
 */
#include "game/services/bridge_controller.hpp"

#include <utility>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/services/max_controller.hpp"

namespace game {

void BridgeController::ShowRewardedAd(std::function<void()> onRewarded, std::function<void()> onClosed) {
    if (MaxController* max = world().instance<MaxController>()) {
        max->ShowRewarded(std::move(onRewarded), std::move(onClosed));
        return;
    }
    engine::log::info("ads: no rewarded video available");
    // Only the close is reported: with no video there is no reward, so onRewarded never runs on
    // this path.
    if (onClosed) onClosed();
}

bool BridgeController::rewarded_was_displayed() const {
    const MaxController* max = world().instance<MaxController>();
    return max && max->rewarded_was_displayed();
}

void BridgeController::ShowIntersitialAd(std::function<void()> onClosed) {
    if (MaxController* max = world().instance<MaxController>()) {
        max->ShowIntersitial(std::move(onClosed));
        return;
    }
    engine::log::debug("ads: no interstitial available");
    if (onClosed) onClosed();
}

void BridgeController::ShowBannerAd() {
    if (MaxController* max = world().instance<MaxController>())
        max->ShowBanner();
    else
        engine::log::debug("ads: no banner");
}

void BridgeController::HideBannerAD() {
    if (MaxController* max = world().instance<MaxController>()) max->HideBanner();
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

void BridgeController::note_touches() {
    const engine::UiInput* input = world().system<engine::UiInput>();
    // A press count that differs from the last one seen means the player has pressed since, and
    // the idle count starts over.
    if (!input || input->press_edges() == seen_press_edges_) return;
    seen_press_edges_ = input->press_edges();
    startTimeIdle = world().time().real_time();
}

// Counted in real seconds: a paused game (time scale 0) still shows its idle interstitial.
void BridgeController::Update() {
    note_touches();
    const double now = world().time().real_time();
    if (now - startTimeIdle < cacheTimeIntersitialIdle) return;
    // Restarted before the attempt, so a skipped one waits a whole interval instead of trying
    // again each frame. With an interval of 30 s and the last press at 100 s, the first try comes
    // at 130 s and the next at 160 s.
    startTimeIdle = now;
    MaxController* max = world().instance<MaxController>();
    // No interstitial over a full-screen ad: the count starts again, as when none is loaded.
    if (!max || maxAds) return;
    // Restarting the count in the callback keeps the time spent in the ad from counting as idle;
    // the Ref covers a controller destroyed meanwhile.
    max->ShowIntersitialIdle([self = engine::Ref<BridgeController>(this)] {
        if (self) self->startTimeIdle = self->world().time().real_time();
    });
}

}  // namespace game
