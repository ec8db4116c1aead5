/*
 * Maps linear progress to eased progress, by formula or by sampled keys. TweenCurve::evaluate
 * chooses between ease(), which clamps its input and picks a formula, and KeyframeCurve, which
 * interpolates between the two keys around a time. That lookup needs the keys in time order, which
 * the constructor sets up and linear() keeps, as it changes only slopes.
 */
#include "engine/ui/ease.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/math.hpp"

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

float bounce_out(float t) {
    // Four arcs of a ball losing height each bounce.
    constexpr float n = 7.5625f, d = 2.75f;
    // n is d squared, so each arc ends at 1: at t = 2/d the second has 0.5/d left after its shift,
    // giving 0.25 + 0.75. Changing one constant alone would break the joins.
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float ease(Ease curve, float t) {
    t = clamp01(t);
    switch (curve) {
        case Ease::Linear:
        case Ease::Keyframes: return t;
        case Ease::EaseIn: return 1 - std::cos(t * kPi / 2);
        case Ease::EaseOut: return std::sin(t * kPi / 2);
        case Ease::EaseInOut: return (1 - std::cos(t * kPi)) / 2;
        case Ease::QuadIn: return t * t;
        case Ease::QuadOut: return t * (2 - t);
        case Ease::QuadInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::CubicIn: return t * t * t;
        case Ease::CubicOut: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::CubicInOut: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::BackIn: return t * t * ((kBack + 1) * t - kBack);
        case Ease::BackOut: {
            float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::BounceIn: return 1 - bounce_out(1 - t);
        case Ease::BounceOut: return bounce_out(t);
    }
    return t;
}

KeyframeCurve::KeyframeCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so two keys at the same time keep their given order and act as a jump from the first
    // value to the second.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

KeyframeCurve KeyframeCurve::linear(const std::vector<Keyframe>& points) {
    KeyframeCurve curve(points);
    std::vector<Keyframe>& keys = curve.keys_;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        float span = keys[i + 1].time - keys[i].time;
        float slope = span > 0 ? (keys[i + 1].value - keys[i].value) / span : 0;
        keys[i].out_slope = slope;
        keys[i + 1].in_slope = slope;
    }
    return curve;
}

float KeyframeCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key strictly later than `time`. A time equal to an inner key's makes that
    // key k0, with s = 0 and so exactly its value.
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *after;
    const Keyframe& k0 = *(after - 1);
    float span = k1.time - k0.time;
    if (span <= 0) return k1.value;
    float s = (time - k0.time) / span, s2 = s * s, s3 = s2 * s;
    // The slopes are per time unit while s runs from 0 to 1, hence the factor `span` on both slope
    // terms.
    return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * span * k0.out_slope + (-2 * s3 + 3 * s2) * k1.value +
           (s3 - s2) * span * k1.in_slope;
}

float TweenCurve::evaluate(float t) const {
    if (ease == Ease::Keyframes) return keys.empty() ? clamp01(t) : keys.evaluate(clamp01(t));
    return engine::ease(ease, t);
}

}  // namespace engine
