#pragma once
// AdmobController: the app-open ad at start-up and on return from the background, on the
// app-open network (AdNetworks::app_open), with AppOpenAdManager holding the loaded ad. The
// loading screen waits for isWaitTimeSuccess before it lets the game scene in.
//
// At start-up, for the first waitTime seconds of frames, an app-open ad is tried each frame
// until the game scene is reached; the wait is over on the first frame none can show (no
// network, app-open ads off, none loaded) and once one shown has closed or failed to show.
// Back from the background, an ad shows unless a full-screen ad is what the player is back
// from: those keep the facade's maxAds up until shortly after they close.

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"

namespace game {

class AdNetwork;
class AppOpenAdManager;

class AdmobController : public engine::Component {
public:
    static inline engine::CurrentInstance<AdmobController> instance;

    bool failedToLoad = false;
    float waitTime = 7;  // seconds of the start-up window
    float timer = 0;
    // The start-up wait for an app-open ad is over (shown and closed, none to show, no network).
    bool isWaitTimeSuccess = false;

    AdmobController();
    ~AdmobController() override;

    // The app-open ad's manager, made on first use.
    AppOpenAdManager& app_open_ads();
    // The world's app-open network; none: nothing of it ever loads.
    AdNetwork* network() const;
    // Whether app-open ads are allowed ("CanShowAdsAOA" through the facade; no facade: no).
    bool can_show_ads() const;
    // Lowers the facade's maxAds after `seconds` of real time, unless a new app-open ad shows first.
    void release_full_screen(double seconds);
    void keep_full_screen();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Sequence load_after(double seconds);
    engine::Sequence release_after(double seconds);
    void initialized();

    std::unique_ptr<AppOpenAdManager> manager_;
    bool duplicate_ = false;  // a second controller in the world: it stays out of the way
    bool started_ = false;
    engine::SequenceHandle release_;
};

}  // namespace game
