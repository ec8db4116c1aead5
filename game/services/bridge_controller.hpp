#pragma once
// BridgeController: the facade through which the game asks for ads, sends analytics, and opens
// the rating, sharing and link services. It forwards ads to MaxController (banner, interstitial,
// rewarded) and runs the idle interstitial; app-open ads are AdmobController's. On the desktop
// the ads come from the house-ad network (game/services/house_ads/).
//
// One facade lives for the whole session: the first one made in a world keeps its object across
// scene loads; a later copy (the scene loaded again) destroys its object.
//
// The bridge:: helpers below serve callers when no facade exists at all: they behave as a
// finished request.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"
#include "game/services/parameter.hpp"

namespace game {

class BridgeController : public engine::Component {
public:
    static inline engine::CurrentInstance<BridgeController> instance;

    // --- Ads (bridge_ads.cpp) ------------------------------------------------------------
    // A full-screen ad is on screen, or closed less than its grace period ago.
    bool maxAds = false;
    // The game scene has been reached; no start-up app-open ad is tried after that.
    bool isLoadGameSuccess = false;
    // Seconds between idle interstitials; a copy of the saved TimeIntersitialIdle.
    float cacheTimeIntersitialIdle = 45;
    // Real seconds (world time) of the last touch or idle reset.
    double startTimeIdle = 0;

    // Native-ad panel hooks; unassigned ones are only logged.
    std::function<void(int)> ACTION_LOAD_NATIVE;
    std::function<void()> ACTION_SHOW_NATIVE;
    std::function<void()> ACTION_HIDE_NATIVE;

    // `onRewarded` runs when the player has earned the reward; `onClosed` when the ad closes,
    // fails to show or is not ready (then at once, and `onRewarded` never does).
    void ShowRewardedAd(std::function<void()> onRewarded, std::function<void()> onClosed);
    // Whether the latest rewarded request's video came on screen (see MaxController).
    bool rewarded_was_displayed() const;
    // `onClosed` runs when the ad closes or is not shown for any reason.
    void ShowIntersitialAd(std::function<void()> onClosed);
    void ShowBannerAd();
    void HideBannerAD();

    // `id` picks the panel's placement.
    void LoadNative(int id);
    void ShowNative();
    void HideNative();

    // The idle interstitial: an interstitial after cacheTimeIntersitialIdle seconds without a touch.
    void Update() override;

private:
    // Reads the world's pointer input for touches since the last frame.
    void note_touches();
    std::uint64_t seen_press_edges_ = 0;

public:

    // --- Analytics (bridge_analytics.cpp) --------------------------------------------------
    // Events and user properties are sent only while this is raised (after the first read of
    // the remote configuration).
    bool ischeckFirebase = false;
    void TrackingDataGame(const std::string& eventName);
    void TrackingDataGame(const std::string& eventName, const std::vector<Parameter>& parameterTracking);
    void UserPropertyData(const std::string& properties, int value);

    // --- Rating, sharing, links (bridge_community.cpp) -----------------------------------
    // Each callback runs at once when given (it never learns whether the player rated, shared
    // or visited).
    void RateGame(std::function<void()> onRateRewarded);
    void ShareGame(std::function<void()> onShareRewarded);
    void ShowFacebook(std::function<void()> onOpenFBRewarded);
    void ShowInstagram(std::function<void()> onInstaRewarded);

    // --- Saved settings (bridge_controller.cpp) ------------------------------------------
    // Whether the app-open ad may show: "CanShowAdsAOA", 1 or 0.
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
// Whether the latest rewarded video came on screen; false without a facade. A close without a
// reward after one did is the player's choice; without one, there was no video to watch.
bool rewarded_was_displayed(const engine::World& world);
void load_native(const engine::World& world, int id);
void show_native(const engine::World& world);
void hide_native(const engine::World& world);
// Whether rating the game pays a reward; false without a facade.
bool rating_rewarded(const engine::World& world);
// Without a facade the callbacks still run, as after a finished request.
void rate_game(const engine::World& world, std::function<void()> onRateRewarded);
void share_game(const engine::World& world, std::function<void()> onShareRewarded);
void user_property(const engine::World& world, const std::string& properties, int value);
// An analytics event through the facade; dropped without one.
void track(const engine::World& world, const std::string& eventName, const std::vector<Parameter>& parameters = {});

}  // namespace bridge
}  // namespace game
