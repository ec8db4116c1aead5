#pragma once
// BridgeController: the facade every part of the game asks for ads and native-ad panels. The
// desktop has no ad network, so this one is honest about it: no rewarded video and no
// interstitial is ever available, and each request finishes at once (the close callback runs
// before the call returns; a reward never does). Native panels go to hooks a host may assign.
//
// One facade lives for the whole session: the first one made in a world keeps its object across
// scene loads; a later copy (the scene loaded again) destroys its object.
//
// The bridge:: helpers below serve callers when no facade exists at all: they behave as a
// finished request.

#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"

namespace game {

class BridgeController : public engine::Component {
public:
    static inline engine::CurrentInstance<BridgeController> instance;

    bool maxAds = false;  // a full-screen ad is on screen; never here
    // Seconds between idle interstitials; a copy of the saved TimeIntersitialIdle.
    float cacheTimeIntersitialIdle = 45;

    // Native-ad panel hooks; unassigned ones are only logged.
    std::function<void(int)> ACTION_LOAD_NATIVE;
    std::function<void()> ACTION_SHOW_NATIVE;
    std::function<void()> ACTION_HIDE_NATIVE;

    // No video is available: logs it and runs `onClosed` (when given) at once, never `onRewarded`.
    void ShowRewardedAd(std::function<void()> onRewarded, std::function<void()> onClosed);
    // No interstitial is available: runs `onClosed` (when given) at once.
    void ShowIntersitialAd(std::function<void()> onClosed);

    // `id` picks the panel's placement.
    void LoadNative(int id);
    void ShowNative();
    void HideNative();

    // Rating and sharing: each callback runs at once when given (it never learns whether the
    // player rated or shared). The desktop has no review service and no share sheet yet, so
    // both are logged and go no further.
    void RateGame(std::function<void()> onRateRewarded);
    void ShareGame(std::function<void()> onShareRewarded);
    // An analytics user property; the desktop has no analytics service yet, so it is logged.
    void UserPropertyData(const std::string& properties, int value);

    // Saved in the preference store. Whether the app-open ad may show: "CanShowAdsAOA", 1 or 0.
    bool CanShowAdsAOA() const;
    void set_CanShowAdsAOA(bool value);
    // Whether rating the game pays a reward: "IsRewardRateGame", 1 or 0.
    bool IsRewardRateGame() const;
    void set_IsRewardRateGame(bool value);
    // Seconds between idle interstitials: "TimeIntersitialIdle", 45 when never saved. The setter
    // updates cacheTimeIntersitialIdle too.
    float TimeIntersitialIdle() const;
    void set_TimeIntersitialIdle(float seconds);

    void Awake() override;
    void OnDestroy() override;
};

// Requests that go through the world's facade when there is one, and finish at once when there
// is not.
namespace bridge {

void show_rewarded(const engine::World& world, std::function<void()> onRewarded, std::function<void()> onClosed);
void show_interstitial(const engine::World& world, std::function<void()> onClosed);
void load_native(const engine::World& world, int id);
void show_native(const engine::World& world);
void hide_native(const engine::World& world);
// Whether rating the game pays a reward; false without a facade.
bool rating_rewarded(const engine::World& world);
// Without a facade the callbacks still run, as after a finished request.
void rate_game(const engine::World& world, std::function<void()> onRateRewarded);
void share_game(const engine::World& world, std::function<void()> onShareRewarded);
void user_property(const engine::World& world, const std::string& properties, int value);

}  // namespace bridge
}  // namespace game
