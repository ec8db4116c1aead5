#pragma once
// What the run asks of the shop lists (LevelCTL): when the run set-up opens a shop panel, the
// shop fades its buttons in and selects the first item still to buy; after every fifth finished
// run it may suggest a locked map. The main menu asks it for the map cards' animation. LevelCTL implements it and installs itself in its world
// (World::instance<ShopLists>()); with none installed the run's calls are skipped
// (game/run/services.hpp).

namespace game {

class ShopLists {
public:
    virtual ~ShopLists() = default;
    virtual void CheckShowNextBuyVehicle() = 0;
    virtual void CheckShowNextBuyProp() = 0;
    virtual void CheckShowNextBuyStick() = 0;
    // Shows the suggestion panel with a random locked map; nothing when every map is unlocked.
    virtual void SetSuggestMap() = 0;
    // The map cards' show animation, when the level-select screen opens.
    virtual void AnimShowBtnLevelMap() = 0;
};

}  // namespace game
