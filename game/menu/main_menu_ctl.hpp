#pragma once
// MainMenuCTL: the one main menu of the game scene. It switches the screens (main menu, level
// select, the game-play screen with its pause panel, settings) and holds the services every
// screen and the run share: the coin counter and its animations, the flying reward coins, the
// ad calls with their pause-panel and time-scale bookkeeping, the click sound, the rate panel
// and the restart of the screens' tween groups.

#include <functional>
#include <vector>

#include "engine/assets/template_ref.hpp"
#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"
#include "engine/sequence/scheduler.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/seams/menu_services.hpp"

namespace engine {
class AudioSource;
class GameObject;
class TweenPosition;
class UiLabel;
class UiSprite;
}  // namespace engine

namespace game {

class EffectCoin;

class MainMenuCTL : public engine::Component, public MenuServices {
public:
    static inline engine::CurrentInstance<MainMenuCTL> _instance;

    bool IsAdShow = false;  // an ad was asked for and its callback has not come back yet

    engine::Ref<engine::AudioSource> _AudioClick;

    // The coin counters of every screen; all show the same figure.
    std::vector<engine::Ref<engine::UiLabel>> _LabelListCoin;

    // The reward popup: a panel with a "+N" label (which carries a TweenScale) and coins that fly
    // from the middle of the screen to the coin picture.
    engine::Ref<engine::GameObject> _PnlCoin;
    engine::Ref<engine::UiLabel> _TxtNumCoin;
    engine::TemplateRef _EffectCoinPrefabs;                 // a coin made when the pool has none free
    engine::Ref<engine::GameObject> _ParentSinhCoinEffect;  // where made coins go
    std::vector<engine::Ref<EffectCoin>> _ListEffectCoin;   // the pool: a hidden coin is free
    engine::Ref<engine::GameObject> _tranSpriteCoin;        // the coin picture the coins fly to
    // Handed to every coin this menu sends flying: what plays when it reaches the coin picture.
    std::function<void()> take_coin_effect;

    // Screens and panels.
    engine::Ref<engine::GameObject> _PnlMainMenu, _PnlAnimShowMainMenu, _PnlSelectStage, _BGTron;
    engine::Ref<engine::GameObject> _PnlGamePlay, _PnlUiGamePlay;
    engine::Ref<engine::GameObject> _PnlPause;  // hidden whenever an ad comes back
    engine::Ref<engine::GameObject> _PnlSetting;
    engine::Ref<engine::GameObject> _PnlQuit;  // "quit the game?", from the main menu only
    // Settings switches: one of each label pair shows; each knob's tween runs from its on
    // position (`from`) to its off position (`to`); the track sprite reads "Set_on" or "Set_off".
    engine::Ref<engine::GameObject> _TxtSoundOn, _TxtSoundOff, _TxtSlowOn, _TxtSlowOff;
    engine::Ref<engine::TweenPosition> _CircleMoveSound, _CircleMoveSlow;
    engine::Ref<engine::UiSprite> sprSound, sprSlow;
    engine::Ref<engine::GameObject> _Pnlrate;

    // Tween groups restarted together when their screen opens.
    std::vector<engine::Ref<engine::GameObject>> _AnimMainMenu, _AnimLevelSelect, _AnimGamePlay, _AnimGamePause,
        _AnimSetting;
    std::vector<engine::Ref<engine::GameObject>> _AllTweenEndGamePlay;
    std::vector<engine::Ref<engine::GameObject>> _AllTweenVehicleShop;
    std::vector<engine::Ref<engine::GameObject>> _AllTweenStickShop;
    std::vector<engine::Ref<engine::GameObject>> _AllTweenPropShop;
    std::vector<engine::Ref<engine::GameObject>> _AnimRate;

    engine::Ref<engine::GameObject> _TxtRate;    // "rate us for a reward", when the facade offers one
    engine::Ref<engine::GameObject> _TxtLikeus;  // "do you like us?", otherwise
    engine::Ref<engine::GameObject> no_ad_label;    // a label object: "no video available" notice

    // Seconds of real time the "no video" notice stays up.
    static constexpr double kNoAdNoticeSeconds = 1.5;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Sent to the background during a run (and not by an ad): the pause panel opens.
    void OnApplicationPause(bool paused) override;

    // The button click sound, when sound is on.
    void ClickButton() override;

    // An interstitial; `onClosed` runs once it is closed (at once when none can be shown).
    // `isNext` changes nothing.
    void InterAds(bool isNext, std::function<void()> onClosed) override;
    // A rewarded video; `onRewarded` runs when the player earned the reward. `onClosed` is not
    // called: a video closed without reward shows the "no video" notice instead.
    void RewardAds(std::function<void()> onRewarded, std::function<void()> onClosed) override;

    // Spends `coin` coins (a negative amount earns) and counts the labels over to the new figure
    // after `delay` real seconds. The saved total stays within 0..9999999.
    void SetCoin(int coin, float delay) override;
    // The reward popup for `textCoin` coins (only a positive amount shows it).
    void ShowPnlCoin(int textCoin) override;
    // Five coins fly from the world point `PosiStart` to the coin picture; with `havezone` they
    // start spread over steps of up to ±`Zone` (world units) and slide there by tween instead.
    void StartAnimCoin(engine::Vec2 PosiStart, bool havezone, engine::Vec2 Zone) override;

    // Restarts every tween on every object of the group from its `from` value.
    void PlayTween(const std::vector<engine::Ref<engine::GameObject>>& group);
    void PlayTweenEndGame() override;
    // 1 the vehicle shop, 2 the stickman shop, 3 the prop shop; other values do nothing.
    void PlayTweenShop(int shop) override;

    void ActivePnlRate(bool active) override;
    void set_ad_showing(bool showing) override { IsAdShow = showing; }

    // --- Screens (main_menu_screens.cpp) ----------------------------------------------------
    // The game-play screen replaces the menus and the run set-up starts; the caller then makes
    // the map.
    void ShowGamePlay();
    // With a daily gift waiting the main menu stays hidden behind the gift's panel.
    void ShowPnlMainMenuIfHaveDaily(bool havedailybonus);
    // Main menu <-> level select (the main menu's play button, level select's back button).
    void LevelSelectShow();
    // Opens the pause panel (time stops) or resumes through an interstitial.
    void ActivePause() override;
    // After an interstitial: back to level select, the run given up.
    void BackToMenu() override;
    void ActiveSetting();
    void ChangeSoundOnOff();
    void ChangeSlowOnOff();
    // The analytics switch (the settings panel's "Analytics" row, found under _PnlSetting): off,
    // the game records and sends nothing.
    void ChangeAnalyticsOnOff();
    // Reduced motion: no screen shake on hard hits.
    void ChangeMotionOnOff();
    // The render scale (the settings panel's "RenderScale" row): 100 %, 75 %, 50 %, round again;
    // the world is drawn at that share of the window's resolution, the interface at all of it.
    void ChangeRenderScale();
    // Opens or closes the "quit the game?" question; Quit() closes the game.
    void AskQuit();
    void Quit();
    void Rate();
    void Share();
    // The rate panel's rate button: the first time only, rating may pay 555 coins.
    void RateEndGame();

    // The sequences behind SetCoin, ShowPnlCoin and StartAnimCoin; the coin counts run on real
    // time, the flying coins of StartAnimCoin on game time.
    engine::Sequence _AnimCoin(int Coin, int coinhientai, float delay);
    engine::Sequence _showPnlCoin(int Coin);
    engine::Sequence SpawnEffectCoin(engine::Vec2 PosiStart, bool havezone, engine::Vec2 Zone);

private:
    void open_pause();
    void back_to_level_select();
    void show_switch_states();
    void first_start_of_install();
    // The first hidden coin of the pool, or a new one made from the prefab (not pooled); shown.
    // Null when neither is to be had.
    EffectCoin* take_coin();
    void show_coin_labels(long long figure);
    void show_no_ad_notice();
    engine::Sequence no_ad_notice();

    engine::SequenceHandle no_ad_notice_;
};

}  // namespace game
