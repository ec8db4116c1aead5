#pragma once
// AdmobController: the app-open ad at start-up and on return from the background, on the
// app-open network (AdNetworks::app_open), with AppOpenAdManager holding the loaded ad. The
// loading screen waits for isWaitTimeSuccess before it lets the game scene in.

#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"

namespace game {

class AdmobController : public engine::Component {
public:
    static inline engine::CurrentInstance<AdmobController> instance;

    bool failedToLoad = false;
    float waitTime = 7;  // seconds of the start-up window
    float timer = 0;
    // The start-up wait for an app-open ad is over (shown and closed, none to show, no network).
    bool isWaitTimeSuccess = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
