/*
 * Keeps the item, the ad's kind and the time left, and derives what the card shows from them. The
 * present call sets up a new ad, show_countdown updates it as time passes, and both end in
 * write_texts, which a language change also calls. Widgets that are not linked are skipped.
 */
#include "game/services/house_ads/house_ad_card.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_picture.hpp"
#include "game/services/house_ads/house_ad_texts.hpp"

namespace game {
namespace {

void set_text(const engine::Ref<engine::UiLabel>& label, std::string text) {
    if (engine::UiLabel* target = label.get()) target->set_text(std::move(text));
}

void set_shown(engine::GameObject* object, bool shown) {
    // Compares first, so a countdown update that changes nothing does not activate or deactivate
    // the object again.
    if (object && object->active_self() != shown) object->set_active(shown);
}

}  // namespace

void HouseAdCard::present(const HouseAdItem& item, bool rewarded) {
    item_ = item;
    rewarded_ = rewarded;
    // Zero also means that the time is up, so show_countdown has to follow with the real time
    // before the texts are right.
    seconds_left_ = 0;
    if (engine::UiPicture* shown = picture.get()) {
        // The box of the item's kind: the shop's pictures of a kind share one shape.
        shown->set_native_size(false);
        shown->set_size(item.kind == HouseAdKind::Map ? kMapPicture : kSquarePicture);
        shown->set_texture(item.sprite);
    }
    set_shown(pictureSky.get(), item.kind != HouseAdKind::Map);
    set_shown(pictureBorder.get(), item.kind != HouseAdKind::Map);
    if (engine::UiButton* close = closeButton.get()) set_shown(&close->game_object(), rewarded);
    if (engine::UiLabel* note = rewardNote.get()) set_shown(&note->game_object(), rewarded);
    set_shown(countdownPanel.get(), true);
    write_texts();
}

void HouseAdCard::show_countdown(double seconds_left) {
    // A time below zero is held at 0, so a late update counts as finished.
    seconds_left_ = seconds_left > 0 ? seconds_left : 0;
    const bool over = seconds_left_ <= 0;
    // A rewarded ad keeps its panel and close button as present left them, and only the warning
    // note goes away.
    if (rewarded_) {
        if (engine::UiLabel* note = rewardNote.get()) set_shown(&note->game_object(), !over);
    } else {
        set_shown(countdownPanel.get(), !over);
        if (engine::UiButton* close = closeButton.get()) set_shown(&close->game_object(), over);
    }
    write_texts();
}

bool HouseAdCard::close_shown() const {
    const engine::UiButton* close = closeButton.get();
    // Asks about the whole hierarchy, so a button under a hidden parent counts as not shown.
    return close && close->game_object().active_in_hierarchy();
}

void HouseAdCard::language_changed() { write_texts(); }

void HouseAdCard::write_texts() {
    set_text(tag, house_ad_tag());
    set_text(title, house_ad_title(item_.kind));
    set_text(itemName, house_ad_item_name(item_));
    set_text(line, house_ad_line(item_));
    // At zero the countdown label of a rewarded ad changes to the earned text.
    const bool earned = rewarded_ && seconds_left_ <= 0;
    set_text(countdown, earned ? house_ad_reward_note(true) : house_ad_countdown(rewarded_, seconds_left_));
    set_text(rewardNote, house_ad_reward_note(false));
}

}  // namespace game
