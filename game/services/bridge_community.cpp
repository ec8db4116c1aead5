#include <utility>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/services/community/community_controller.hpp"
#include "game/state/func.hpp"
#include "game/state/saved_values.hpp"

namespace game {
namespace {

// Whether the player has been sent to rate the game already. The game keeps that flag under
// "Rate" as a float (1 yes, -1 no: Func::IsRate), while the facade was meant to read an integer
// 1 under the same key; a store that kept the two types apart would never show the facade the
// game's 1, and a player who rated would be asked again on every request. The facade honours the
// game's own flag instead, read the way Func reads it, so one answer holds for both.
bool rated_already(const engine::World& world) {
    if (const Func* saved = world.instance<Func>()) return saved->IsRate;
    return SavedFlag{"Rate"};  // before the game scene's Func exists (the loading scene)
}

CommunityController* community(const engine::World& world) {
    CommunityController* found = world.instance<CommunityController>();
    if (!found) engine::log::info("community: no community service here");
    return found;
}

}  // namespace

void BridgeController::RateGame(std::function<void()> onRateRewarded) {
    engine::log::info("rating: asked to rate the game");
    if (onRateRewarded) onRateRewarded();
    if (rated_already(world())) return;
    if (CommunityController* links = community(world())) links->RateGame();
}

void BridgeController::ShareGame(std::function<void()> onShareRewarded) {
    engine::log::info("sharing: asked to share the game");
    if (onShareRewarded) onShareRewarded();
    if (CommunityController* links = community(world())) links->ShareGame();
}

void BridgeController::ShowFacebook(std::function<void()> onOpenFBRewarded) {
    engine::log::info("links: asked for the Facebook page");
    if (onOpenFBRewarded) onOpenFBRewarded();
    if (CommunityController* links = community(world())) links->OpenFacebook();
}

void BridgeController::ShowInstagram(std::function<void()> onInstaRewarded) {
    engine::log::info("links: asked for the Instagram page");
    if (onInstaRewarded) onInstaRewarded();
    if (CommunityController* links = community(world())) links->OpenInstagram();
}

}  // namespace game
