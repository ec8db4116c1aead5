#pragma once
// Easing curves: how a tween's linear progress 0..1 turns into the share of the way travelled.
// Every curve starts at 0 and ends at 1; the Back curves overshoot on the way.

#include <vector>

namespace engine {

enum class Ease {
    Linear,
    EaseIn,     // sine: 1 − cos(t·π/2)
    EaseOut,    // sine: sin(t·π/2)
    EaseInOut,  // sine: (1 − cos(t·π)) / 2
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    BackIn, BackOut,      // pull back (or overshoot) by the usual 1.70158
    BounceIn, BounceOut,  // bounce to rest like a dropped ball
    Keyframes,            // the sampled curve of the TweenCurve
};

// The eased value of `t` in 0..1 (clamped); Keyframes reads as Linear here.
float ease(Ease curve, float t);

// One key of a sampled curve: the value at a time, with the slopes leaving and entering it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float in_slope = 0;   // value per time unit arriving at this key
    float out_slope = 0;  // value per time unit leaving it
};

// A curve through keys, cubic (Hermite) between them, flat beyond the first and last.
class KeyframeCurve {
public:
    KeyframeCurve() = default;
    explicit KeyframeCurve(std::vector<Keyframe> keys);
    // Keys joined by straight lines (slopes taken from the neighbouring segments).
    static KeyframeCurve linear(const std::vector<Keyframe>& points);

    float evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;  // by time
};

// What a tween uses: a standard ease, or the keyframe curve when `ease` is Keyframes.
struct TweenCurve {
    Ease ease = Ease::Linear;
    KeyframeCurve keys;
    float evaluate(float t) const;
};

}  // namespace engine
