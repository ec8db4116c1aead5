#pragma once
// BtnProp: one prop of the prop shop. It shows the prop's picture, name and price, dark behind
// a lock until the prop is owned. Tapping it shows the prop in the shop's buy panel, and an owned
// prop goes straight into the prop slot being filled; the buy panel's buttons buy it with coins
// or count down the videos still needed.

#include <string>

#include "engine/assets/template_ref.hpp"
#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"

namespace engine {
class GameObject;
class UiLabel;
class UiPicture;
}  // namespace engine

namespace game {

class BtnProp : public engine::Component {
public:
    int Id = 0;
    int _CostCoin = 0;        // the price; kept only while the prop is locked
    int _CostWatchVideo = 0;  // videos still needed; kept only while the prop is locked
    engine::Ref<engine::UiLabel> _TxtName;
    engine::Ref<engine::UiPicture> _ImgProp;
    engine::TemplateRef _PropPrefabs;  // "Props/<name>"; none when there is no such template
    engine::Ref<engine::GameObject> _Lock;
    std::string _Sprite;  // the picture, for the buy panel ("" for none)
    engine::Ref<engine::UiLabel> _TxtCost;

    // The catalogue name (the key of the name in the text tables).
    const std::string& catalogue_name() const { return name_; }

    void SetBtnProp(int id, const std::string& sprite, const std::string& name, int costcoin, int costWatchVideo);
    void HideLock();
    // The player's tap: an owned prop goes into the slot; in every case the buy panel shows it.
    void Click();
    // Too few coins: nothing is bought and the buy panel says so.
    void BuyCoins();
    void UnLockClick();
    void BuyWatchAds();

private:
    void show_in_buy_panel();
    std::string name_;
};

}  // namespace game
