/*
 * Drives a prop button in the shop, from its saved lock state to handing the prop to the run.
 * SetBtnProp() must run first, as the other methods rely on the id, prices and template it stores.
 * Coins and watched videos are two routes to the same end: both reach UnLockClick(), which records
 * ownership and then acts as a click, so a newly bought prop is also handed to the run.
 */
#include "game/menu/btn_prop.hpp"

#include <string>

#include "engine/assets/assets.hpp"
#include "engine/base/log.hpp"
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

void BtnProp::SetBtnProp(int id, const std::string& sprite, const std::string& name, int costcoin, int costWatchVideo) {
    Id = id;
    _Sprite = sprite;
    name_ = name;
    show_picture(_ImgProp.get(), sprite);
    show_item_name(_TxtName.get(), name);
    if (engine::UiLabel* cost = _TxtCost.get()) cost->set_text(std::to_string(costcoin));
    Func* saved = world().instance<Func>();
    // An owned prop skips the price fields, which keep their earlier values.
    if (saved && is_unlocked(saved->PropUnLock, Id)) {
        HideLock();
    } else {
        _CostCoin = costcoin;
        // A stored count of 0 means no countdown has begun, so the full number is written once.
        // With a price of 3 and one video watched, the stored 2 is kept when the button is set up
        // again, and progress is not lost.
        if (saved && costWatchVideo != 0 && saved->GetWatchVideoPropShop(Id) == 0)
            saved->SetWatchVideoPropShop(Id, costWatchVideo);
        _CostWatchVideo = saved ? saved->GetWatchVideoPropShop(Id) : costWatchVideo;
        if (engine::UiPicture* picture = _ImgProp.get()) picture->set_color(kLockedTint);
    }
    engine::Assets* assets = engine::Assets::find(world());
    const std::string path = saved ? saved->prop_template(Id) : std::string{};
    _PropPrefabs = assets && !path.empty() && assets->templates().exists(path)
                       ? engine::TemplateRef(path, assets->templates())
                       : engine::TemplateRef{};
}

void BtnProp::HideLock() {
    if (engine::GameObject* lock = _Lock.get()) lock->set_active(false);
    if (engine::UiPicture* picture = _ImgProp.get()) picture->set_color(kOwnedTint);
}

void BtnProp::show_in_buy_panel() {
    if (LevelCTL* shops = world().instance<LevelCTL>()) shops->SetBuy(*this, _CostCoin, _CostWatchVideo, _Sprite, name_);
}

// A locked prop only opens the buy panel; an owned one goes to the run first and then shows in the
// panel as well.
void BtnProp::Click() {
    Func* saved = world().instance<Func>();
    if (saved && is_unlocked(saved->PropUnLock, Id)) {
        // Prop 0 is the empty choice: it clears the slot and has no template.
        if (!_PropPrefabs && Id != 0) engine::log::warn("null Props");
        if (GamePlayCTL* run = world().instance<GamePlayCTL>()) run->_CrePop(_PropPrefabs);
    }
    show_in_buy_panel();
    run_services::click_button(world());
}

void BtnProp::BuyCoins() {
    Func* saved = world().instance<Func>();
    if (!saved) return;
    // Exactly enough coins passes: 200 against a cost of 200 is not refused.
    if (static_cast<float>(saved->Coin) < static_cast<float>(_CostCoin)) {
        if (LevelCTL* shops = world().instance<LevelCTL>()) shops->refuse_coins(LevelCTL::Shop::Prop);
        return;
    }
    run_services::set_coin(world(), _CostCoin, 0);
    UnLockClick();
    show_in_buy_panel();
    run_services::click_button(world());
}

void BtnProp::UnLockClick() {
    Func* saved = world().instance<Func>();
    if (!saved) return;
    std::vector<int> owned = saved->PropUnLock;
    if (engine::GameObject* lock = _Lock.get()) lock->set_active(false);
    owned.push_back(Id);
    // Must be stored before Click() below, which checks this list and would otherwise treat the
    // prop as still locked.
    saved->PropUnLock = owned;
    if (engine::UiPicture* picture = _ImgProp.get()) picture->set_color(kOwnedTint);
    Click();
}

void BtnProp::BuyWatchAds() {
    // The button may be destroyed while the video plays; the Ref then reads as null and nothing is
    // counted.
    engine::Ref<BtnProp> self(this);
    run_services::reward_ads(world(), [self] {
        BtnProp* button = self.get();
        Func* saved = button ? button->world().instance<Func>() : nullptr;
        if (!saved) return;
        button->_CostWatchVideo -= 1;
        // Saved after every video, so a price of 2 goes to 1, then 0, and the second video unlocks
        // the prop.
        saved->SetWatchVideoPropShop(button->Id, button->_CostWatchVideo);
        if (button->_CostWatchVideo <= 0) button->UnLockClick();
        // Refreshes the panel with the new count even when more videos are still needed.
        button->show_in_buy_panel();
    });
    run_services::click_button(world());
}

}  // namespace game
