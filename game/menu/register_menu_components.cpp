/*
 * Publishes the menu's component types, their fields and their button operations under string
 * names. Two tables are filled: the ComponentRegistry passed in maps type and field names to C++
 * types and members, and the global UiMessages table maps operation names to methods.
 * register_menu_components is the entry point; it runs the shop and level helpers first, then adds
 * the main menu and the smaller components, and binds the operations last. A component that needs
 * both data and buttons therefore has an entry in each table, and a new field or operation must be
 * added here by hand.
 */
#include "game/menu/register_menu_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_grid.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_message_button.hpp"
#include "engine/ui/ui_messages.hpp"
#include "engine/ui/ui_picture.hpp"
#include "engine/ui/ui_scroll_view.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/effects/effect_coin.hpp"
#include "game/menu/btn_level.hpp"
#include "game/menu/btn_prop.hpp"
#include "game/menu/btn_stick_man.hpp"
#include "game/menu/btn_vehicle.hpp"
#include "game/menu/daily_bonus.hpp"
#include "game/menu/language_ctl.hpp"
#include "game/menu/level_ctl.hpp"
#include "game/menu/loading.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/menu/menu_screen.hpp"
#include "game/menu/not_enough_coins.hpp"
#include "game/menu/save_notice.hpp"
#include "game/menu/shop_item_look.hpp"

namespace game {
namespace {

// The prop, stick man and vehicle buttons share the keys _CostCoin, _CostWatchVideo, _TxtCost and
// _Lock, but each type lists them in its own chain. A field added to all three classes needs a
// line in all three chains.
void register_shop_buttons(engine::ComponentRegistry& registry) {
    // The key follows the member's spelling, Id, while the other three button types use ID. Data
    // copied from one button type to another has to change the key with it.
    registry.add<BtnProp>("BtnProp")
        .field("Id", &BtnProp::Id)
        .field("_CostCoin", &BtnProp::_CostCoin)
        .field("_CostWatchVideo", &BtnProp::_CostWatchVideo)
        .field("_TxtName", &BtnProp::_TxtName)
        .field("_ImgProp", &BtnProp::_ImgProp)
        .field("_PropPrefabs", &BtnProp::_PropPrefabs)
        .field("_Lock", &BtnProp::_Lock)
        .field("_Sprite", &BtnProp::_Sprite)
        .field("_TxtCost", &BtnProp::_TxtCost);
    // _SpriteStick and _sprite are two separate members. The second is lower case here, where the
    // prop and vehicle buttons have _Sprite.
    registry.add<BtnStickMan>("BtnStickMan")
        .field("ID", &BtnStickMan::ID)
        .field("_NameStick", &BtnStickMan::_NameStick)
        .field("_SpriteStick", &BtnStickMan::_SpriteStick)
        .field("_sprite", &BtnStickMan::_sprite)
        .field("_Lock", &BtnStickMan::_Lock)
        .field("_TxtCost", &BtnStickMan::_TxtCost)
        .field("_CostCoin", &BtnStickMan::_CostCoin)
        .field("_CostWatchVideo", &BtnStickMan::_CostWatchVideo);
    registry.add<BtnVehicle>("BtnVehicle")
        .field("ID", &BtnVehicle::ID)
        .field("_TxtNameVehicle", &BtnVehicle::_TxtNameVehicle)
        .field("_ImgVehicle", &BtnVehicle::_ImgVehicle)
        .field("_Lock", &BtnVehicle::_Lock)
        .field("_Sprite", &BtnVehicle::_Sprite)
        .field("_CostCoin", &BtnVehicle::_CostCoin)
        .field("_CostWatchVideo", &BtnVehicle::_CostWatchVideo)
        .field("nameVehicle", &BtnVehicle::nameVehicle)
        .field("_TxtCost", &BtnVehicle::_TxtCost);
    // A key need not match its member: _ImgMapArt fills art, _BtnPlay fills play_button, _BtnTry
    // fills try_button and _TxtBestScore fills best_score. Renaming such a member only changes the
    // pointer on its line; changing the string changes the name that data has to use. Unlike the
    // other three buttons, this one has a single _Cost and writes Lock without an underscore.
    registry.add<BtnLevel>("BtnLevel")
        .field("_TxtNameLevel", &BtnLevel::_TxtNameLevel)
        .field("_TxtNameLevel2", &BtnLevel::_TxtNameLevel2)
        .field("_TxtCost", &BtnLevel::_TxtCost)
        .field("_Cost", &BtnLevel::_Cost)
        .field("ID", &BtnLevel::ID)
        .field("_ThisMap", &BtnLevel::_ThisMap)
        .field("Lock", &BtnLevel::Lock)
        .field("_BtnStartMap", &BtnLevel::_BtnStartMap)
        .field("_tweenScale", &BtnLevel::_tweenScale)
        .field("_Twa_BtnStartMap", &BtnLevel::_Twa_BtnStartMap)
        .field("_ImgMap", &BtnLevel::_ImgMap)
        .field("_ImgMapArt", &BtnLevel::art)
        .field("_GridBtnBuy", &BtnLevel::_GridBtnBuy)
        .field("_SpriteDot", &BtnLevel::_SpriteDot)
        .field("_BtnPlay", &BtnLevel::play_button)
        .field("_BtnTry", &BtnLevel::try_button)
        .field("_TxtBestScore", &BtnLevel::best_score);
}

void register_level_ctl(engine::ComponentRegistry& registry) {
    registry.add<NamedPicture>("NamedPicture").field("name", &NamedPicture::name).field("sprite", &NamedPicture::sprite);
    // No fields to fill: the notice finds its label on its own object, the price label arrives as
    // an argument of show(), and the timings are compile-time constants.
    registry.add<NotEnoughCoins>("NotEnoughCoins");
    // These are the data of one daily gift entry. Its button works through GetDaily, bound in
    // register_shop_operations.
    registry.add<DailyBonus>("DailyBonus")
        .field("ID", &DailyBonus::ID)
        .field("CoinGet", &DailyBonus::CoinGet)
        .field("IdGift", &DailyBonus::IdGift)
        .field("_TxtNameGift", &DailyBonus::_TxtNameGift)
        .field("_TxtCoinGet", &DailyBonus::_TxtCoinGet)
        .field("_ImgCoin", &DailyBonus::_ImgCoin)
        .field("_ImgGiftKhac", &DailyBonus::_ImgGiftKhac)
        .field("_ScaleGift", &DailyBonus::_ScaleGift)
        .field("_RotateGift", &DailyBonus::_RotateGift)
        .field("_TweenAlPhaIfDaily", &DailyBonus::_TweenAlPhaIfDaily)
        .field("_TxtDay", &DailyBonus::_TxtDay)
        .field("_Lock", &DailyBonus::_Lock);
    // One controller holds the parts of the map list, the three shops, the map suggestion and the
    // daily gift, so its keys are told apart by their full names. The buy buttons show the
    // pattern: _BtnBuyCoinVehicleShop, _BtnBuyCoinPropShop and the plain _BtnBuyCoin are three
    // different members. Spellings such as _GirdParent and _GridParentVehicle differ as well and
    // must be copied exactly. The last four keys fill members with other names, one notice each
    // for vehicles, props, stick men and maps, so a refusal in one list has its own label.
    registry.add<LevelCTL>("LevelCTL")
        .field("_AllMapCount", &LevelCTL::_AllMapCount)
        .field("_AllStickShopCount", &LevelCTL::_AllStickShopCount)
        .field("_AllVehicleCount", &LevelCTL::_AllVehicleCount)
        .field("_btnLevelPrefabs", &LevelCTL::_btnLevelPrefabs)
        .field("_GirdParent", &LevelCTL::_GirdParent)
        .field("_ParentPosi", &LevelCTL::_ParentPosi)
        .field("scrollViewMap", &LevelCTL::scrollViewMap)
        .field("_ImgMap", &LevelCTL::_ImgMap)
        .field("_BtnVehiclePrefabs", &LevelCTL::_BtnVehiclePrefabs)
        .field("_GridParentVehicle", &LevelCTL::_GridParentVehicle)
        .field("_SpriteVehicle", &LevelCTL::_SpriteVehicle)
        .field("_SpriteShowInShopVehicle", &LevelCTL::_SpriteShowInShopVehicle)
        .field("_TxtNameVehicleInShop", &LevelCTL::_TxtNameVehicleInShop)
        .field("_BtnBuyCoinVehicleShop", &LevelCTL::_BtnBuyCoinVehicleShop)
        .field("_BtnBuyAdsVehicleShop", &LevelCTL::_BtnBuyAdsVehicleShop)
        .field("_TxtCoinBuyVehicle", &LevelCTL::_TxtCoinBuyVehicle)
        .field("_TxtWatchVideoBuyVehicle", &LevelCTL::_TxtWatchVideoBuyVehicle)
        .field("_BtnPropPrefabs", &LevelCTL::_BtnPropPrefabs)
        .field("_ParentProps", &LevelCTL::_ParentProps)
        .field("_ListSpritePropShop", &LevelCTL::_ListSpritePropShop)
        .field("_AllBtnProps", &LevelCTL::_AllBtnProps)
        .field("_SpriteShowInShopProp", &LevelCTL::_SpriteShowInShopProp)
        .field("_TxtNameProp", &LevelCTL::_TxtNameProp)
        .field("_BtnBuyCoinPropShop", &LevelCTL::_BtnBuyCoinPropShop)
        .field("_BtnBuyAdsPropShop", &LevelCTL::_BtnBuyAdsPropShop)
        .field("_TxtCoinBuyProp", &LevelCTL::_TxtCoinBuyProp)
        .field("_TxtWatchVideoBuyProp", &LevelCTL::_TxtWatchVideoBuyProp)
        .field("_BtnStickManPrefabs", &LevelCTL::_BtnStickManPrefabs)
        .field("_GirdParentStickShop", &LevelCTL::_GirdParentStickShop)
        .field("_ListSpriteStickShop", &LevelCTL::_ListSpriteStickShop)
        .field("_SpriteShowInShop", &LevelCTL::_SpriteShowInShop)
        .field("_TxtNameStickInShop", &LevelCTL::_TxtNameStickInShop)
        .field("_BtnBuyCoin", &LevelCTL::_BtnBuyCoin)
        .field("_BtnBuyAds", &LevelCTL::_BtnBuyAds)
        .field("_TxtCoinBuy", &LevelCTL::_TxtCoinBuy)
        .field("_TxtWatchVideoBuy", &LevelCTL::_TxtWatchVideoBuy)
        .field("_PnlSuggestMap", &LevelCTL::_PnlSuggestMap)
        .field("_ImgMapSuggest", &LevelCTL::_ImgMapSuggest)
        .field("_TxtNameMapSuggest", &LevelCTL::_TxtNameMapSuggest)
        .field("CoinDaiLy", &LevelCTL::CoinDaiLy)
        .field("_AllDailyBonus", &LevelCTL::_AllDailyBonus)
        .field("_PnlDaiLyBonus", &LevelCTL::_PnlDaiLyBonus)
        .field("_ListAnimDaily", &LevelCTL::_ListAnimDaily)
        .field("_SpriteGift", &LevelCTL::_SpriteGift)
        .field("_SpriteShadowGift", &LevelCTL::_SpriteShadowGift)
        .field("BtnRecieve", &LevelCTL::BtnRecieve)
        .field("BtnX2Recieve", &LevelCTL::BtnX2Recieve)
        .field("_ParentBtnRecieve", &LevelCTL::_ParentBtnRecieve)
        .field("_EffectCoinDaily", &LevelCTL::_EffectCoinDaily)
        .field("_TxtNextDaily", &LevelCTL::_TxtNextDaily)
        .field("_TxtNotEnoughVehicle", &LevelCTL::not_enough_vehicle)
        .field("_TxtNotEnoughProp", &LevelCTL::not_enough_prop)
        .field("_TxtNotEnoughStick", &LevelCTL::not_enough_stick)
        .field("_TxtNotEnoughMap", &LevelCTL::not_enough_map);
}

// What the shop lists' buttons call.
void register_shop_operations(engine::UiMessages& messages) {
    // An operation is registered for a component type, so BuyCoins, BuyWatchAds and UnLockClick
    // can each appear for props, stick men and vehicles and still reach the right class.
    messages.add<BtnProp>("Click", &BtnProp::Click);
    messages.add<BtnProp>("BuyCoins", &BtnProp::BuyCoins);
    messages.add<BtnProp>("BuyWatchAds", &BtnProp::BuyWatchAds);
    messages.add<BtnProp>("UnLockClick", &BtnProp::UnLockClick);
    // The stick man button answers to SetClick and has no Click here, so a button modelled on a
    // prop entry needs its operation name changed too.
    messages.add<BtnStickMan>("SetClick", &BtnStickMan::SetClick);
    messages.add<BtnStickMan>("BuyCoins", &BtnStickMan::BuyCoins);
    messages.add<BtnStickMan>("BuyWatchAds", &BtnStickMan::BuyWatchAds);
    messages.add<BtnStickMan>("UnLockClick", &BtnStickMan::UnLockClick);
    // SetPoseString stands where the prop button has Click; the other three names are the same as
    // for props.
    messages.add<BtnVehicle>("SetPoseString", &BtnVehicle::SetPoseString);
    messages.add<BtnVehicle>("BuyCoins", &BtnVehicle::BuyCoins);
    messages.add<BtnVehicle>("BuyWatchAds", &BtnVehicle::BuyWatchAds);
    messages.add<BtnVehicle>("UnLockClick", &BtnVehicle::UnLockClick);
    // Levels do not follow the pattern of the three shops: Click, ClickShowMap and PlayTest are
    // separate operations, and BuyUnLock takes the place of the BuyCoins, BuyWatchAds and
    // UnLockClick set.
    messages.add<BtnLevel>("ClickShowMap", &BtnLevel::ClickShowMap);
    messages.add<BtnLevel>("Click", &BtnLevel::Click);
    messages.add<BtnLevel>("PlayTest", &BtnLevel::PlayTest);
    messages.add<BtnLevel>("BuyUnLock", &BtnLevel::BuyUnLock);
    // These act on the controller as a whole rather than on one list entry, so they are bound to
    // LevelCTL and carry no item id.
    messages.add<LevelCTL>("PlayNowSuggest", &LevelCTL::PlayNowSuggest);
    messages.add<LevelCTL>("Later", &LevelCTL::Later);
    messages.add<LevelCTL>("PreviousMaps", &LevelCTL::PreviousMaps);
    messages.add<LevelCTL>("NextMaps", &LevelCTL::NextMaps);
    messages.add<LevelCTL>("SetSuggestMap", &LevelCTL::SetSuggestMap);
    messages.add<LevelCTL>("Recieve", &LevelCTL::Recieve);
    messages.add<LevelCTL>("x2Recieve", &LevelCTL::x2Recieve);
    messages.add<LevelCTL>("BackDaily", &LevelCTL::BackDaily);
    messages.add<DailyBonus>("GetDaily", &DailyBonus::GetDaily);
}

}  // namespace

void register_menu_components(engine::ComponentRegistry& registry) {
    register_shop_buttons(registry);
    register_level_ctl(registry);
    // The panels, labels and tweens that the menu's screen changes work on. Only the sound and
    // slow switches have their parts listed, four keys each: two labels, a knob and a track
    // sprite. The analytics and motion rows and the render scale caption are found by path under
    // _PnlSetting, for example Panel/Motion/Switch/Knob, so renaming those objects breaks the
    // lookup although no key here changes. A switch part that is missing is skipped when the
    // switch is drawn. The last key, _TxtNoAd, fills no_ad_label.
    registry.add<MainMenuCTL>("MainMenuCTL")
        .field("IsAdShow", &MainMenuCTL::IsAdShow)
        .field("_AudioClick", &MainMenuCTL::_AudioClick)
        .field("_LabelListCoin", &MainMenuCTL::_LabelListCoin)
        .field("_PnlCoin", &MainMenuCTL::_PnlCoin)
        .field("_TxtNumCoin", &MainMenuCTL::_TxtNumCoin)
        .field("_EffectCoinPrefabs", &MainMenuCTL::_EffectCoinPrefabs)
        .field("_ParentSinhCoinEffect", &MainMenuCTL::_ParentSinhCoinEffect)
        .field("_ListEffectCoin", &MainMenuCTL::_ListEffectCoin)
        .field("_tranSpriteCoin", &MainMenuCTL::_tranSpriteCoin)
        .field("_PnlMainMenu", &MainMenuCTL::_PnlMainMenu)
        .field("_PnlAnimShowMainMenu", &MainMenuCTL::_PnlAnimShowMainMenu)
        .field("_PnlSelectStage", &MainMenuCTL::_PnlSelectStage)
        .field("_BGTron", &MainMenuCTL::_BGTron)
        .field("_PnlGamePlay", &MainMenuCTL::_PnlGamePlay)
        .field("_PnlUiGamePlay", &MainMenuCTL::_PnlUiGamePlay)
        .field("_PnlPause", &MainMenuCTL::_PnlPause)
        .field("_PnlSetting", &MainMenuCTL::_PnlSetting)
        .field("_PnlQuit", &MainMenuCTL::_PnlQuit)
        .field("_TxtSoundOn", &MainMenuCTL::_TxtSoundOn)
        .field("_TxtSoundOff", &MainMenuCTL::_TxtSoundOff)
        .field("_TxtSlowOn", &MainMenuCTL::_TxtSlowOn)
        .field("_TxtSlowOff", &MainMenuCTL::_TxtSlowOff)
        .field("_CircleMoveSound", &MainMenuCTL::_CircleMoveSound)
        .field("_CircleMoveSlow", &MainMenuCTL::_CircleMoveSlow)
        .field("sprSound", &MainMenuCTL::sprSound)
        .field("sprSlow", &MainMenuCTL::sprSlow)
        .field("_AnimMainMenu", &MainMenuCTL::_AnimMainMenu)
        .field("_AnimLevelSelect", &MainMenuCTL::_AnimLevelSelect)
        .field("_AnimGamePlay", &MainMenuCTL::_AnimGamePlay)
        .field("_AnimGamePause", &MainMenuCTL::_AnimGamePause)
        .field("_AnimSetting", &MainMenuCTL::_AnimSetting)
        .field("_Pnlrate", &MainMenuCTL::_Pnlrate)
        .field("_AllTweenEndGamePlay", &MainMenuCTL::_AllTweenEndGamePlay)
        .field("_AllTweenVehicleShop", &MainMenuCTL::_AllTweenVehicleShop)
        .field("_AllTweenStickShop", &MainMenuCTL::_AllTweenStickShop)
        .field("_AllTweenPropShop", &MainMenuCTL::_AllTweenPropShop)
        .field("_AnimRate", &MainMenuCTL::_AnimRate)
        .field("_TxtRate", &MainMenuCTL::_TxtRate)
        .field("_TxtLikeus", &MainMenuCTL::_TxtLikeus)
        .field("_TxtNoAd", &MainMenuCTL::no_ad_label);
    // It has no fields because its operations find their controllers through the world.
    registry.add<MenuScreen>("MenuScreen");
    // Takes no argument, since it writes to the global UiMessages table itself, the same one that
    // is filled further down.
    register_menu_screen_operations();
    // Gives the enum's values names that data can use. A further language needs its own pair here
    // before it can be written by name.
    registry.add_enum<SystemLanguage>("SystemLanguage", {{"English", SystemLanguage::English},
                                                         {"Spanish", SystemLanguage::Spanish},
                                                         {"Russian", SystemLanguage::Russian}});
    registry.add<LanguageCTL>("LanguageCTL")
        .field("systemLanguages", &LanguageCTL::systemLanguages)
        .field("_TxtLanguageChange", &LanguageCTL::_TxtLanguageChange);
    registry.add<Loading>("Loading").field("loadingImg", &Loading::loadingImg);
    // The three parts of the save notice; the button that closes it uses dismiss, bound below.
    registry.add<SaveNotice>("SaveNotice")
        .field("panel", &SaveNotice::panel)
        .field("title", &SaveNotice::title)
        .field("body", &SaveNotice::body);

    // The operations buttons bind to (the rest take arguments and are called from code).
    engine::UiMessages& messages = engine::UiMessages::global();
    // ShowGamePlay, ActivePause, AskQuit and the switches already call ClickButton themselves, so
    // a button bound to one of them should not ask for a click as well.
    messages.add<MainMenuCTL>("ClickButton", &MainMenuCTL::ClickButton);
    messages.add<MainMenuCTL>("PlayTweenEndGame", &MainMenuCTL::PlayTweenEndGame);
    // Swaps the menu panels for the run's panels and then starts the run if a GamePlayCTL exists;
    // without one the panels still change.
    messages.add<MainMenuCTL>("ShowGamePlay", &MainMenuCTL::ShowGamePlay);
    // This name and several below are also registered for MenuScreen. A button that targets the
    // controller uses this entry, one on the menu canvas uses the other, and both end in the same
    // method. An operation wanted by both kinds of button has to be added in both places.
    messages.add<MainMenuCTL>("LevelSelectShow", &MainMenuCTL::LevelSelectShow);
    // Pressed during a run, it opens the pause panel and sets the time scale to 0. Pressed while
    // the panel is up, it asks for an interstitial, and the run stays paused until that has
    // closed.
    messages.add<MainMenuCTL>("ActivePause", &MainMenuCTL::ActivePause);
    messages.add<MainMenuCTL>("BackToMenu", &MainMenuCTL::BackToMenu);
    messages.add<MainMenuCTL>("ActiveSetting", &MainMenuCTL::ActiveSetting);
    // One operation serves both directions, because the saved value is negated: 1 becomes -1 on
    // the first press and 1 again on the second. ChangeSlowOnOff works the same way.
    messages.add<MainMenuCTL>("ChangeSoundOnOff", &MainMenuCTL::ChangeSoundOnOff);
    messages.add<MainMenuCTL>("ChangeSlowOnOff", &MainMenuCTL::ChangeSlowOnOff);
    // Only shows or hides the quit question. The exit itself is Quit, which
    // register_menu_screen_operations binds.
    messages.add<MainMenuCTL>("AskQuit", &MainMenuCTL::AskQuit);
    messages.add<MainMenuCTL>("Rate", &MainMenuCTL::Rate);
    messages.add<MainMenuCTL>("Share", &MainMenuCTL::Share);
    messages.add<MainMenuCTL>("RateEndGame", &MainMenuCTL::RateEndGame);
    // ActivePnlRate takes a bool, which a named operation cannot pass, so each value gets a name
    // of its own.
    messages.add<MainMenuCTL>("ShowPnlRate", std::function<void(MainMenuCTL&)>([](MainMenuCTL& menu) {
                                  menu.ActivePnlRate(true);
                              }));
    // With separate names for show and hide, pressing twice asks for the same state again, unlike
    // the toggles above.
    messages.add<MainMenuCTL>("HidePnlRate", std::function<void(MainMenuCTL&)>([](MainMenuCTL& menu) {
                                  menu.ActivePnlRate(false);
                              }));
    messages.add<SaveNotice>("dismiss", &SaveNotice::dismiss);
    messages.add<LanguageCTL>("ChangeLanguage", &LanguageCTL::ChangeLanguage);
    // Passes on the same global table, so the shop lists' operations end up beside the menu's.
    register_shop_operations(messages);
}

}  // namespace game
