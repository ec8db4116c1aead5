#pragma once
// How the run reaches the main menu's services (ads, coins, clicks, panel tweens) and the ad
// facade's native panels in its own world. A service that is not installed behaves as if it had
// finished: an ad closes at once and rewards nothing, coins go straight into the saved balance.

#include <functional>

#include "engine/base/math.hpp"

namespace engine {
class World;
}

namespace game::run_services {

// An interstitial; `onClosed` runs when it is gone (at once when none shows).
void InterAds(const engine::World& world, std::function<void()> onClosed);
// A rewarded video; `onRewarded` runs only when the reward is earned.
void RewardAds(const engine::World& world, std::function<void()> onRewarded);
// Takes `coin` from the balance (negative pays), animating the coin labels after `delay`.
void SetCoin(const engine::World& world, int coin, float delay);
void ShowPnlCoin(const engine::World& world, int coins);
void StartAnimCoin(const engine::World& world, engine::Vec2 start);
void PlayTweenEndGame(const engine::World& world);
void PlayTweenShop(const engine::World& world, int shop);
void ActivePnlRate(const engine::World& world, bool active);
void ClickButton(const engine::World& world);
void SetAdShow(const engine::World& world, bool showing);

void LoadNative(const engine::World& world, int placement);
void ShowNative(const engine::World& world);
void HideNative(const engine::World& world);

}  // namespace game::run_services
