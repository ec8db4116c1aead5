/*
 * Sets up one stickman button, sells it and selects it once owned. SetStick fills the button and
 * settles whether it is owned by looking for its ID in the save's StickUnLock list. Both ways of
 * paying, BuyCoins and the reward callback in BuyWatchAds, end in UnLockClick, which extends that
 * list and then calls SetClick to select the stickman. The buy panel is fed through
 * show_in_buy_panel, from the fields SetStick stored.
 */
#include "game/menu/btn_stick_man.hpp"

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

void BtnStickMan::SetStick(int id, const std::string& nameStick, const std::string& sprite, int costcoin,
                           int costWatchVideo) {
    ID = id;
    _sprite = sprite;
    name_ = nameStick;
    show_picture(_SpriteStick.get(), sprite);
    show_item_name(_NameStick.get(), nameStick);
    if (engine::UiLabel* cost = _TxtCost.get()) cost->set_text(std::to_string(costcoin));
    _CostCoin = costcoin;
    Func* saved = world().instance<Func>();
    if (saved && is_unlocked(saved->StickUnLock, ID)) {
        HideUnLock();
    } else {
        // A stored count of 0 is taken as nothing saved yet, so the catalogue's count is written
        // then and progress is kept afterwards: with 3 needed and one watched, 2 is stored, and
        // the next set-up reads that 2 instead of starting again at 3.
        if (saved && costWatchVideo != 0 && saved->GetWatchVideoStickShop(ID) == 0)
            saved->SetWatchVideoStickShop(ID, costWatchVideo);
        _CostWatchVideo = saved ? saved->GetWatchVideoStickShop(ID) : costWatchVideo;
        if (engine::UiPicture* picture = _SpriteStick.get()) picture->set_color(kLockedTint);
    }
    // The panel opens on the stickman the player rides with.
    if (saved && static_cast<float>(saved->StickManCurrent) == static_cast<float>(ID)) show_in_buy_panel();
}

void BtnStickMan::HideUnLock() {
    if (engine::GameObject* lock = _Lock.get()) lock->set_active(false);
    if (engine::UiPicture* picture = _SpriteStick.get()) picture->set_color(kOwnedTint);
}

void BtnStickMan::show_in_buy_panel() {
    if (LevelCTL* shops = world().instance<LevelCTL>()) shops->SetBuy(*this, _CostCoin, _CostWatchVideo, _sprite, name_);
}

void BtnStickMan::SetClick() {
    Func* saved = world().instance<Func>();
    if (saved && is_unlocked(saved->StickUnLock, ID)) {
        saved->StickManCurrent = static_cast<float>(ID);
        if (GamePlayCTL* run = world().instance<GamePlayCTL>()) {
            run->InstantiateStick();
            run->ShowStickShop();  // closes the shop: the new stickman is in the scene
        }
    }
    show_in_buy_panel();
    run_services::click_button(world());
}

void BtnStickMan::BuyCoins() {
    Func* saved = world().instance<Func>();
    if (!saved) return;
    // Having exactly the price is enough: 100 coins buy a stickman that costs 100.
    if (static_cast<float>(saved->Coin) < static_cast<float>(_CostCoin)) {
        if (LevelCTL* shops = world().instance<LevelCTL>()) shops->refuse_coins(LevelCTL::Shop::Stick);
        return;
    }
    run_services::set_coin(world(), _CostCoin, 0);
    UnLockClick();
    show_in_buy_panel();
    run_services::click_button(world());
}

void BtnStickMan::UnLockClick() {
    Func* saved = world().instance<Func>();
    if (!saved) return;
    std::vector<int> owned = saved->StickUnLock;
    if (engine::GameObject* lock = _Lock.get()) lock->set_active(false);
    owned.push_back(ID);
    // The list must be stored before SetClick runs, because SetClick looks for the ID in it and
    // selects the stickman only when it is there.
    saved->StickUnLock = owned;
    if (engine::UiPicture* picture = _SpriteStick.get()) picture->set_color(kOwnedTint);
    SetClick();
}

void BtnStickMan::BuyWatchAds() {
    // The reward can arrive after this button is gone, so the callback holds a handle and gives up
    // when it comes back empty.
    engine::Ref<BtnStickMan> self(this);
    run_services::reward_ads(world(), [self] {
        BtnStickMan* button = self.get();
        Func* saved = button ? button->world().instance<Func>() : nullptr;
        if (!saved) return;
        button->_CostWatchVideo -= 1;
        saved->SetWatchVideoStickShop(button->ID, button->_CostWatchVideo);
        // With 2 videos left, the first reward saves 1 and the second saves 0 and unlocks.
        if (button->_CostWatchVideo <= 0) button->UnLockClick();
        button->show_in_buy_panel();
    });
    run_services::click_button(world());
}

}  // namespace game
