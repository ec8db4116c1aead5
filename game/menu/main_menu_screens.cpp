// The main menu's screens: which panels show as the player moves between the main menu, level
// select and a run, the pause panel, the settings panel with its switches and its render scale,
// and the quit question.

#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/shown.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_scale.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/seams/menu_showcase.hpp"
#include "game/seams/shop_lists.hpp"
#include "game/services/analytics_switch.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/services/cross_promo/ad_cheo.hpp"
#include "game/state/func.hpp"

namespace game {
namespace {

// The cross-promotion video stops when the player moves on from the screen it played over.
void close_promo_video(const engine::World& world) {
    if (AdCheo* promo = world.instance<AdCheo>()) promo->CloseVideo();
}

void start_showcase(const engine::World& world) {
    if (MenuShowcase* showcase = world.instance<MenuShowcase>()) showcase->AnimShowMainMenu();
}

// One settings switch: the on and off labels, the knob's tween (from = on, to = off) and the
// track's sprite.
struct Switch {
    engine::GameObject* on_label;
    engine::GameObject* off_label;
    engine::TweenPosition* knob;
    engine::UiSprite* track;
};

// The saved state as the game starts: 1 on, -1 off; any other value leaves the switch as drawn.
// The track shows the state too, so a switch saved off never starts on a green track.
void show_state(const Switch& s, float saved) {
    const bool on = saved == 1.0f;
    if (!on && saved != -1.0f) return;
    if (s.on_label) s.on_label->set_active(on);
    if (s.off_label) s.off_label->set_active(!on);
    if (s.knob) s.knob->game_object().transform().set_local_position(on ? s.knob->from() : s.knob->to());
    if (s.track) s.track->set_sprite(on ? "Set_on" : "Set_off");
}

// Flips a switch on screen from the state `was_on`.
void flip(const Switch& s, bool was_on) {
    if (s.on_label) s.on_label->set_active(!was_on);
    if (s.off_label) s.off_label->set_active(was_on);
    if (s.knob) {
        // Direction first: a reset goes to the start of the direction the knob now plays.
        s.knob->play(was_on);
        s.knob->reset_to_beginning();
    }
    if (s.track) s.track->set_sprite(was_on ? "Set_off" : "Set_on");
}

// The analytics row of the settings panel, by its place in the panel (the scene names no part of it).
// A settings row found by its name under the panel ("Analytics").
Switch settings_row(const engine::GameObject* settings, const std::string& row) {
    if (!settings) return {};
    auto object = [&](const std::string& path) { return settings->find("Panel/" + row + path); };
    engine::GameObject* knob = object("/Switch/Knob");
    engine::GameObject* track = object("/Switch");
    return {object("/On"), object("/Off"),
            knob ? knob->get_component<engine::TweenPosition>() : nullptr,
            track ? track->get_component<engine::UiSprite>() : nullptr};
}

Switch analytics_row(const engine::GameObject* settings) { return settings_row(settings, "Analytics"); }
Switch motion_row(const engine::GameObject* settings) { return settings_row(settings, "Motion"); }

// The render scale row's button shows the scale as a percentage ("75 %"), and the world is drawn
// at it (unless the command line fixed the scale for this launch).
void show_render_scale(engine::World& world, const engine::GameObject* settings, float scale) {
    if (engine::GameObject* caption = settings ? settings->find("Panel/RenderScale/BtnRenderScale/Caption") : nullptr)
        if (auto* label = caption->get_component<engine::UiLabel>())
            label->set_text(std::to_string(std::lround(scale * 100)) + " %");
    if (auto* render = world.system<engine::RenderSystem>()) render->set_render_scale(scale);
}

// 100 % → 75 % → 50 % → 100 %.
float next_render_scale(float scale) {
    for (std::size_t i = 0; i < engine::kRenderScales.size(); ++i)
        if (engine::kRenderScales[i] == scale) return engine::kRenderScales[(i + 1) % engine::kRenderScales.size()];
    return engine::kRenderScales[0];
}

}  // namespace

void MainMenuCTL::Start() {
    // The game opens at the main menu; once the clock has checked the time, a daily gift due
    // today hides it behind the gift's panel (LevelCTL::CreateDaily).
    ShowPnlMainMenuIfHaveDaily(false);
}

void MainMenuCTL::ShowPnlMainMenuIfHaveDaily(bool havedailybonus) {
    engine::set_shown(_PnlMainMenu, !havedailybonus);
    engine::set_shown(_PnlAnimShowMainMenu, !havedailybonus);
    if (!havedailybonus) {
        PlayTween(_AnimMainMenu);
        start_showcase(world());
    }
}

void MainMenuCTL::LevelSelectShow() {
    if (engine::GameObject* menu = _PnlMainMenu.get()) menu->set_active(!menu->active_self());
    if (engine::shown(_PnlSelectStage)) {
        engine::set_shown(_PnlSelectStage, false);
        engine::set_shown(_PnlAnimShowMainMenu, true);
        start_showcase(world());
        PlayTween(_AnimMainMenu);
        engine::set_shown(_BGTron, false);
        bridge::load_native(world(), 0);
    } else {
        engine::set_shown(_PnlSelectStage, true);
        engine::set_shown(_PnlAnimShowMainMenu, false);
        PlayTween(_AnimLevelSelect);
        time().set_time_scale(1);
        start_showcase(world());
        if (ShopLists* shops = world().instance<ShopLists>()) shops->AnimShowBtnLevelMap();
        engine::set_shown(_BGTron, true);
        close_promo_video(world());
    }
    ClickButton();
}

void MainMenuCTL::ShowGamePlay() {
    engine::set_shown(_PnlGamePlay, true);
    engine::set_shown(_PnlUiGamePlay, true);
    engine::set_shown(_PnlSelectStage, false);
    engine::set_shown(_PnlAnimShowMainMenu, false);
    engine::set_shown(_PnlMainMenu, false);
    engine::set_shown(_BGTron, false);
    PlayTween(_AnimGamePlay);
    if (GamePlayCTL* run = world().instance<GamePlayCTL>()) run->StartGame();
    ClickButton();
    bridge::load_native(world(), 1);
}

void MainMenuCTL::ActivePause() {
    if (engine::shown(_PnlPause)) {
        // Resuming passes through an interstitial; the run stays paused until it has closed,
        // and its callback hides the panel and restores the time scale.
        InterAds(false, nullptr);
    } else {
        open_pause();
    }
    ClickButton();
}

void MainMenuCTL::open_pause() {
    engine::set_shown(_PnlPause, true);
    PlayTween(_AnimGamePause);
    time().set_time_scale(0);
}

void MainMenuCTL::OnApplicationPause(bool paused) {
    if (!paused || !engine::shown(_PnlGamePlay) || engine::shown(_PnlPause)) return;
    const BridgeController* facade = world().instance<BridgeController>();
    if (facade && facade->maxAds) return;  // a full-screen ad took the screen, not the player
    open_pause();
}

void MainMenuCTL::BackToMenu() {
    engine::Ref<MainMenuCTL> self(this);
    InterAds(false, [self] {
        if (MainMenuCTL* menu = self.get()) menu->back_to_level_select();
    });
}

void MainMenuCTL::back_to_level_select() {
    engine::set_shown(_PnlGamePlay, false);
    engine::set_shown(_PnlUiGamePlay, false);
    engine::set_shown(_PnlPause, false);
    engine::set_shown(_PnlSelectStage, true);
    engine::set_shown(_BGTron, true);
    if (GamePlayCTL* run = world().instance<GamePlayCTL>()) {
        run->StopEnd();
        // A run left half way must not go on scoring behind the menu (a best score the player
        // never saw); the next game start wakes the run root again.
        if (engine::GameObject* root = run->_ParentInstantiate.get()) root->set_active(false);
        if (++run->countSuggestBackMenu > 4) {
            run->countSuggestBackMenu = 0;
            run->countSuggestEndGame = 0;
            if (ShopLists* shops = world().instance<ShopLists>()) shops->SetSuggestMap();
        }
        run->PlaySoundNhacNen(true, false);
    }
    start_showcase(world());
    time().set_time_scale(1);
    ClickButton();
    bridge::hide_native(world());
    close_promo_video(world());
}

void MainMenuCTL::ActiveSetting() {
    ClickButton();
    if (engine::shown(_PnlSetting)) {
        engine::set_shown(_PnlSetting, false);
        bridge::hide_native(world());
    } else {
        engine::set_shown(_PnlSetting, true);
        PlayTween(_AnimSetting);
        bridge::show_native(world());
    }
}

void MainMenuCTL::show_switch_states() {
    const Func* saved = world().instance<Func>();
    if (!saved) return;
    show_state({_TxtSoundOn.get(), _TxtSoundOff.get(), _CircleMoveSound.get(), sprSound.get()}, saved->Sound);
    show_state({_TxtSlowOn.get(), _TxtSlowOff.get(), _CircleMoveSlow.get(), sprSlow.get()}, saved->Slow);
    show_state(analytics_row(_PnlSetting.get()), analytics_switch::on() ? 1.0f : -1.0f);
    show_state(motion_row(_PnlSetting.get()), saved->ReducedMotion);
    show_render_scale(world(), _PnlSetting.get(), engine::nearest_render_scale(saved->RenderScale));
}

void MainMenuCTL::ChangeSoundOnOff() {
    Func* saved = world().instance<Func>();
    if (!saved) return;
    ClickButton();  // before the flip: switching sound off clicks, switching it on does not
    const float sound = saved->Sound;
    const Switch sound_switch{_TxtSoundOn.get(), _TxtSoundOff.get(), _CircleMoveSound.get(), sprSound.get()};
    GamePlayCTL* run = world().instance<GamePlayCTL>();
    if (sound == 1.0f) {
        flip(sound_switch, true);
        if (run) run->PlaySoundNhacNen(false, false);
    } else if (sound == -1.0f) {
        flip(sound_switch, false);
        if (run) run->PlaySoundNhacNen(true, true);
    }
    saved->Sound = -sound;
}

void MainMenuCTL::ChangeSlowOnOff() {
    Func* saved = world().instance<Func>();
    if (!saved) return;
    ClickButton();
    const float slow = saved->Slow;
    const Switch slow_switch{_TxtSlowOn.get(), _TxtSlowOff.get(), _CircleMoveSlow.get(), sprSlow.get()};
    if (slow == 1.0f)
        flip(slow_switch, true);
    else if (slow == -1.0f)
        flip(slow_switch, false);
    saved->Slow = -slow;
}

void MainMenuCTL::ChangeMotionOnOff() {
    Func* saved = world().instance<Func>();
    if (!saved) return;
    ClickButton();
    const float reduced = saved->ReducedMotion;
    flip(motion_row(_PnlSetting.get()), reduced == 1.0f);
    saved->ReducedMotion = reduced == 1.0f ? -1.0f : 1.0f;
}

void MainMenuCTL::ChangeRenderScale() {
    Func* saved = world().instance<Func>();
    if (!saved) return;
    ClickButton();
    const float scale = next_render_scale(engine::nearest_render_scale(saved->RenderScale));
    saved->RenderScale = scale;
    show_render_scale(world(), _PnlSetting.get(), scale);
}

void MainMenuCTL::ChangeAnalyticsOnOff() {
    ClickButton();
    const bool was_on = analytics_switch::on();
    flip(analytics_row(_PnlSetting.get()), was_on);
    analytics_switch::set(!was_on);
}

void MainMenuCTL::AskQuit() {
    ClickButton();
    engine::set_shown(_PnlQuit, !engine::shown(_PnlQuit));
}

void MainMenuCTL::Quit() {
    ClickButton();
    world().request_quit();  // the app ends after this frame, once its save has gone to disk
}

}  // namespace game
