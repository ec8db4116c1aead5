#include "game/menu/register_menu_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "engine/ui/ui_messages.hpp"
#include "game/effects/effect_coin.hpp"
#include "game/menu/language_ctl.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/menu/menu_screen.hpp"
#include "game/menu/save_notice.hpp"

namespace game {

void register_menu_components(engine::ComponentRegistry& registry) {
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
    registry.add<MenuScreen>("MenuScreen");
    register_menu_screen_operations();
    registry.add_enum<SystemLanguage>("SystemLanguage", {{"English", SystemLanguage::English},
                                                         {"Spanish", SystemLanguage::Spanish},
                                                         {"Russian", SystemLanguage::Russian}});
    registry.add<LanguageCTL>("LanguageCTL")
        .field("systemLanguages", &LanguageCTL::systemLanguages)
        .field("_TxtLanguageChange", &LanguageCTL::_TxtLanguageChange);
    registry.add<SaveNotice>("SaveNotice")
        .field("panel", &SaveNotice::panel)
        .field("title", &SaveNotice::title)
        .field("body", &SaveNotice::body);

    // The operations buttons bind to (the rest take arguments and are called from code).
    engine::UiMessages& messages = engine::UiMessages::global();
    messages.add<MainMenuCTL>("ClickButton", &MainMenuCTL::ClickButton);
    messages.add<MainMenuCTL>("PlayTweenEndGame", &MainMenuCTL::PlayTweenEndGame);
    messages.add<MainMenuCTL>("ShowGamePlay", &MainMenuCTL::ShowGamePlay);
    messages.add<MainMenuCTL>("LevelSelectShow", &MainMenuCTL::LevelSelectShow);
    messages.add<MainMenuCTL>("ActivePause", &MainMenuCTL::ActivePause);
    messages.add<MainMenuCTL>("BackToMenu", &MainMenuCTL::BackToMenu);
    messages.add<MainMenuCTL>("ActiveSetting", &MainMenuCTL::ActiveSetting);
    messages.add<MainMenuCTL>("ChangeSoundOnOff", &MainMenuCTL::ChangeSoundOnOff);
    messages.add<MainMenuCTL>("ChangeSlowOnOff", &MainMenuCTL::ChangeSlowOnOff);
    messages.add<MainMenuCTL>("AskQuit", &MainMenuCTL::AskQuit);
    messages.add<MainMenuCTL>("Rate", &MainMenuCTL::Rate);
    messages.add<MainMenuCTL>("Share", &MainMenuCTL::Share);
    messages.add<MainMenuCTL>("RateEndGame", &MainMenuCTL::RateEndGame);
    messages.add<MainMenuCTL>("ShowPnlRate", std::function<void(MainMenuCTL&)>([](MainMenuCTL& menu) {
                                  menu.ActivePnlRate(true);
                              }));
    messages.add<MainMenuCTL>("HidePnlRate", std::function<void(MainMenuCTL&)>([](MainMenuCTL& menu) {
                                  menu.ActivePnlRate(false);
                              }));
    messages.add<SaveNotice>("dismiss", &SaveNotice::dismiss);
    messages.add<LanguageCTL>("ChangeLanguage", &LanguageCTL::ChangeLanguage);
}

}  // namespace game
