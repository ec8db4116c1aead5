#pragma once
// What the run asks of the main menu: the ad wrappers, the coin balance and its animations,
// the click sound, the rate panel, the restart of a screen's tweens, pause and the way back to
// level select. The main menu implements
// it and installs itself in its world; with none installed the run's calls go through
// run_services (game/run/services.hpp), which behave as if each had finished.

#include <functional>

#include "engine/base/math.hpp"

namespace game {

class MenuServices {
public:
    virtual ~MenuServices() = default;

    // An interstitial; `onClosed` runs once it is closed (at once when none can be shown).
    virtual void InterAds(bool isNext, std::function<void()> onClosed) = 0;
    // A rewarded video; `onRewarded` runs only when the reward is earned.
    virtual void RewardAds(std::function<void()> onRewarded, std::function<void()> onClosed) = 0;
    // Spends `coin` coins (a negative amount earns), animating the labels after `delay` s.
    virtual void SetCoin(int coin, float delay) = 0;
    virtual void ShowPnlCoin(int textCoin) = 0;
    // Coins fly from the world point `PosiStart` to the coin picture.
    virtual void StartAnimCoin(engine::Vec2 PosiStart, bool havezone, engine::Vec2 Zone) = 0;
    virtual void PlayTweenEndGame() = 0;
    // 1 the vehicle shop, 2 the stickman shop, 3 the prop shop.
    virtual void PlayTweenShop(int shop) = 0;
    virtual void ActivePnlRate(bool active) = 0;
    virtual void ClickButton() = 0;
    // Raises or lowers the menu's IsAdShow around a request the caller makes itself.
    virtual void set_ad_showing(bool showing) = 0;
    // The run screen's pause button (pause, or resume through an interstitial) and its way back
    // to level select.
    virtual void ActivePause() = 0;
    virtual void BackToMenu() = 0;
};

}  // namespace game
