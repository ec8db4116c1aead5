// The main menu's start-up, click sound, ads, rate panel and tween groups.

#include "game/menu/main_menu_ctl.hpp"

#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/shown.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/i18n/game_language.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/state/func.hpp"

namespace game {
void MainMenuCTL::Awake() {
    first_start_of_install();
    world().install_instance(*this);
    world().install_instance<MenuServices>(*this);
    time().set_time_scale(1);
    SetCoin(0, 0);
    show_switch_states();
    bridge::load_native(world(), 0);
}

// The install's first start leaves "firstLogin" at 1 and tells the analytics the player is at
// level 1; later starts find the key.
void MainMenuCTL::first_start_of_install() {
    engine::PreferenceStore& store = engine::preferences();
    if (store.has_key("firstLogin")) return;
    store.set_int("firstLogin", 1);
    bridge::user_property(world(), "level", 1);
}

void MainMenuCTL::OnDestroy() {
    world().uninstall_instance(*this);
    world().uninstall_instance<MenuServices>(*this);
}

void MainMenuCTL::ClickButton() {
    const Func* saved = world().instance<Func>();
    if (!saved || static_cast<float>(saved->Sound) != 1.0f) return;
    if (engine::AudioSource* click = _AudioClick.get()) click->play();
}

void MainMenuCTL::InterAds(bool isNext, std::function<void()> onClosed) {
    (void)isNext;
    IsAdShow = true;
    // The facade may call back after this menu is gone (a scene change under the ad).
    engine::Ref<MainMenuCTL> self(this);
    auto closed = [self, onClosed = std::move(onClosed)] {
        if (MainMenuCTL* menu = self.get()) {
            engine::set_shown(menu->_PnlPause, false);
            menu->time().set_time_scale(1);
            menu->IsAdShow = false;
        }
        if (onClosed) onClosed();
    };
    bridge::show_interstitial(world(), std::move(closed));  // no facade: no ad, closed at once
}

void MainMenuCTL::RewardAds(std::function<void()> onRewarded, std::function<void()> onClosed) {
    // The caller's close callback is never handed on: a video closed without its reward gives
    // the caller nothing. Left at that, IsAdShow would stay raised until some later ad came back,
    // and with no video to show forever, with the player none the wiser. So the close reaches
    // us: without a reward it lowers IsAdShow and, when no video came on screen, shows a short
    // "no video" notice.
    (void)onClosed;
    IsAdShow = true;
    engine::Ref<MainMenuCTL> self(this);
    auto rewarded = std::make_shared<bool>(false);
    auto reward = [self, rewarded, onRewarded = std::move(onRewarded)] {
        *rewarded = true;
        if (MainMenuCTL* menu = self.get()) {
            engine::set_shown(menu->_PnlPause, false);
            menu->time().set_time_scale(1);
            menu->IsAdShow = false;
        }
        if (onRewarded) onRewarded();
    };
    auto closed = [self, rewarded] {
        if (*rewarded) return;
        if (MainMenuCTL* menu = self.get()) {
            menu->IsAdShow = false;
            // A video the player closed before its reward needs no word: its card said so.
            if (!bridge::rewarded_was_displayed(menu->world())) menu->show_no_ad_notice();
        }
    };
    bridge::show_rewarded(world(), std::move(reward), std::move(closed));  // no facade: no video
}

void MainMenuCTL::show_no_ad_notice() {
    no_ad_notice_.stop();
    no_ad_notice_ = start_sequence(no_ad_notice());
}

engine::Sequence MainMenuCTL::no_ad_notice() {
    engine::GameObject* notice = no_ad_label.get();
    if (!notice) co_return;
    if (engine::UiLabel* label = notice->get_component<engine::UiLabel>()) {
        std::string text = GameLanguage::getText("NoAd");
        label->set_text(text.empty() ? "NoAd" : std::move(text));  // a table without the line: the key
    }
    notice->set_active(true);
    // Real time: an ad is often asked for from the pause menu, at time scale 0.
    co_await engine::wait_real(kNoAdNoticeSeconds);
    engine::set_shown(no_ad_label, false);
}

void MainMenuCTL::PlayTween(const std::vector<engine::Ref<engine::GameObject>>& group) {
    for (const auto& member : group) {
        engine::GameObject* object = member.get();
        if (!object) continue;
        for (std::size_t i = 0; i < object->component_count(); ++i) {
            auto* tween = dynamic_cast<engine::Tween*>(&object->component(i));
            if (!tween || tween->destroy_pending()) continue;
            // Position and scale start from their `from` at once, so nothing shows where the
            // last run left it for a frame.
            if (auto* move = dynamic_cast<engine::TweenPosition*>(tween))
                object->transform().set_local_position(move->from());
            else if (auto* grow = dynamic_cast<engine::TweenScale*>(tween))
                object->transform().set_local_scale(grow->from());
            // Forward first: a reset goes to the start of the direction the tween last played.
            tween->play_forward();
            tween->reset_to_beginning();
        }
    }
}

void MainMenuCTL::PlayTweenEndGame() { PlayTween(_AllTweenEndGamePlay); }

void MainMenuCTL::PlayTweenShop(int shop) {
    switch (shop) {
        case 1: PlayTween(_AllTweenVehicleShop); break;
        case 2: PlayTween(_AllTweenStickShop); break;
        case 3: PlayTween(_AllTweenPropShop); break;
        default: break;
    }
}

void MainMenuCTL::Rate() {
    ClickButton();
    bridge::rate_game(world(), nullptr);
}

void MainMenuCTL::Share() {
    ClickButton();
    bridge::share_game(world(), nullptr);
}

void MainMenuCTL::RateEndGame() {
    Func* saved = world().instance<Func>();
    if (saved && !saved->IsRate) {
        saved->IsRate = true;
        engine::Ref<MainMenuCTL> self(this);
        bridge::rate_game(world(), [self] {
            MainMenuCTL* menu = self.get();
            if (!menu || !bridge::rating_rewarded(menu->world())) return;
            menu->SetCoin(-555, 3);
            menu->ShowPnlCoin(555);
        });
    }
    ClickButton();
    engine::set_shown(_Pnlrate, false);
}

void MainMenuCTL::ActivePnlRate(bool active) {
    engine::set_shown(_Pnlrate, active);
    if (!active) return;
    PlayTween(_AnimRate);
    const bool reward = bridge::rating_rewarded(world());
    engine::set_shown(_TxtRate, reward);
    engine::set_shown(_TxtLikeus, !reward);
}

}  // namespace game
