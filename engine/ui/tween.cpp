/*
 * Each Update() turns the frame's time into a step of linear progress, and every new value of that
 * progress goes through sample(), which clamps it, evaluates the curve and hands the share to the
 * subclass's apply(). The start delay is used up first, and whatever time it leaves over moves the
 * value in the same frame.
 */
#include "engine/ui/tween.hpp"

#include <cmath>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/time/time.hpp"

namespace engine {

void Tween::set_keyframes(KeyframeCurve keys) {
    curve_.ease = Ease::Keyframes;
    curve_.keys = std::move(keys);
}

void Tween::play(bool forward) {
    direction_ = forward ? 1 : -1;
    set_enabled(true);
}

void Tween::reset_to_beginning() {
    delay_waited_ = 0;
    delay_done_ = false;
    sample(direction_ > 0 ? 0.0f : 1.0f);
}

void Tween::sample(float factor) {
    // A NaN or infinite factor becomes 0, so it cannot stay in factor_, which the next step builds
    // on.
    factor_ = std::isfinite(factor) ? clamp01(factor) : 0.0f;
    apply(curve_.evaluate(factor_));
}

void Tween::Update() {
    double seconds = ignore_time_scale_ ? time().real_delta_time() : time().delta_time();
    if (!delay_done_) {
        delay_waited_ += seconds;
        if (delay_waited_ < delay_) return;
        // With a delay of 0.5 and 0.6 waited, 0.1 second goes into the movement.
        seconds = delay_waited_ - delay_;
        delay_done_ = true;
    }
    advance(seconds);
}

void Tween::advance(double seconds) {
    double factor = duration_ > 0 ? factor_ + direction_ * seconds / duration_ : (direction_ > 0 ? 1.0 : 0.0);
    switch (style_) {
        case TweenStyle::Once:
            if ((direction_ > 0 && factor >= 1) || (direction_ < 0 && factor <= 0)) {
                sample(direction_ > 0 ? 1.0f : 0.0f);
                finish();
                return;
            }
            break;
        case TweenStyle::Loop:
            // The wrap works both ways: 1.25 becomes 0.25, and -0.25 in reverse becomes 0.75.
            if (duration_ <= 0) factor = direction_ > 0 ? 1.0 : 0.0;
            else factor -= std::floor(factor);
            break;
        case TweenStyle::PingPong:
            // A long step may cross several ends: 2.3 folds to -0.3, then to 0.3, turning the
            // direction twice.
            while (duration_ > 0 && (factor > 1 || factor < 0)) {
                factor = factor > 1 ? 2 - factor : -factor;
                direction_ = -direction_;
            }
            break;
    }
    sample(static_cast<float>(factor));
}

void Tween::finish() {
    Ref<Tween> self(this);
    set_enabled(false);  // before the listeners, so they may play it again
    if (self) on_finished.invoke(*this);
}

}  // namespace engine
