#pragma once
// LevelCTL: the shop lists. When the game scene starts it builds the map cards of level select
// and the item buttons of the three shops the run set-up opens (vehicles, stickmen, props) from
// the content catalogue, each shown locked or owned by the saved unlock lists. It then runs each
// shop's preview-and-buy panel, picks the next item to buy when a shop opens, unlocks items by ID
// for the daily gift, keeps one map card open at a time, and now and then suggests a locked map
// to try after a video.
//
// Split by concern: level_ctl.cpp (start-up and the four list builds), level_ctl_buy.cpp (the buy
// panels, the next item to buy, unlocks by ID, the coin refusal), level_ctl_maps.cpp (level
// select's cards and the map suggestion), level_ctl_daily.cpp (the seven-day gift's panel).

#include <string>
#include <vector>

#include "engine/assets/template_ref.hpp"
#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/menu/shop_item_look.hpp"
#include "game/seams/shop_lists.hpp"

namespace engine {
class GameObject;
class TweenAlpha;
class UiGrid;
class UiLabel;
class UiMessageButton;
class UiPicture;
class UiScrollView;
}  // namespace engine

namespace game {

class BtnLevel;
class BtnProp;
class DailyBonus;
class BtnStickMan;
class BtnVehicle;
class NotEnoughCoins;

class LevelCTL : public engine::Component, public ShopLists {
public:
    static inline engine::CurrentInstance<LevelCTL> _instance;

    // The largest preview a vehicle or prop buy panel shows, canvas pixels.
    static constexpr float kPreviewMaxHeight = 218;
    static constexpr float kPreviewMaxWidth = 280;
    // A stickman preview shows at this share of its picture's pixel size.
    static constexpr float kStickPreviewScale = 0.68f;
    // Seconds of game time after a shop opens before its list scrolls back to the start.
    static constexpr double kResetScrollSeconds = 0.2;
    // A card's offset from its place marker, in its own coordinates.
    static constexpr engine::Vec3 kCardOffset{2, 80, 0};

    // How many maps, stickmen and vehicles the lists hold; -1 (the default): the catalogue's count.
    int _AllMapCount = -1;
    int _AllStickShopCount = -1;
    int _AllVehicleCount = -1;

    // Map list (level select).
    engine::TemplateRef _btnLevelPrefabs;
    engine::Ref<engine::GameObject> _GirdParent;  // carries the UiGrid the cards go under
    engine::Ref<engine::GameObject> _ParentPosi;  // optional: child i marks where card i goes
    engine::Ref<engine::UiScrollView> scrollViewMap;
    std::vector<NamedPicture> _ImgMap;
    std::vector<engine::Ref<BtnLevel>> _AllLevels;
    engine::Ref<BtnLevel> _BtnCurrentLevel;  // the open card, or none

    // Vehicle shop.
    engine::TemplateRef _BtnVehiclePrefabs;
    engine::Ref<engine::GameObject> _GridParentVehicle;
    std::vector<NamedPicture> _SpriteVehicle;
    std::vector<engine::Ref<BtnVehicle>> _AllBtnVehicle;
    std::vector<engine::Ref<engine::TweenAlpha>> _AllBtnVehicleTwa;
    engine::Ref<engine::UiPicture> _SpriteShowInShopVehicle;
    engine::Ref<engine::UiLabel> _TxtNameVehicleInShop;
    engine::Ref<engine::UiMessageButton> _BtnBuyCoinVehicleShop, _BtnBuyAdsVehicleShop;
    engine::Ref<engine::UiLabel> _TxtCoinBuyVehicle, _TxtWatchVideoBuyVehicle;

    // Prop shop. The scene may give _AllBtnProps a length (the number of props the shop lists);
    // left empty, the shop lists every prop of the catalogue.
    engine::TemplateRef _BtnPropPrefabs;
    engine::Ref<engine::GameObject> _ParentProps;
    std::vector<NamedPicture> _ListSpritePropShop;
    std::vector<engine::Ref<BtnProp>> _AllBtnProps;
    std::vector<engine::Ref<engine::TweenAlpha>> _AllBtnPropTwa;
    engine::Ref<engine::UiPicture> _SpriteShowInShopProp;
    engine::Ref<engine::UiLabel> _TxtNameProp;
    engine::Ref<engine::UiMessageButton> _BtnBuyCoinPropShop, _BtnBuyAdsPropShop;
    engine::Ref<engine::UiLabel> _TxtCoinBuyProp, _TxtWatchVideoBuyProp;

    // Stickman shop.
    engine::TemplateRef _BtnStickManPrefabs;
    engine::Ref<engine::GameObject> _GirdParentStickShop;
    std::vector<NamedPicture> _ListSpriteStickShop;
    std::vector<engine::Ref<BtnStickMan>> _AllBtnStick;
    std::vector<engine::Ref<engine::TweenAlpha>> _AllBtnStickTwa;
    engine::Ref<engine::UiPicture> _SpriteShowInShop;
    engine::Ref<engine::UiLabel> _TxtNameStickInShop;
    engine::Ref<engine::UiMessageButton> _BtnBuyCoin, _BtnBuyAds;
    engine::Ref<engine::UiLabel> _TxtCoinBuy, _TxtWatchVideoBuy;

    // Map suggestion.
    engine::Ref<engine::GameObject> _PnlSuggestMap;
    engine::Ref<engine::UiPicture> _ImgMapSuggest;
    engine::Ref<engine::UiLabel> _TxtNameMapSuggest;
    engine::TemplateRef ThisMapSuggest;  // the suggested map's level; none before a suggestion
    int suggested_map_id = 0;            // its ID, 0 before a suggestion

    // The coins of the seven days of the daily gift, in day order (the seventh is paid only
    // when no item is left to give).
    std::vector<int> CoinDaiLy{500, 1000, 2500, 3500, 5000, 10000, 25000};

    // Daily gift: the seven day cells in day order, the panel, what plays when it opens, the
    // mystery gift's pictures, the collect and double-by-video buttons and the grid they sit in,
    // the panel's coin effect, and the label counting down to the next gift.
    std::vector<engine::Ref<DailyBonus>> _AllDailyBonus;
    engine::Ref<engine::GameObject> _PnlDaiLyBonus;
    std::vector<engine::Ref<engine::GameObject>> _ListAnimDaily;
    std::string _SpriteGift;
    engine::Ref<engine::GameObject> _SpriteShadowGift;
    engine::Ref<engine::GameObject> BtnRecieve, BtnX2Recieve;
    engine::Ref<engine::GameObject> _ParentBtnRecieve;
    engine::Ref<engine::GameObject> _EffectCoinDaily;
    engine::Ref<engine::UiLabel> _TxtNextDaily;
    engine::Ref<DailyBonus> btnDailyCurrent;  // today's cell
    // Days in a cycle of the gift.
    static constexpr int kDailyCells = 7;

    // Where each list answers a coin buy the balance cannot pay (optional each).
    engine::Ref<NotEnoughCoins> not_enough_vehicle, not_enough_prop, not_enough_stick, not_enough_map;

    enum class Shop { Vehicle, Prop, Stick, Map };

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // --- The four lists (level_ctl.cpp) -----------------------------------------------------
    void CreateMap();
    void CreateProp();
    void InstantiateStickShop();
    void CreateVehicle();
    // The daily gift's build, run last at start-up: once the clock has checked the time (and
    // while the player is on the main menu), a new day of the month opens the gift panel.
    void CreateDaily();

    // --- The daily gift (level_ctl_daily.cpp) -----------------------------------------------
    void Recieve();
    void x2Recieve();
    void BackDaily();
    void PlayAnimDaily();
    void DelayUnactiveDaily(double time);
    // Fills "DailyReward" with six coin days and a seventh of a kind that still has a locked
    // item (its lowest locked ID in "DaillyIdGift"), or coins when everything is owned.
    void DrawDailyCycle();
    // Today's gift decided from the local date: advances the cycle and fills the panel when the
    // day of the month is not that of the last gift. Whether there is a gift today.
    bool OpenDailyIfNewDay();

    // --- Buy panels (level_ctl_buy.cpp) -----------------------------------------------------
    // Shows the item in its shop's buy panel: an owned item in plain colours with no buy
    // buttons; a locked one as a silhouette with its coin price and, when `WatchVideoBuy` is not
    // 0, its video offer ("N times"). `name` is the item's catalogue name.
    void SetBuy(BtnVehicle& btnVehicle, int CoinBuy, int WatchVideoBuy, const std::string& sprite,
                const std::string& nameVehicle);
    void SetBuy(BtnProp& btnProp, int CoinBuy, int WatchVideoBuy, const std::string& sprite,
                const std::string& nameProp);
    void SetBuy(BtnStickMan& btnStickMan, int CoinBuy, int WatchVideoBuy, const std::string& sprite,
                const std::string& nameStick);

    // ShopLists: the run set-up opened that shop. Its buttons fade in one after another and the
    // first item still locked is selected (nothing when every item is owned).
    void CheckShowNextBuyVehicle() override;
    void CheckShowNextBuyProp() override;
    void CheckShowNextBuyStick() override;
    // All three shop lists back to their start.
    void ResetPosiScroll();

    // Saves the ID as unlocked (a second time if it already is) and shows its button owned.
    void UnLockMapWithID(int ID);
    void UnLockVehicleWithID(int ID);
    void UnLockPropWithID(int ID);
    void UnLockStickShopWithID(int ID);

    // A coin buy of that list the balance cannot pay: says so on screen and flashes the price
    // (the card's own price for a map; the buy panel's for a shop when `price` is null).
    void refuse_coins(Shop shop, engine::UiLabel* price = nullptr);

    // --- Level select and the map suggestion (level_ctl_maps.cpp) ---------------------------
    void AnimShowBtnLevelMap() override;
    // A card opens: the one open before closes.
    void ClickShowLevel(BtnLevel& btnLevel);
    // Level select's side arrows (and the Left and Right keys): the map list scrolls to centre
    // the card before or after the one nearest its middle, so every card can be reached
    // without dragging.
    void PreviousMaps() { step_maps(-1); }
    void NextMaps() { step_maps(+1); }
    void SetSuggestMap() override;
    void PlayNowSuggest();
    void Later();

private:
    void step_maps(int step);
    void restart_fade_in(const std::vector<engine::Ref<engine::TweenAlpha>>& tweens);
    void schedule_reset_scroll();
    int list_count(int scene_count, int catalogue_count) const;
    engine::Sequence WaitForDailyDay();
    engine::Sequence UnactivePnldaily(double time);
    engine::Sequence CountDownToNextDaily();
    bool menu_waiting_for_daily() const;
    void fill_daily_cells();

    bool built_ = false;
    bool daily_taken_ = false;  // today's gift was paid (or its video granted): no second payment
};

}  // namespace game
