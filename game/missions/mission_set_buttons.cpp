// MissionSet: the end panel's mission buttons: collect the reward, double it by a video, swap
// the mission by a video.
#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/shown.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/missions/mission_set.hpp"
#include "game/seams/menu_services.hpp"
#include "game/state/func.hpp"

namespace game {

// Takes `coin` from the balance (negative pays) through the main menu, which animates its coin
// labels; without one the coins go straight into the saved balance.
void MissionSet::pay(int coin) {
    if (MenuServices* menu = world().instance<MenuServices>()) {
        menu->SetCoin(coin, 0);
        return;
    }
    if (Func* saved = world().instance<Func>())
        saved->Coin = std::clamp(static_cast<float>(saved->Coin) - static_cast<float>(coin), 0.0f, 9999999.0f);
}

void MissionSet::Receive() {
    Func* saved = world().instance<Func>();
    if (!saved) return;
    const int coins = reward();
    pay(-coins);
    if (MenuServices* menu = world().instance<MenuServices>()) {
        const engine::GameObject* from = _SpriteCoin.get();
        const engine::Vec3 at = from ? from->transform().position() : engine::Vec3{};
        menu->StartAnimCoin({at.x, at.y}, false, {0, 0});
    }
    saved->CoinGetAfterCompleteMission = coins + kRewardStep;
    saved->MissionSaveCurrentCount = 0.0f;
    invoke("CreateNewMission", kNewMissionDelay, [this] { CreateNewMission(); });
    engine::set_shown(BtnReceive, false);
    // The reward just collected can now be doubled.
    if (engine::UiLabel* caption = _TxtX2Coin.get()) caption->set_text("+ " + std::to_string(coins));
    engine::set_shown(BtnX2CoinCompleteMission, true);
}

// The reward has already grown by the step, so the reward just collected is that less the step.
void MissionSet::ClickX2Coin() {
    MenuServices* menu = world().instance<MenuServices>();
    if (!menu) return;
    menu->RewardAds(
        [this] {
            pay(kRewardStep - reward());
            engine::set_shown(BtnX2CoinCompleteMission, false);
        },
        nullptr);
}

void MissionSet::BreakMisson() {
    MenuServices* menu = world().instance<MenuServices>();
    if (!menu) return;
    menu->ClickButton();
    menu->RewardAds(
        [this] {
            if (Func* saved = world().instance<Func>()) saved->MissionSaveCurrentCount = 0.0f;
            cancel_invoke("CreateNewMission");
            CreateNewMission();
            // The mission on offer is gone with its reward.
            engine::set_shown(BtnReceive, false);
        },
        nullptr);
}

}  // namespace game
