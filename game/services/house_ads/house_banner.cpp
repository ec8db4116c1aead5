/*
 * Fills the strip with one house ad and keeps that item, so a language change can rewrite the
 * texts without the ad being presented again.
 */
#include "game/services/house_ads/house_banner.hpp"

#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_picture.hpp"
#include "game/services/house_ads/house_ad_texts.hpp"

namespace game {

void HouseBanner::present(const HouseAdItem& item) {
    item_ = item;
    if (engine::UiPicture* shown = picture.get()) {
        // A map's picture is 16:10, the others square.
        const float width = item.kind == HouseAdKind::Map ? kPictureHeight * 1.6f : kPictureHeight;
        shown->set_native_size(false);
        shown->set_size({width, kPictureHeight});
        shown->set_texture(item.sprite);
    }
    write_texts();
}

void HouseBanner::language_changed() { write_texts(); }

void HouseBanner::write_texts() {
    if (engine::UiLabel* shown = tag.get()) shown->set_text(house_ad_tag());
    if (engine::UiLabel* shown = line.get()) shown->set_text(house_ad_line(item_));
}

}  // namespace game
