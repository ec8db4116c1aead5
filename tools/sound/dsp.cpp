/*
 * Supplies the parts for synthesising sound into buffers of samples at the fixed rate kRate:
 * repeatable noise, oscillators, envelopes, filters and operations on whole signals. Oscillators
 * take a phase in cycles, where 1 is a full turn, and Phase carries it from sample to sample. The
 * filters also carry state, so each stream needs its own object and must be fed in order, with
 * set() choosing the coefficients that process() uses.
 */
#include "dsp.hpp"

#include <algorithm>
#include <cmath>

namespace sound {

// Rounds to the nearest frame; a negative time counts as zero.
std::size_t frames_for(double seconds) { return static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * kRate)); }

Signal silence(double seconds) { return Signal(frames_for(seconds), 0.0f); }

// The state moves on by a fixed step and the rest only scrambles a copy of it, so equal seeds give
// equal sequences.
std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result is
// at least 0 and below 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

std::uint64_t seed_for(std::string_view name) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (char c : name) {
        // The cast keeps bytes from 0x80 up from being sign-extended, which would change the hash
        // between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Returns the phase from before the step, so the first sample is at the starting phase. Wrapping
// into one cycle keeps precision in long sounds.
double Phase::step(double hz) {
    const double now = phase_;
    phase_ += hz / kRate;
    phase_ -= std::floor(phase_);
    return now;
}

double sine(double phase) { return std::sin(kTau * phase); }

// Begins at -1, crosses 0 at a quarter and peaks at 0.5, so it runs a quarter cycle behind sine().
double triangle(double phase) {
    const double p = phase - std::floor(phase);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double harmonics(double phase, double hz, double cutoff_hz, double rolloff) {
    // The weights of the last rolloff asked for are kept: recipes ask for one rolloff at a time.
    static double weights_rolloff = -1;
    static std::vector<double> weights;
    constexpr int kMostHarmonics = 200;
    // Saves 200 calls of pow for each sample while the rolloff stays the same.
    if (rolloff != weights_rolloff) {
        weights.assign(kMostHarmonics + 1, 0.0);
        for (int k = 1; k <= kMostHarmonics; ++k) weights[k] = std::pow(k, -rolloff);
        weights_rolloff = rolloff;
    }
    // sin(kx) by the recurrence sin((k+1)x) = 2cos(x)sin(kx) - sin((k-1)x).
    const double x = kTau * phase;
    const double twice_cos = 2.0 * std::cos(x);
    double before = 0, now = std::sin(x), sum = 0;
    // Stays below the cutoff: 440 Hz with a cutoff of 2000 Hz sums four harmonics, up to 1760 Hz.
    for (int k = 1; k * hz < cutoff_hz && k <= kMostHarmonics; ++k) {
        sum += weights[k] * now;
        const double next = twice_cos * now - before;
        before = now;
        now = next;
    }
    return sum;
}

// The squared sine leaves 0 and reaches 1 with no slope, and the decay begins at exactly 1, so the
// two parts join without a click. `decay` is a time constant: that long after the attack the level
// is about 0.37. An attack of 0 skips the division.
double attack_decay(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) {
        const double s = std::sin(0.5 * kPi * t / attack);
        return s * s;
    }
    return std::exp(-(t - attack) / decay);
}

// Needs at least one point, in order of time, and holds the first and last values outside them.
// From {0, 200} to {1, 400}, t = 0.25 gives 250.
double glide(double t, std::initializer_list<std::pair<double, double>> points) {
    const auto* first = points.begin();
    if (t <= first->first) return first->second;
    for (const auto* it = first + 1; it != points.end(); ++it) {
        const auto& [t1, v1] = *it;
        const auto& [t0, v0] = *(it - 1);
        if (t <= t1) return v0 + (v1 - v0) * (t - t0) / std::max(t1 - t0, 1e-9);
    }
    return (points.end() - 1)->second;
}

void Lowpass::set(double cutoff_hz) {
    const double hz = std::clamp(cutoff_hz, 1.0, kRate * 0.45);
    a_ = static_cast<float>(1.0 - std::exp(-kTau * hz / kRate));
}

float Lowpass::process(float x) {
    z_ += a_ * (x - z_);
    return z_;
}

void Svf::set(double cutoff_hz, double q) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff is kept
    // under it.
    const double hz = std::clamp(cutoff_hz, 10.0, kRate * 0.45);
    g_ = std::tan(kPi * hz / kRate);
    k_ = 1.0 / std::max(q, 0.1);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

Svf::Out Svf::process(float x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Both states are updated only after v1 and v2 have been worked out from the old ones. The
    // results are low, band and high pass, in that order.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
}

// Samples past the end of the target are dropped; it does not grow.
void mix_into(Signal& target, const Signal& source, std::size_t at, float gain) {
    for (std::size_t i = 0; i < source.size() && at + i < target.size(); ++i) target[at + i] += gain * source[i];
}

void mix_into_loop(Signal& loop, const Signal& source, std::size_t at, float gain) {
    if (loop.empty()) return;
    // In a loop of 100 frames, a source of 20 placed at 90 puts its last ten samples on frames 0
    // to 9.
    for (std::size_t i = 0; i < source.size(); ++i) loop[(at + i) % loop.size()] += gain * source[i];
}

float peak(const Signal& signal) {
    float largest = 0;
    for (float s : signal) largest = std::max(largest, std::abs(s));
    return largest;
}

void scale(Signal& signal, float gain) {
    for (float& s : signal) s *= gain;
}

// Each fade is cut to the signal's length; where the two overlap, both gains apply. The outermost
// samples become 0.
void fade_ends(Signal& signal, double fade_in, double fade_out) {
    const std::size_t in = std::min(frames_for(fade_in), signal.size());
    const std::size_t out = std::min(frames_for(fade_out), signal.size());
    for (std::size_t i = 0; i < in; ++i) signal[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / in));
    for (std::size_t i = 0; i < out; ++i)
        signal[signal.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / out));
}

void normalize(Signal& signal, double peak_dbfs) {
    const float largest = peak(signal);
    // Silence has no peak to scale by and is left as it is.
    if (largest <= 0) return;
    scale(signal, static_cast<float>(std::pow(10.0, peak_dbfs / 20.0) / largest));
}

void remove_mean(Signal& signal) {
    if (signal.empty()) return;
    double sum = 0;
    for (float s : signal) sum += s;
    const float mean = static_cast<float>(sum / static_cast<double>(signal.size()));
    for (float& s : signal) s -= mean;
}

// With 120 frames and a loop of 100, the last 20 are blended over the first 20. Frame 0 is then
// almost the old frame 100, which follows frame 99 naturally, so the seam is smooth. The squared
// weights add up to 1, which holds the loudness of unrelated material. A signal no longer than the
// loop comes back unchanged.
Signal fold_into_loop(const Signal& longer, std::size_t loop_frames) {
    Signal loop(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(std::min(loop_frames, longer.size())));
    const std::size_t overlap = std::min(longer.size() - loop.size(), loop.size());
    for (std::size_t i = 0; i < overlap; ++i) {
        const double w = 0.5 * kPi * (i + 0.5) / overlap;  // the head fades in as the tail fades out
        loop[i] = static_cast<float>(loop[i] * std::sin(w) + longer[loop_frames + i] * std::cos(w));
    }
    return loop;
}

// Moves a pitch to the nearest one with whole cycles in the loop, at least one: 100.3 Hz over 2 s
// is 200.6 cycles, so 201 and 100.5 Hz. The length must be above zero.
double loop_hz(double hz, double loop_seconds) { return std::max(1.0, std::round(hz * loop_seconds)) / loop_seconds; }

}  // namespace sound
