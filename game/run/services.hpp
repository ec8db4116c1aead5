#pragma once
// How the run reaches the main menu's services (ads, coins, clicks, panel tweens) and the ad
// facade's native panels. A service that does not exist behaves as if it had finished: an ad
// closes at once and rewards nothing, coins go straight into the saved balance.

#include <functional>

#include "engine/core/math.hpp"

namespace game::run_services {

// An interstitial; `onClosed` runs when it is gone (at once when none shows).
void InterAds(std::function<void()> onClosed);
// A rewarded video; `onRewarded` runs only when the reward is earned.
void RewardAds(std::function<void()> onRewarded);
// Takes `coin` from the balance (negative pays), animating the coin labels after `delay`.
void SetCoin(int coin, float delay);
void ShowPnlCoin(int coins);
void StartAnimCoin(engine::Vec2 start);
void PlayTweenEndGame();
void PlayTweenShop(int shop);
void ActivePnlRate(bool active);
void ClickButton();
void SetAdShow(bool showing);

void LoadNative(int placement);
void ShowNative();
void HideNative();

}  // namespace game::run_services
