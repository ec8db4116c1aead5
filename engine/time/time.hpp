#pragma once
// The game's two clocks and the fixed-step accumulator.
//
// Game time runs at the global time scale; real time does not. Physics steps come from an
// accumulator fed with scaled time, so at scale 0 nothing steps and at 0.2 steps come five
// times rarer. Headless runs feed exactly one 1/60 s frame per tick, so they reproduce exactly.

#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of game time per physics step. The game sets 1/60.
    double fixed_delta() const { return fixed_delta_; }
    void set_fixed_delta(double seconds);

    // Multiplier of game time and of the physics accumulator; 0 freezes both. Never negative.
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale);

    // Most physics steps one frame may run to catch up; the rest of the backlog is dropped.
    int max_steps_per_frame() const { return max_steps_per_frame_; }
    void set_max_steps_per_frame(int steps);

    // Longest real frame the clocks believe in, seconds; a longer hitch counts as this long.
    double max_frame_delta() const { return max_frame_delta_; }
    void set_max_frame_delta(double seconds) { max_frame_delta_ = seconds; }

    // Seconds of game time since start (inside a physics step: the time of that step).
    double time() const { return in_fixed_step_ ? fixed_time_ : time_; }
    // Seconds of real time since start, unaffected by the time scale.
    double real_time() const { return real_time_; }
    // Game seconds of the current frame (inside a physics step: the fixed step).
    double delta_time() const { return in_fixed_step_ ? fixed_delta_ : delta_time_; }
    // Real seconds of the current frame.
    double real_delta_time() const { return real_delta_time_; }
    // Game time of the last physics step.
    double fixed_time() const { return fixed_time_; }

    std::int64_t frame_count() const { return frame_count_; }
    std::int64_t fixed_step_count() const { return fixed_step_count_; }
    bool in_fixed_step() const { return in_fixed_step_; }

    // Starts a frame that lasted `real_seconds` of real time; returns how many physics steps
    // the frame must run.
    int begin_frame(double real_seconds);
    // Brackets one physics step: advances the fixed clock.
    void begin_fixed_step();
    void end_fixed_step();

private:
    double fixed_delta_ = 1.0 / 50.0;
    float time_scale_ = 1.0f;
    int max_steps_per_frame_ = 8;
    double max_frame_delta_ = 1.0 / 3.0;

    double time_ = 0, real_time_ = 0, fixed_time_ = 0;
    double delta_time_ = 0, real_delta_time_ = 0;
    double accumulator_ = 0;
    std::int64_t frame_count_ = 0, fixed_step_count_ = 0;
    bool in_fixed_step_ = false;
};

}  // namespace engine
