#pragma once
// BtnStickMan: one stickman of the stickman shop. Tapping an owned stickman makes it the one the
// player rides with (the run swaps the body and the shop closes); tapping a locked one shows its
// silhouette and price in the buy panel. The stickman chosen last shows in the panel at start.

#include <string>

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"

namespace engine {
class GameObject;
class UiLabel;
class UiPicture;
}  // namespace engine

namespace game {

class BtnStickMan : public engine::Component {
public:
    int ID = 0;
    engine::Ref<engine::UiLabel> _NameStick;
    engine::Ref<engine::UiPicture> _SpriteStick;
    std::string _sprite;  // the picture, for the buy panel ("" for none)
    engine::Ref<engine::GameObject> _Lock;
    engine::Ref<engine::UiLabel> _TxtCost;
    int _CostCoin = 0;        // the price, owned or not
    int _CostWatchVideo = 0;  // videos still needed; kept only while locked

    const std::string& catalogue_name() const { return name_; }

    void SetStick(int id, const std::string& nameStick, const std::string& sprite, int costcoin, int costWatchVideo);
    void HideUnLock();
    void SetClick();
    void BuyCoins();
    void UnLockClick();
    void BuyWatchAds();

private:
    void show_in_buy_panel();
    std::string name_;
};

}  // namespace game
