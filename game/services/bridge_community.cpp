#include "game/services/bridge_controller.hpp"

#include <utility>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "game/state/func.hpp"

namespace game {

void BridgeController::RateGame(std::function<void()> onRateRewarded) {
    engine::log::info("rating: asked to rate the game");
    if (onRateRewarded) onRateRewarded();
    const Func* saved = world().instance<Func>();
    if (saved && saved->IsRate) return;  // rated already
    engine::log::info("rating: no review service on this machine");
}

void BridgeController::ShareGame(std::function<void()> onShareRewarded) {
    engine::log::info("sharing: asked to share the game");
    if (onShareRewarded) onShareRewarded();
    engine::log::info("sharing: no share sheet on this machine");
}

void BridgeController::ShowFacebook(std::function<void()> onOpenFBRewarded) {
    if (onOpenFBRewarded) onOpenFBRewarded();
}

void BridgeController::ShowInstagram(std::function<void()> onInstaRewarded) {
    if (onInstaRewarded) onInstaRewarded();
}

}  // namespace game
