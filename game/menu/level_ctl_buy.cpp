// The shops' preview-and-buy panels, the next item to buy when a shop opens, unlocks by ID and
// the answer to a coin buy the balance cannot pay.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/shown.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/sprite_size_provider.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_grid.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_message_button.hpp"
#include "engine/ui/ui_picture.hpp"
#include "engine/ui/ui_scroll_view.hpp"
#include "game/menu/btn_level.hpp"
#include "game/menu/btn_prop.hpp"
#include "game/menu/btn_stick_man.hpp"
#include "game/menu/btn_vehicle.hpp"
#include "game/i18n/game_language.hpp"
#include "game/menu/level_ctl.hpp"
#include "game/menu/not_enough_coins.hpp"
#include "game/menu/shop_item_look.hpp"
#include "game/state/func.hpp"

namespace game {
namespace {

// The widgets of one buy panel.
struct BuyPanel {
    // Raw pointers read from the panel's Refs at the start of a SetBuy call and not kept after it.
    // A widget the scene leaves out arrives here as null, so test the pointer before calling a
    // method on it.
    engine::UiPicture* preview;
    engine::UiLabel* name;
    engine::UiMessageButton* coin_button;
    engine::UiMessageButton* video_button;
    engine::UiLabel* coin_label;
    engine::UiLabel* video_label;
};

// Step one of every buy panel: an owned item has no buy buttons; a locked one sends the panel's
// coin and video buttons to its own button and shows its price and videos still needed.
void show_offer(const BuyPanel& panel, engine::Component& item, bool owned, int coins, int videos) {
    // The owned case returns early, so the hidden buttons keep their last target and the labels
    // their last text. The locked path below must therefore set all of them again each time.
    if (owned) {
        engine::set_shown(panel.coin_button, false);
        engine::set_shown(panel.video_button, false);
        if (panel.preview) panel.preview->set_color(kOwnedTint);
        return;
    }
    // One pair of buttons serves the whole shop, so each locked item has to claim it. Without this
    // a press would still go to the item shown before. The operation is passed as a string, so the
    // compiler does not check it against the item's methods.
    if (engine::UiMessageButton* coin = panel.coin_button) {
        coin->set_target(item);
        coin->set_operation("BuyCoins");
    }
    if (engine::UiMessageButton* video = panel.video_button) {
        video->set_target(item);
        video->set_operation("BuyWatchAds");
    }
    // Brings back the button that an owned item may have hidden just before.
    engine::set_shown(panel.coin_button, true);
    // A video count of 0 means the item has no video offer; its label is still written below, on a
    // button that stays hidden.
    engine::set_shown(panel.video_button, videos != 0);
    if (panel.coin_label) panel.coin_label->set_text(std::to_string(coins));
    if (panel.video_label) panel.video_label->set_text(GameLanguage::count_text(videos, "Times"));
    if (panel.preview) panel.preview->set_color(kLockedTint);
}

// The picture's own pixel size from its canvas's atlas; none when the sprite is missing or no
// atlas is there to ask.
// The preview at the picture's pixel size, brought within the panel: too tall, the height is
// cut to the limit with the width following; too wide (judged on the pixel size), the width is
// cut with the height following, and that decides when both apply.
engine::Vec2 fitted_preview(engine::Vec2 pixels, float max_height, float max_width) {
    engine::Vec2 size = pixels;
    // A picture of zero height counts as square, which avoids dividing by zero.
    const float aspect = pixels.y > 0 ? pixels.x / pixels.y : 1.0f;
    if (pixels.y > max_height) size = {max_height * aspect, max_height};
    // Tests the original width, not the one already cut, and works from the same aspect. With
    // limits of 218 high and 280 wide, a 400x300 picture first becomes about 291x218, then
    // 280x210.
    if (pixels.x > max_width) size = {max_width, aspect > 0 ? max_width / aspect : size.y};
    return size;
}

// Steps three to five: the picture, its size and the name.
void show_preview(const BuyPanel& panel, const std::string& sprite, const std::string& name, bool fit) {
    if (engine::UiPicture* preview = panel.preview) {
        const std::optional<engine::Vec2> pixels = pixel_size(*preview, sprite);
        // Must come before the test on pixels: the size is empty both for a missing sprite and for
        // a missing atlas, and only this check tells them apart. A missing sprite clears the
        // picture, so the previous item's image does not stay under the new name.
        if (!picture_exists(*preview, sprite)) {
            preview->set_texture({});  // a picture still to be drawn: the panel shows none
        } else if (!pixels) {
            preview->set_native_size(true);  // no atlas yet: at its pixel size once there is one
            preview->set_texture(sprite);
        } else {
            // An earlier call may have left native sizing on while there was no atlas; it is
            // turned off before the explicit size is given.
            preview->set_native_size(false);
            preview->set_texture(sprite);
            // Stickmen pass fit as false and keep the full pixel size here; their SetBuy shrinks
            // them through the transform instead.
            preview->set_size(fit ? fitted_preview(*pixels, LevelCTL::kPreviewMaxHeight, LevelCTL::kPreviewMaxWidth)
                                  : *pixels);
        }
    }
    show_item_name(panel.name, name);
}

// Walks the buttons in list order and stops at the first whose ID is not saved as unlocked: with
// buttons 0 to 3 and 0, 1 and 3 owned, it selects 2. Empty entries are skipped. The member must be
// called ID, and select is the button's own click method.
template <class Button>
void select_first_locked(const std::vector<engine::Ref<Button>>& buttons, const engine::World& world,
                         std::vector<int> (*owned_of)(const Func&), void (Button::*select)()) {
    for (const engine::Ref<Button>& entry : buttons) {
        Button* button = entry.get();
        if (!button) continue;
        const Func* saved = world.instance<Func>();
        // With no saved state nothing can be judged locked, so no item is selected.
        if (!saved) return;
        if (is_unlocked(owned_of(*saved), button->ID)) continue;
        (button->*select)();
        return;
    }
}

}  // namespace

// Gathers the vehicle panel's widgets, then sets the offer and the preview. Without a saved state
// the item counts as locked and is offered for sale.
void LevelCTL::SetBuy(BtnVehicle& btnVehicle, int CoinBuy, int WatchVideoBuy, const std::string& sprite,
                      const std::string& nameVehicle) {
    const Func* saved = world().instance<Func>();
    const BuyPanel panel{_SpriteShowInShopVehicle.get(), _TxtNameVehicleInShop.get(), _BtnBuyCoinVehicleShop.get(),
                         _BtnBuyAdsVehicleShop.get(), _TxtCoinBuyVehicle.get(), _TxtWatchVideoBuyVehicle.get()};
    show_offer(panel, btnVehicle, saved && is_unlocked(saved->VehicleUnLock, btnVehicle.ID), CoinBuy, WatchVideoBuy);
    show_preview(panel, sprite, nameVehicle, true);
}

void LevelCTL::SetBuy(BtnProp& btnProp, int CoinBuy, int WatchVideoBuy, const std::string& sprite,
                      const std::string& nameProp) {
    const Func* saved = world().instance<Func>();
    const BuyPanel panel{_SpriteShowInShopProp.get(), _TxtNameProp.get(), _BtnBuyCoinPropShop.get(),
                         _BtnBuyAdsPropShop.get(), _TxtCoinBuyProp.get(), _TxtWatchVideoBuyProp.get()};
    show_offer(panel, btnProp, saved && is_unlocked(saved->PropUnLock, btnProp.Id), CoinBuy, WatchVideoBuy);
    show_preview(panel, sprite, nameProp, true);
}

void LevelCTL::SetBuy(BtnStickMan& btnStickMan, int CoinBuy, int WatchVideoBuy, const std::string& sprite,
                      const std::string& nameStick) {
    const Func* saved = world().instance<Func>();
    const BuyPanel panel{_SpriteShowInShop.get(), _TxtNameStickInShop.get(), _BtnBuyCoin.get(),
                         _BtnBuyAds.get(), _TxtCoinBuy.get(), _TxtWatchVideoBuy.get()};
    show_offer(panel, btnStickMan, saved && is_unlocked(saved->StickUnLock, btnStickMan.ID), CoinBuy, WatchVideoBuy);
    show_preview(panel, sprite, nameStick, false);
    // Scales the transform rather than the picture's size, so a 300x400 picture shows at 204x272.
    // The scale is set outright, not multiplied, so repeated selections do not shrink it further.
    if (engine::UiPicture* preview = panel.preview) preview->transform().set_local_scale(
        {kStickPreviewScale, kStickPreviewScale, kStickPreviewScale});
    // Only this overload lays its shop's button grid out again, on every selection, owned or
    // locked.
    if (engine::GameObject* grid_object = _GirdParentStickShop.get())
        if (auto* grid = grid_object->get_component<engine::UiGrid>()) {
            grid->set_enabled(true);
            grid->reposition();
        }
}

void LevelCTL::restart_fade_in(const std::vector<engine::Ref<engine::TweenAlpha>>& tweens) {
    for (const engine::Ref<engine::TweenAlpha>& entry : tweens) {
        engine::TweenAlpha* fade = entry.get();
        if (!fade) continue;
        fade->play_forward();
        fade->reset_to_beginning();
    }
}

void LevelCTL::schedule_reset_scroll() {
    invoke("ResetPosiScroll", kResetScrollSeconds, [this] { ResetPosiScroll(); });
}

// Resets all three lists whichever shop opened, so one delayed call serves them all. The Refs
// point at the list contents, and the scroll view is looked up from there through the parents.
void LevelCTL::ResetPosiScroll() {
    for (const engine::Ref<engine::GameObject>* list : {&_GridParentVehicle, &_ParentProps, &_GirdParentStickShop}) {
        engine::GameObject* content = list->get();
        if (!content) continue;
        if (auto* view = content->get_component_in_parent<engine::UiScrollView>()) view->reset_position();
    }
}

// When every vehicle is owned nothing is selected, and this method leaves the buy panel as it was.
void LevelCTL::CheckShowNextBuyVehicle() {
    schedule_reset_scroll();
    restart_fade_in(_AllBtnVehicleTwa);
    select_first_locked<BtnVehicle>(_AllBtnVehicle, world(), [](const Func& f) { return f.VehicleUnLock.get(); },
                                    &BtnVehicle::SetPoseString);
}

void LevelCTL::CheckShowNextBuyStick() {
    schedule_reset_scroll();
    restart_fade_in(_AllBtnStickTwa);
    select_first_locked<BtnStickMan>(_AllBtnStick, world(), [](const Func& f) { return f.StickUnLock.get(); },
                                     &BtnStickMan::SetClick);
}

// Has its own loop because props name their number Id, while select_first_locked reads ID. The
// outcome is the same: the first locked prop is clicked, or none.
void LevelCTL::CheckShowNextBuyProp() {
    schedule_reset_scroll();
    restart_fade_in(_AllBtnPropTwa);
    for (const engine::Ref<BtnProp>& entry : _AllBtnProps) {
        BtnProp* button = entry.get();
        const Func* saved = world().instance<Func>();
        if (!button || !saved) continue;
        if (is_unlocked(saved->PropUnLock, button->Id)) continue;
        button->Click();
        return;
    }
}

namespace {

// Reads the list, appends the ID (again, when it is there already) and writes it back.
void save_unlocked(SavedIdList& list, int id) {
    // The push changes only this local copy; the assignment at the end is what stores it. Saved
    // {1, 4} with 6 added is written back as {1, 4, 6}.
    std::vector<int> ids = list;
    ids.push_back(id);
    list = ids;
}

}  // namespace

// Saves first, so the unlock holds even when no card has this ID, and the ID is already in the
// list when the card's Unlock runs. The search stops at the first match.
void LevelCTL::UnLockMapWithID(int ID) {
    if (Func* saved = world().instance<Func>()) save_unlocked(saved->MapUnLock, ID);
    for (const engine::Ref<BtnLevel>& entry : _AllLevels)
        if (BtnLevel* card = entry.get(); card && card->ID == ID) {
            card->Unlock();
            return;
        }
}

void LevelCTL::UnLockVehicleWithID(int ID) {
    if (Func* saved = world().instance<Func>()) save_unlocked(saved->VehicleUnLock, ID);
    for (const engine::Ref<BtnVehicle>& entry : _AllBtnVehicle)
        if (BtnVehicle* button = entry.get(); button && button->ID == ID) {
            button->HideLock();
            return;
        }
}

void LevelCTL::UnLockPropWithID(int ID) {
    if (Func* saved = world().instance<Func>()) save_unlocked(saved->PropUnLock, ID);
    for (const engine::Ref<BtnProp>& entry : _AllBtnProps)
        if (BtnProp* button = entry.get(); button && button->Id == ID) {
            button->HideLock();
            return;
        }
}

// Same order as the other unlocks; HideUnLock takes the place that HideLock has for vehicles and
// props.
void LevelCTL::UnLockStickShopWithID(int ID) {
    if (Func* saved = world().instance<Func>()) save_unlocked(saved->StickUnLock, ID);
    for (const engine::Ref<BtnStickMan>& entry : _AllBtnStick)
        if (BtnStickMan* button = entry.get(); button && button->ID == ID) {
            button->HideUnLock();
            return;
        }
}

// A price label passed by the caller wins; otherwise each shop falls back to the coin label of its
// buy panel.
void LevelCTL::refuse_coins(Shop shop, engine::UiLabel* price) {
    NotEnoughCoins* notice = nullptr;
    switch (shop) {
        case Shop::Vehicle:
            notice = not_enough_vehicle.get();
            if (!price) price = _TxtCoinBuyVehicle.get();
            break;
        case Shop::Prop:
            notice = not_enough_prop.get();
            if (!price) price = _TxtCoinBuyProp.get();
            break;
        case Shop::Stick:
            notice = not_enough_stick.get();
            if (!price) price = _TxtCoinBuy.get();
            break;
        // Maps have no shared buy panel to fall back on, so the caller should pass the card's own
        // label; a null price goes on to the notice as null.
        case Shop::Map: notice = not_enough_map.get(); break;
    }
    // The notices are optional: a list without one gives no answer here, and its price does not
    // flash.
    if (notice) notice->show(price);
}

}  // namespace game
