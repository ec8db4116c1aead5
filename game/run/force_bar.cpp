/*
 * Sweeps a bar's fill up and down between 0 and 1 while charging, and switches the button between
 * its start and reset looks. Click starts the sweep, UnClick stops it with the fill left where it
 * stood, and ResetBar empties it. The sprite's fill amount is the only store of the value.
 */
#include "game/run/force_bar.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/i18n/game_language.hpp"

namespace game {
namespace {

engine::Color mix(engine::Color a, engine::Color b, float t) {
    return {engine::lerp(a.r, b.r, t), engine::lerp(a.g, b.g, t), engine::lerp(a.b, b.b, t),
            engine::lerp(a.a, b.a, t)};
}

}  // namespace

float ForceBar::Value() const {
    const engine::UiSprite* bar = _BarSprite.get();
    return bar ? bar->fill_amount() : 0.0f;
}

// Fill, size and colour all follow the one clamped value; at 0.5 the scale is halfway between 1
// and _MaxScale.
void ForceBar::set_value(float value) {
    engine::UiSprite* bar = _BarSprite.get();
    if (!bar) return;
    const float fill = std::clamp(value, 0.0f, 1.0f);
    bar->set_fill_amount(fill);
    const float scale = engine::lerp(1.0f, _MaxScale, fill);
    bar->game_object().transform().set_local_scale({scale, scale, scale});
    bar->set_color(mix(_MinColor, _MaxColor, fill));
}

// Time is forced back to normal speed while the player charges: a slow-motion tail or a frozen
// frame must not slow the bar.
engine::Sequence ForceBar::charge() {
    for (;;) {
        if (time().time_scale() != 1.0f) time().set_time_scale(1.0f);
        co_await engine::wait_seconds(kStepSeconds);
        set_value(Value() + _amount);
        // The exact comparison works because set_value clamps: a step past the end is stored as
        // exactly 1, or 0 at the bottom.
        if (Value() == 1.0f) _amount = -kStep;
        if (Value() == 0.0f) _amount = kStep;
    }
}

void ForceBar::Click() { _CoroClick = start_sequence(charge()); }

void ForceBar::UnClick() {
    _CoroClick.stop();
    show_caption("Reset");
    if (engine::GameObject* hint = _TxtTapAndHold.get()) hint->set_active(false);
    if (engine::GameObject* frame = _BarFrame.get()) frame->set_active(false);
    engine::GameObject* button = _StartButton.get();
    // A _ResetAt of (0, 0) means the button stays where it is.
    if (button && (_ResetAt.x != 0 || _ResetAt.y != 0)) {
        // Saved only once, so a second UnClick cannot take the moved position for the home one.
        if (!start_home_) start_home_ = button->transform().local_position();
        button->transform().set_local_position({_ResetAt.x, _ResetAt.y, start_home_->z});
    }
}

void ForceBar::ResetBar() {
    set_value(0);
    show_caption("Start");
    if (engine::GameObject* hint = _TxtTapAndHold.get()) hint->set_active(true);
    if (engine::GameObject* frame = _BarFrame.get()) frame->set_active(true);
    engine::GameObject* button = _StartButton.get();
    if (button && start_home_) button->transform().set_local_position(*start_home_);
}

void ForceBar::show_caption(const char* key) {
    // The key is kept so that language_changed can write the same caption again in the new
    // language.
    caption_key_ = key;
    if (engine::UiLabel* caption = _TxtStart.get()) caption->set_text(GameLanguage::getText(key));
}

void ForceBar::language_changed() { show_caption(caption_key_); }

}  // namespace game
