/*
 * Keeps the facade's saved settings in the preferences, decides which facade a world keeps, and
 * gives callers free functions that work with or without one. Awake installs the first facade and
 * carries it across scene loads, and a later copy destroys its own object. Each bridge function
 * looks the facade up again on every call and holds no pointer, so it can be called before the
 * facade wakes or after it is gone. Callbacks are moved into the facade's method, or run on the
 * spot or dropped when there is no facade.
 */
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

// A key never saved reads as 0 and so as false; any stored number other than 1 is false too.
bool saved_flag(const char* key) { return engine::preferences().get_int(key, 0) == 1; }
void save_flag(const char* key, bool value) { engine::preferences().set_int(key, value ? 1 : 0); }

}  // namespace

bool BridgeController::CanShowAdsAOA() const { return saved_flag(kCanShowAdsAOA); }
void BridgeController::set_CanShowAdsAOA(bool value) { save_flag(kCanShowAdsAOA, value); }
bool BridgeController::IsRewardRateGame() const { return saved_flag(kIsRewardRateGame); }
void BridgeController::set_IsRewardRateGame(bool value) { save_flag(kIsRewardRateGame, value); }

float BridgeController::TimeIntersitialIdle() const {
    return engine::preferences().get_float(kTimeIntersitialIdle, kDefaultTimeIntersitialIdle);
}

// Both writes are needed: the preference lasts to the next launch, while the cached copy is
// otherwise filled only in Awake, so without the second line a new interval would not reach it
// this session.
void BridgeController::set_TimeIntersitialIdle(float seconds) {
    engine::preferences().set_float(kTimeIntersitialIdle, seconds);
    cacheTimeIntersitialIdle = seconds;
}

void BridgeController::Awake() {
    BridgeController* first = world().instance<BridgeController>();
    if (first && first != this) {
        // The scene that made the first facade was loaded again; that one stays.
        world().destroy(game_object());
        // Returning here keeps the copy from installing itself over the first facade or being
        // marked to outlive the scene.
        return;
    }
    world().install_instance(*this);
    game_object().keep_across_loads();
    // Replaces the field's initial 45 with the saved interval; with nothing saved the getter gives
    // 45 again.
    cacheTimeIntersitialIdle = TimeIntersitialIdle();
}

void BridgeController::OnDestroy() {
    world().uninstall_instance(*this);
}

namespace bridge {

// Without a facade the reward callback is dropped and only onClosed runs, before this function
// returns. Callers must therefore be ready for onClosed to run inside their own call, and must not
// take it as proof of a reward.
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

bool rewarded_was_displayed(const engine::World& world) {
    const BridgeController* facade = world.instance<BridgeController>();
    return facade && facade->rewarded_was_displayed();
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

// Unlike show_rewarded, the missing facade does not withhold the reward callback:
// BridgeController::RateGame also runs it first, before it looks at whether the player has rated,
// so callers see the same result either way.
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

void track(const engine::World& world, const std::string& eventName, const std::vector<Parameter>& parameters) {
    if (BridgeController* facade = world.instance<BridgeController>()) facade->TrackingDataGame(eventName, parameters);
}

void user_property(const engine::World& world, const std::string& properties, int value) {
    if (BridgeController* facade = world.instance<BridgeController>()) facade->UserPropertyData(properties, value);
}

// False can mean no facade, a setting never saved, or a setting saved as off; callers cannot tell
// these apart.
bool rating_rewarded(const engine::World& world) {
    const BridgeController* facade = world.instance<BridgeController>();
    return facade && facade->IsRewardRateGame();
}

}  // namespace bridge
}  // namespace game
