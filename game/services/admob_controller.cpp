/*
 * Drives the app-open ad from the component's callbacks. Awake makes the first controller the
 * world's instance; OnEnable hooks the manager up as the network's listener and starts the
 * network, whose ready callback asks for the first load. After that Update and OnApplicationPause
 * decide when to try a show, while the manager reports back through failedToLoad and the two
 * full-screen calls. The facade's maxAds is the shared flag that holds back a further app-open ad.
 */
#include "game/services/admob_controller.hpp"

#include <algorithm>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "game/services/app_open_ad_manager.hpp"
#include "game/services/bridge_controller.hpp"

namespace game {

// Defined here, where AppOpenAdManager is a complete type, because destroying the unique_ptr
// member needs it.
AdmobController::AdmobController() = default;
AdmobController::~AdmobController() = default;

AppOpenAdManager& AdmobController::app_open_ads() {
    if (!manager_) manager_ = std::make_unique<AppOpenAdManager>(*this);
    return *manager_;
}

AdNetwork* AdmobController::network() const {
    const AdNetworks* networks = world().instance<AdNetworks>();
    return networks ? networks->app_open : nullptr;
}

bool AdmobController::can_show_ads() const {
    const BridgeController* facade = world().instance<BridgeController>();
    return facade && facade->CanShowAdsAOA();
}

void AdmobController::Awake() {
    AdmobController* first = world().instance<AdmobController>();
    if (first && first != this) {
        duplicate_ = true;  // the loading scene came again; the first controller serves
        return;
    }
    world().install_instance(*this);
}

void AdmobController::OnEnable() {
    if (duplicate_ || started_) return;
    started_ = true;
    AdNetwork* app_open = network();
    if (!app_open) {
        engine::log::info("ads: no app-open network; no app-open ad will load");
        return;
    }
    const AdNetworks* networks = world().instance<AdNetworks>();
    if (networks->mediation == app_open)
        engine::log::error("ads: the app-open network is the mediation network; one listener cannot serve both");
    // The listener goes in before the start, since a network without one drops its notifications.
    app_open->set_listener(&app_open_ads());
    app_open->initialize([self = engine::Ref<AdmobController>(this)] {
        if (self) self->initialized();
    });
}

void AdmobController::initialized() {
    if (can_show_ads()) app_open_ads().LoadAd();
}

void AdmobController::Update() {
    if (duplicate_) return;
    const AdNetwork* app_open = network();
    if (!app_open || !app_open->reachable()) {
        isWaitTimeSuccess = true;
        return;
    }
    if (failedToLoad) {
        failedToLoad = false;
        // The delay doubles with the retry count up to 64 seconds: a count of 1 waits 2 s, 3 waits
        // 8 s, 6 and above wait 64 s.
        start_sequence(load_after(double(1 << std::min(6, app_open_ads().currentRetry))));
    }
    if (!can_show_ads()) {
        isWaitTimeSuccess = true;
        return;
    }
    if (timer > waitTime) return;
    timer += float(time().real_delta_time());
    // Not null here: can_show_ads() above is true only with a facade in the world.
    const BridgeController* facade = world().instance<BridgeController>();
    if (facade->isLoadGameSuccess || facade->maxAds || app_open_ads().show_pending()) return;
    // With no ad available the callback runs inside this call, so the wait ends on this same
    // frame.
    app_open_ads().ShowAdIfAvailable([self = engine::Ref<AdmobController>(this)] {
        if (self) self->isWaitTimeSuccess = true;
    });
}

void AdmobController::OnApplicationPause(bool paused) {
    if (paused || duplicate_ || !can_show_ads()) return;
    // A full-screen ad keeps maxAds up until after it closes: coming back from one is no return
    // from the background.
    if (world().instance<BridgeController>()->maxAds) return;
    app_open_ads().ShowAdIfAvailable(nullptr);
}

void AdmobController::OnDestroy() {
    if (duplicate_) return;
    // The listener is a raw pointer to the manager this controller owns, so it is withdrawn before
    // the manager goes.
    if (AdNetwork* app_open = network(); app_open && started_) app_open->set_listener(nullptr);
    world().uninstall_instance(*this);
}

engine::Sequence AdmobController::load_after(double seconds) {
    co_await engine::wait_real(seconds);
    app_open_ads().LoadAd();
}

void AdmobController::keep_full_screen() {
    // Cancels a countdown left from an earlier ad, which would otherwise lower maxAds while the
    // new one is on screen.
    release_.stop();
    if (BridgeController* facade = world().instance<BridgeController>()) facade->maxAds = true;
}

void AdmobController::release_full_screen(double seconds) {
    release_.stop();
    release_ = start_sequence(release_after(seconds));
}

engine::Sequence AdmobController::release_after(double seconds) {
    co_await engine::wait_real(seconds);
    if (BridgeController* facade = world().instance<BridgeController>()) facade->maxAds = false;
}

}  // namespace game
