/*
 * Flies a coin to a local position in one of two ways. Jump runs a sequence that moves the coin
 * itself each frame, while EffectCoinMove starts the tweens and leaves the landing to EndTween,
 * which Awake binds to the position tween's finish. Both ways end in take_coin_effect and Recycle,
 * which deactivates the object so that it can be reused. AutoTweenEnable is separate and simply
 * replays its tweens on enabling.
 */
#include "game/effects/effect_coin.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/state/func.hpp"

namespace game {

void EffectCoin::Awake() {
    if (engine::TweenPosition* tween = tween_position.get())
        tween->on_finished.add([this](engine::Tween&) { EndTween(); });
}

void EffectCoin::Jump(engine::Vec3 destination, float maxHeight, float time) {
    // A reused coin still carries the progress of its last arc; without the reset a new flight
    // would end on its first check.
    if (flown_) {
        arc_flight_.stop();
        arc_flight_ = {};
        JumpProgress = 0;
    }
    flown_ = true;
    arc_flight_ = start_sequence(arc(destination, maxHeight, time));
}

engine::Sequence EffectCoin::arc(engine::Vec3 destination, float maxHeight, float time) {
    const engine::Vec3 start = transform().local_position();
    for (;;) {
        co_await engine::next_frame();
        if (JumpProgress > 1) {
            transform().set_local_position(destination);
            if (take_coin_effect) take_coin_effect();
            Recycle();
            co_return;
        }
        // Progress is a fraction of the flight: 0.1 s frames of a 0.5 s flight add 0.2 each. A
        // time of zero or less adds 2, so the coin reaches its destination in one step and lands
        // on the next frame.
        const double step = time > 0 ? this->time().real_delta_time() / time : 2.0;
        JumpProgress += static_cast<float>(step);
        // The last step may pass 1, where the sine turns negative; the floor at 0 then keeps the
        // coin on its destination.
        const float h = std::max(std::sin(std::numbers::pi_v<float> * JumpProgress) * maxHeight, 0.0f);
        transform().set_local_position(engine::lerp(start, destination, engine::clamp01(JumpProgress)) -
                                       engine::Vec3{1.5f * h, 2.0f * h, 0});
    }
}

void EffectCoin::EffectCoinMove(engine::Vec3 EndPosi) {
    // EndTween hid the picture at the end of the previous flight.
    if (engine::UiSprite* sprite = _SpriteCoin.get()) sprite->set_enabled(true);
    game_object().set_active(true);
    if (engine::TweenPosition* tween = tween_position.get()) {
        tween->set_values(transform().local_position(), engine::Vec3{EndPosi.x, EndPosi.y, 0});
        tween->reset_to_beginning();
        tween->play_forward();
    }
    if (engine::TweenScale* tween = tweenScale.get()) {
        tween->reset_to_beginning();
        tween->play_forward();
    }
}

void EffectCoin::EndTween() {
    const Func* saved = world().instance<Func>();
    if (saved && static_cast<float>(saved->Sound) == 1.0f)
        if (engine::AudioSource* sound = _AudioCoin.get()) sound->play();
    // Only the picture goes now; the object stays active until the delayed Recycle.
    if (engine::UiSprite* sprite = _SpriteCoin.get()) sprite->set_enabled(false);
    // As many game seconds as the time scale: one real second at any scale but 0.
    invoke("Recycle", time().time_scale(), [this] { Recycle(); });
    if (take_coin_effect) take_coin_effect();
}

void EffectCoin::Recycle() { game_object().set_active(false); }

void AutoTweenEnable::OnEnable() {
    auto restart = [](engine::Tween* tween) {
        if (!tween) return;
        tween->reset_to_beginning();
        tween->play_forward();
    };
    for (auto& tween : twas) restart(tween.get());
    for (auto& tween : twss) restart(tween.get());
    for (auto& tween : twps) restart(tween.get());
}

}  // namespace game
