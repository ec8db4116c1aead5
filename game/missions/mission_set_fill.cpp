// MissionSet: the two bars. Each fills from empty to the mission's share over a second of game
// time; the end bar then blinks when the target is reached.
#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "engine/core/shown.hpp"
#include "game/i18n/decimal_text.hpp"
#include "game/missions/mission_set.hpp"
#include "game/state/func.hpp"

namespace game {
namespace {

// The share of `length` that `progress` of `target` fills, never more than the whole bar.
float share(float progress, float target, float length) {
    if (target <= 0) return progress > 0 ? length : 0.0f;
    return std::clamp(progress / target * length, 0.0f, length);
}

std::string count_text(float progress, float target) {
    return shortest_decimal(progress) + "/" + shortest_decimal(target);
}

void show_bar(engine::UiSprite* bar, bool shown) {
    if (bar) bar->game_object().set_active(shown);
}

}  // namespace

void MissionSet::set_end_bar(float filled) {
    end_bar_ = filled;
    if (engine::UiSprite* bar = _PanelFillEnd.get()) bar->set_fill_amount(filled / kEndBarLength);
}

void MissionSet::set_start_bar(float filled) {
    start_bar_ = filled;
    if (engine::UiSprite* bar = _PanelFillStart.get()) bar->set_fill_amount(filled / kStartBarLength);
}

void MissionSet::SetEndMission() {
    end_fill_.stop();
    end_fill_ = start_sequence(end_fill());
}

void MissionSet::StartFillRun() {
    if (engine::TweenScale* pop = _PnlMissionStart.get()) {
        pop->play_forward();
        pop->reset_to_beginning();
    }
    start_fill_.stop();
    start_fill_ = start_sequence(start_fill());
}

// Over a second of game time in steps of a hundredth, the bar goes from empty to `amount`.
engine::Sequence MissionSet::fill(bool end_bar, float amount) {
    const double t0 = world().time().time();
    for (int step = 0; step < kFillSteps; ++step) {
        if (world().time().time() - t0 >= kFillSeconds) continue;
        co_await engine::wait_seconds(kFillTick);
        const float part = static_cast<float>(std::clamp((world().time().time() - t0) / kFillSeconds, 0.0, 1.0));
        if (end_bar) set_end_bar(amount * part);
        else set_start_bar(amount * part);
    }
}

engine::Sequence MissionSet::end_fill() {
    engine::set_shown(BtnX2CoinCompleteMission, false);
    engine::set_shown(BtnReceive, false);
    show_bar(_PanelFillEnd.get(), true);  // a blink cut short leaves it shown
    set_end_bar(0);
    if (engine::UiLabel* count = _TxtCount.get()) count->set_text(count_text(progress(), target()));
    const float amount = share(progress(), target(), kEndBarLength);
    write_reward();
    co_await fill(true, amount);
    set_end_bar(amount);
    if (progress() >= target()) {
        engine::set_shown(BtnReceive, true);
        for (int blink = 0; blink < kBlinks; ++blink) {
            co_await engine::wait_seconds(kBlinkSeconds);
            show_bar(_PanelFillEnd.get(), false);
            co_await engine::wait_seconds(kBlinkSeconds);
            show_bar(_PanelFillEnd.get(), true);
        }
    } else if (is_one_time()) {
        if (Func* saved = world().instance<Func>()) saved->MissionSaveCurrentCount = 0.0f;
    }
}

engine::Sequence MissionSet::start_fill() {
    set_start_bar(0);
    if (engine::UiLabel* count = _TxtCountStartGame.get()) count->set_text(count_text(progress(), target()));
    const float amount = share(progress(), target(), kStartBarLength);
    write_reward();
    co_await fill(false, amount);
    set_start_bar(amount);
    co_await engine::wait_seconds(kStartPanelHold);
    if (engine::TweenScale* pop = _PnlMissionStart.get()) {
        pop->play_reverse();
        pop->reset_to_beginning();
    }
}

void MissionSet::HideStartPanel() {
    start_fill_.stop();
    if (engine::TweenScale* pop = _PnlMissionStart.get()) pop->play_reverse();  // shrinks from where it is
}

}  // namespace game
