#pragma once
// HouseAdCard: the full-screen house ad (assets/UI/HouseAd.json), what the player sees of it.
// The house-ad network fills it and runs its countdown; the card only shows: the item's picture,
// heading, name and where to find it, the countdown ("Close in 3 s", "Reward in 12 s") with the
// note that closing a rewarded ad early pays nothing, and the close button. Its canvas is drawn
// over every other canvas, and its backdrop takes every press, so nothing behind is clickable.
// The close button answers Escape, Enter and Space (its shortcuts) once it is there.

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "game/i18n/language_listener.hpp"
#include "game/services/house_ads/house_ad_items.hpp"

namespace engine {
class GameObject;
class UiButton;
class UiLabel;
class UiPicture;
}  // namespace engine

namespace game {

class HouseAdCard : public engine::Component, public LanguageListener {
public:
    // The picture's box on the card: a map's wide card, a stickman's or vehicle's square one.
    static constexpr engine::Vec2 kMapPicture{512, 320};
    static constexpr engine::Vec2 kSquarePicture{290, 290};

    engine::Ref<engine::UiButton> card;         // the ad itself: a click is the ad's click
    engine::Ref<engine::UiButton> closeButton;  // hidden until closing is allowed
    engine::Ref<engine::UiPicture> picture;
    // Behind and around a stickman's or vehicle's picture; a map's picture has its own frame.
    engine::Ref<engine::GameObject> pictureSky, pictureBorder;
    engine::Ref<engine::UiLabel> tag;           // "AD"
    engine::Ref<engine::UiLabel> title;         // the kind's heading
    engine::Ref<engine::UiLabel> itemName;
    engine::Ref<engine::UiLabel> line;          // where to find it
    engine::Ref<engine::GameObject> countdownPanel;
    engine::Ref<engine::UiLabel> countdown;
    engine::Ref<engine::UiLabel> rewardNote;    // rewarded ads only

    // Fills the card for `item`; a rewarded ad shows its close button from the start.
    void present(const HouseAdItem& item, bool rewarded);
    // The countdown with `seconds_left` to go; at 0 an interstitial's countdown gives way to its
    // close button, and a rewarded ad's note says the reward is earned.
    void show_countdown(double seconds_left);
    bool close_shown() const;

    void language_changed() override;

private:
    void write_texts();

    HouseAdItem item_;
    bool rewarded_ = false;
    double seconds_left_ = 0;
};

}  // namespace game
