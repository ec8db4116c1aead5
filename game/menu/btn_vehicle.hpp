#pragma once
// BtnVehicle: one vehicle of the vehicle shop. Tapping an owned vehicle puts the stickman on it
// (the run makes it, poses the rider and closes the shop); tapping a locked one shows its
// silhouette and price in the buy panel.

#include <string>

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"

namespace engine {
class GameObject;
class UiLabel;
class UiPicture;
}  // namespace engine

namespace game {

class BtnVehicle : public engine::Component {
public:
    int ID = 0;
    engine::Ref<engine::UiLabel> _TxtNameVehicle;
    engine::Ref<engine::UiPicture> _ImgVehicle;
    engine::Ref<engine::GameObject> _Lock;
    std::string _Sprite;      // the picture, for the buy panel ("" for none)
    int _CostCoin = 0;        // the price; kept only while locked
    int _CostWatchVideo = 0;  // videos still needed; kept only while locked
    std::string nameVehicle;  // the catalogue name: the key of its poses and of its shown name
    engine::Ref<engine::UiLabel> _TxtCost;

    void SetBtnVehicle(int id, const std::string& sprite, const std::string& name, int costcoin, int costWatchVideo);
    void HideLock();
    void SetPoseString();
    void BuyCoins();
    void UnLockClick();
    void BuyWatchAds();

private:
    void show_in_buy_panel();
};

}  // namespace game
