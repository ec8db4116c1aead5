#include "game/services/bridge_controller.hpp"

#include <utility>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/state/func.hpp"

namespace game {
namespace {

constexpr const char* kCanShowAdsAOA = "CanShowAdsAOA";
constexpr const char* kIsRewardRateGame = "IsRewardRateGame";
constexpr const char* kTimeIntersitialIdle = "TimeIntersitialIdle";
constexpr float kDefaultTimeIntersitialIdle = 45;

bool saved_flag(const char* key) { return engine::preferences().get_int(key, 0) == 1; }
void save_flag(const char* key, bool value) { engine::preferences().set_int(key, value ? 1 : 0); }

}  // namespace

void BridgeController::ShowRewardedAd(std::function<void()> onRewarded, std::function<void()> onClosed) {
    (void)onRewarded;  // nothing is ever watched, so nothing is ever earned
    engine::log::info("ads: no rewarded video available");
    if (onClosed) onClosed();
}

void BridgeController::ShowIntersitialAd(std::function<void()> onClosed) {
    engine::log::debug("ads: no interstitial available");
    if (onClosed) onClosed();
}

void BridgeController::LoadNative(int id) {
    if (ACTION_LOAD_NATIVE)
        ACTION_LOAD_NATIVE(id);
    else
        engine::log::debug("ads: no native panel to load (placement ", id, ")");
}

void BridgeController::ShowNative() {
    if (ACTION_SHOW_NATIVE)
        ACTION_SHOW_NATIVE();
    else
        engine::log::debug("ads: no native panel to show");
}

void BridgeController::HideNative() {
    if (ACTION_HIDE_NATIVE)
        ACTION_HIDE_NATIVE();
    else
        engine::log::debug("ads: no native panel to hide");
}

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

void BridgeController::UserPropertyData(const std::string& properties, int value) {
    engine::log::info("analytics: user property ", properties, " = ", value, " (no analytics service; dropped)");
}

bool BridgeController::CanShowAdsAOA() const { return saved_flag(kCanShowAdsAOA); }
void BridgeController::set_CanShowAdsAOA(bool value) { save_flag(kCanShowAdsAOA, value); }
bool BridgeController::IsRewardRateGame() const { return saved_flag(kIsRewardRateGame); }
void BridgeController::set_IsRewardRateGame(bool value) { save_flag(kIsRewardRateGame, value); }

float BridgeController::TimeIntersitialIdle() const {
    return engine::preferences().get_float(kTimeIntersitialIdle, kDefaultTimeIntersitialIdle);
}

void BridgeController::set_TimeIntersitialIdle(float seconds) {
    engine::preferences().set_float(kTimeIntersitialIdle, seconds);
    cacheTimeIntersitialIdle = seconds;
}

void BridgeController::Awake() {
    BridgeController* first = world().instance<BridgeController>();
    if (first && first != this) {
        // The scene that made the first facade was loaded again; that one stays.
        world().destroy(game_object());
        return;
    }
    world().install_instance(*this);
    game_object().keep_across_loads();
    cacheTimeIntersitialIdle = TimeIntersitialIdle();
}

void BridgeController::OnDestroy() {
    world().uninstall_instance(*this);
}

namespace bridge {

void show_rewarded(const engine::World& world, std::function<void()> onRewarded, std::function<void()> onClosed) {
    if (BridgeController* facade = world.instance<BridgeController>())
        facade->ShowRewardedAd(std::move(onRewarded), std::move(onClosed));
    else if (onClosed)
        onClosed();
}

void show_interstitial(const engine::World& world, std::function<void()> onClosed) {
    if (BridgeController* facade = world.instance<BridgeController>())
        facade->ShowIntersitialAd(std::move(onClosed));
    else if (onClosed)
        onClosed();
}

void load_native(const engine::World& world, int id) {
    if (BridgeController* facade = world.instance<BridgeController>()) facade->LoadNative(id);
}

void show_native(const engine::World& world) {
    if (BridgeController* facade = world.instance<BridgeController>()) facade->ShowNative();
}

void hide_native(const engine::World& world) {
    if (BridgeController* facade = world.instance<BridgeController>()) facade->HideNative();
}

void rate_game(const engine::World& world, std::function<void()> onRateRewarded) {
    if (BridgeController* facade = world.instance<BridgeController>())
        facade->RateGame(std::move(onRateRewarded));
    else if (onRateRewarded)
        onRateRewarded();
}

void share_game(const engine::World& world, std::function<void()> onShareRewarded) {
    if (BridgeController* facade = world.instance<BridgeController>())
        facade->ShareGame(std::move(onShareRewarded));
    else if (onShareRewarded)
        onShareRewarded();
}

void user_property(const engine::World& world, const std::string& properties, int value) {
    if (BridgeController* facade = world.instance<BridgeController>()) facade->UserPropertyData(properties, value);
}

bool rating_rewarded(const engine::World& world) {
    const BridgeController* facade = world.instance<BridgeController>();
    return facade && facade->IsRewardRateGame();
}

}  // namespace bridge
}  // namespace game
