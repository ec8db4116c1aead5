/*
 * Turns each frame's real duration into scaled game time and a whole number of physics steps.
 * begin_frame moves the frame clocks and returns the step count; the caller then brackets each
 * step with begin_fixed_step and end_fixed_step, between which time() and delta_time() read the
 * fixed values. Time short of a step waits in the accumulator.
 */
#include "engine/time/time.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/log.hpp"

namespace engine {

void Time::set_fixed_delta(double seconds) {
    // Written as a negation so that NaN, which is not greater than 0, is refused too.
    if (!(seconds > 0)) {
        log::error("fixed step must be positive, got ", seconds, "; keeping ", fixed_delta_);
        return;
    }
    fixed_delta_ = seconds;
}

void Time::set_time_scale(float scale) {
    if (!(scale >= 0) || !std::isfinite(scale)) {
        log::error("time scale must be zero or more, got ", scale, "; keeping ", time_scale_);
        return;
    }
    time_scale_ = scale;
}

void Time::set_max_steps_per_frame(int steps) { max_steps_per_frame_ = std::max(1, steps); }

int Time::begin_frame(double real_seconds) {
    real_seconds = std::clamp(real_seconds, 0.0, max_frame_delta_);
    ++frame_count_;
    real_delta_time_ = real_seconds;
    real_time_ += real_seconds;
    delta_time_ = real_seconds * time_scale_;
    time_ += delta_time_;

    accumulator_ += delta_time_;
    // A tiny tolerance keeps 1/60 s frames at exactly one 1/60 s step despite rounding.
    const double epsilon = fixed_delta_ * 1e-6;
    int steps = static_cast<int>(std::floor((accumulator_ + epsilon) / fixed_delta_));
    if (steps > max_steps_per_frame_) {
        steps = max_steps_per_frame_;
        accumulator_ = steps * fixed_delta_;  // the backlog beyond the cap is dropped
    }
    // With 0.02 s steps, a 0.05 s frame runs two and carries 0.01 s over. The max removes the tiny
    // negative left when the tolerance granted a step.
    accumulator_ = std::max(0.0, accumulator_ - steps * fixed_delta_);
    return steps;
}

void Time::begin_fixed_step() {
    in_fixed_step_ = true;
    fixed_time_ += fixed_delta_;
    ++fixed_step_count_;
}

void Time::end_fixed_step() { in_fixed_step_ = false; }

}  // namespace engine
