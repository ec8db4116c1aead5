#pragma once
// HouseBanner: the house-ad network's banner strip (assets/UI/HouseBanner.json), slim at the top
// centre between the run screen's score and its pause button: a small picture of an item and a
// line saying where to find it. The strip is a button; a click is the banner's click.

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"
#include "game/i18n/language_listener.hpp"
#include "game/services/house_ads/house_ad_items.hpp"

namespace engine {
class UiButton;
class UiLabel;
class UiPicture;
}  // namespace engine

namespace game {

class HouseBanner : public engine::Component, public LanguageListener {
public:
    // The picture's height on the strip; its width follows the shop picture's shape.
    static constexpr float kPictureHeight = 54;

    engine::Ref<engine::UiButton> strip;
    engine::Ref<engine::UiPicture> picture;
    engine::Ref<engine::UiLabel> tag;   // "AD"
    engine::Ref<engine::UiLabel> line;  // the item's name and where to find it

    void present(const HouseAdItem& item);
    void language_changed() override;

private:
    void write_texts();

    HouseAdItem item_;
};

}  // namespace game
