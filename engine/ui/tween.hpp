#pragma once
// The base of the UI tweens: a component that moves one property of its object from `from` to
// `to` over `duration` seconds after a start delay.
//
// Adding a tween (enabled) plays it forward; disabling it stops it where it is, enabling it again
// goes on. Once a Once tween reaches its end it applies the end value, disables itself and calls
// its on_finished listeners (once per run). Loop starts over from the beginning and PingPong turns
// around at each end; neither finishes. With ignore_time_scale it runs on real time, so menu
// animations play while the game is paused at time scale 0.
//
// tween_factor() is the linear progress, 0 at `from` and 1 at `to`; the curve turns it into the
// share of the way. The start delay runs once per play from the beginning (at first and after
// reset_to_beginning), not when a tween turns round; nothing is applied while it runs.

#include "engine/core/component.hpp"
#include "engine/ui/ease.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

enum class TweenStyle { Once, Loop, PingPong };

class Tween : public Component {
public:
    UiEvent<Tween&> on_finished;

    // Seconds from `from` to `to`; 0 jumps at once.
    double duration() const { return duration_; }
    void set_duration(double seconds) { duration_ = seconds > 0 ? seconds : 0; }
    // Seconds waited before the value starts to move.
    double start_delay() const { return delay_; }
    void set_start_delay(double seconds) { delay_ = seconds > 0 ? seconds : 0; }

    const TweenCurve& curve() const { return curve_; }
    void set_curve(TweenCurve curve) { curve_ = std::move(curve); }
    void set_ease(Ease ease) { curve_.ease = ease; }
    void set_keyframes(KeyframeCurve keys);

    TweenStyle style() const { return style_; }
    void set_style(TweenStyle style) { style_ = style; }
    bool ignore_time_scale() const { return ignore_time_scale_; }
    void set_ignore_time_scale(bool ignore) { ignore_time_scale_ = ignore; }

    // 0..1, linear progress from `from` to `to`.
    float tween_factor() const { return factor_; }
    bool playing_forward() const { return direction_ > 0; }

    void play_forward() { play(true); }
    void play_reverse() { play(false); }
    // Sets the direction and enables the tween: it goes on from where it is.
    void play(bool forward);
    // Back to the beginning of the current direction (`from` forward, `to` in reverse), with the
    // start delay armed again; the value is applied at once.
    void reset_to_beginning();
    // Jumps to this progress (clamped to 0..1) and applies it.
    void sample(float factor);

    void Update() override;

protected:
    Tween() = default;
    // Applies the property at this share of the way (curve applied; may leave 0..1 with the
    // Back curves).
    virtual void apply(float share) = 0;

private:
    void advance(double seconds);
    void finish();

    double duration_ = 1;
    double delay_ = 0;
    double delay_waited_ = 0;
    bool delay_done_ = false;
    TweenCurve curve_;
    TweenStyle style_ = TweenStyle::Once;
    bool ignore_time_scale_ = false;
    float factor_ = 0;
    int direction_ = 1;
};

}  // namespace engine
