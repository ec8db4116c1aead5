#pragma once
// BtnLevel: one map card of the level-select screen: the map's picture and name, its price and
// buy button behind a lock while the map is locked, and a play area that opens when the card is
// tapped (one card is open at a time). The play area holds Play for an owned map and "try once
// after a video" for a locked one.

#include <string>

#include "engine/assets/template_ref.hpp"
#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"

namespace engine {
class GameObject;
class TweenAlpha;
class TweenScale;
class UiGrid;
class UiLabel;
class UiPicture;
class UiSprite;
}  // namespace engine

namespace game {

class BtnLevel : public engine::Component {
public:
    // Seconds of game time the scroll view stays centred on a tapped card before it scrolls freely.
    static constexpr double kCentreSeconds = 0.1;

    engine::Ref<engine::UiLabel> _TxtNameLevel;
    engine::Ref<engine::UiLabel> _TxtNameLevel2;  // optional; hidden while the card is open
    engine::Ref<engine::UiLabel> _TxtCost;
    int _Cost = 0;
    int ID = 0;
    engine::TemplateRef _ThisMap;  // "Level/<name>"; none when there is no such level
    engine::Ref<engine::GameObject> Lock;
    engine::Ref<engine::TweenScale> _BtnStartMap;  // opens the play area; scale exactly 0 is closed
    engine::Ref<engine::TweenScale> _tweenScale;   // optional: the card grows in when the screen opens
    engine::Ref<engine::TweenAlpha> _Twa_BtnStartMap;  // optional: else the card fades in
    engine::Ref<engine::UiPicture> _ImgMap;  // tinted: a silhouette while locked, darker once owned
    // Optional: the picture in its own colours over _ImgMap, so the card shows the map while
    // _ImgMap lies under it as its shadow; the lock shades it while the map is locked.
    engine::Ref<engine::UiPicture> art;
    engine::Ref<engine::UiGrid> _GridBtnBuy;  // the play area's buttons
    engine::Ref<engine::UiSprite> _SpriteDot;  // optional status dot
    // The play area's buttons for an owned map (Play) and for a locked one (try once); each is
    // shown only when it applies. Optional.
    engine::Ref<engine::GameObject> play_button, try_button;
    // Optional: the best score on the map, shown on an owned card and brought up to date each
    // time the card shows.
    engine::Ref<engine::UiLabel> best_score;

    const std::string& catalogue_name() const { return name_; }
    bool expanded() const;

    void SetLevel(int id, const std::string& nameLevel, int cost, const std::string& sprite);
    void Unlock();
    // The tap on the card: opens its play area (closing the one open before) or closes it.
    void ClickShowMap();
    // Play: after an interstitial, the run starts on this map.
    void Click();
    // Try once: after a rewarded video, a trial run that leaves the map locked.
    void PlayTest();
    // Buys the map with coins; too few coins buy nothing and the screen says so.
    void BuyUnLock();
    void AnimShowMap(float delay);
    // Level select shows again (after a run, too): the best score may have moved.
    void OnEnable() override;
    // Lets the player scroll freely again after the card was centred.
    void Asdasdaasd();

private:
    void start_map(bool trial);
    void show_owned_buttons(bool owned);
    void show_best_score();
    std::string name_;
};

}  // namespace game
