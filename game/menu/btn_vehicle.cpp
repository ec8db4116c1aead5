/*
 * Runs one vehicle button from set-up to purchase and use. SetBtnVehicle decides between owned and
 * locked by the save's VehicleUnLock list, and only a locked vehicle takes its price and video
 * count. Coins and videos both lead to UnLockClick, which adds the ID to the list and hands over
 * to SetPoseString, the same method that mounts an owned vehicle. The run does the mounting; this
 * code passes it the ID and the catalogue name.
 */
#include "game/menu/btn_vehicle.hpp"

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_picture.hpp"
#include "game/menu/level_ctl.hpp"
#include "game/menu/shop_item_look.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/run/services.hpp"
#include "game/state/func.hpp"

namespace game {

void BtnVehicle::SetBtnVehicle(int id, const std::string& sprite, const std::string& name, int costcoin,
                               int costWatchVideo) {
    ID = id;
    _Sprite = sprite;
    nameVehicle = name;
    show_picture(_ImgVehicle.get(), sprite);
    show_item_name(_TxtNameVehicle.get(), name);
    if (engine::UiLabel* cost = _TxtCost.get()) cost->set_text(std::to_string(costcoin));
    Func* saved = world().instance<Func>();
    if (saved && is_unlocked(saved->VehicleUnLock, ID)) {
        HideLock();
        // Leaving here keeps both cost fields as they were, 0 on a new button, and those are what
        // the buy panel gets for a vehicle owned at set-up.
        return;
    }
    _CostCoin = costcoin;
    // Seeds the saved count only while it is 0, so videos already watched still count at the next
    // set-up.
    if (saved && costWatchVideo != 0 && saved->GetWatchVideoVehicleShop(ID) == 0)
        saved->SetWatchVideoVehicleShop(ID, costWatchVideo);
    _CostWatchVideo = saved ? saved->GetWatchVideoVehicleShop(ID) : costWatchVideo;
    if (engine::UiPicture* picture = _ImgVehicle.get()) picture->set_color(kLockedTint);
}

void BtnVehicle::HideLock() {
    if (engine::GameObject* lock = _Lock.get()) lock->set_active(false);
    if (engine::UiPicture* picture = _ImgVehicle.get()) picture->set_color(kOwnedTint);
}

void BtnVehicle::show_in_buy_panel() {
    if (LevelCTL* shops = world().instance<LevelCTL>())
        shops->SetBuy(*this, _CostCoin, _CostWatchVideo, _Sprite, nameVehicle);
}

void BtnVehicle::SetPoseString() {
    Func* saved = world().instance<Func>();
    // Only the mounting depends on ownership; the panel and the click below happen for a locked
    // vehicle too.
    if (saved && is_unlocked(saved->VehicleUnLock, ID))
        if (GamePlayCTL* run = world().instance<GamePlayCTL>()) run->SetPoseWhenSelectNewVehicle(ID, nameVehicle, false, true);
    show_in_buy_panel();
    run_services::click_button(world());
}

void BtnVehicle::BuyCoins() {
    Func* saved = world().instance<Func>();
    if (!saved) return;
    if (static_cast<float>(saved->Coin) < static_cast<float>(_CostCoin)) {
        if (LevelCTL* shops = world().instance<LevelCTL>()) shops->refuse_coins(LevelCTL::Shop::Vehicle);
        return;
    }
    run_services::set_coin(world(), _CostCoin, 0);
    UnLockClick();
    show_in_buy_panel();
    run_services::click_button(world());
}

void BtnVehicle::UnLockClick() {
    Func* saved = world().instance<Func>();
    if (!saved) return;
    std::vector<int> owned = saved->VehicleUnLock;
    if (engine::GameObject* lock = _Lock.get()) lock->set_active(false);
    owned.push_back(ID);
    // Store the list before calling SetPoseString, which mounts the vehicle only if it finds the
    // ID there.
    saved->VehicleUnLock = owned;
    if (engine::UiPicture* picture = _ImgVehicle.get()) picture->set_color(kOwnedTint);
    SetPoseString();
}

void BtnVehicle::BuyWatchAds() {
    // A handle rather than a bare pointer, since the button may be destroyed before the reward
    // comes.
    engine::Ref<BtnVehicle> self(this);
    run_services::reward_ads(world(), [self] {
        BtnVehicle* button = self.get();
        Func* saved = button ? button->world().instance<Func>() : nullptr;
        if (!saved) return;
        button->_CostWatchVideo -= 1;
        saved->SetWatchVideoVehicleShop(button->ID, button->_CostWatchVideo);
        if (button->_CostWatchVideo <= 0) button->UnLockClick();
        button->show_in_buy_panel();
    });
    run_services::click_button(world());
}

}  // namespace game
