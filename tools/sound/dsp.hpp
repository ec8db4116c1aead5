#pragma once
// Building blocks of the sound synthesizer: seeded noise, oscillators, envelopes, filters and
// whole-buffer steps (fades, loudness, seamless loops). Everything is deterministic: the same
// seed gives the same bits on every machine.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace sound {

inline constexpr int kRate = 44100;  // frames per second of every generated clip
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTau = 2.0 * kPi;

// Mono samples, full scale ±1.
using Signal = std::vector<float>;

std::size_t frames_for(double seconds);
inline double time_of(std::size_t frame) { return static_cast<double>(frame) / kRate; }
Signal silence(double seconds);

// splitmix64: tiny, fast and the same everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform();                         // 0..1
    double bipolar() { return uniform() * 2.0 - 1.0; }  // -1..1
    double range(double low, double high) { return low + (high - low) * uniform(); }

private:
    std::uint64_t state_;
};

// A stable seed from a sound's name, so adding a sound never changes another.
std::uint64_t seed_for(std::string_view name);

// A phase accumulator in cycles (0..1) whose frequency may change every frame.
class Phase {
public:
    explicit Phase(double start = 0) : phase_(start) {}
    // The phase now, then steps on by one frame at `hz`.
    double step(double hz);

private:
    double phase_;
};

double sine(double phase);
double triangle(double phase);
// A band-limited sawtooth-like tone made of harmonics up to `cutoff_hz`, each `1/k^rolloff`.
double harmonics(double phase, double hz, double cutoff_hz, double rolloff);

// 0 → 1 over `attack` seconds with a smooth (sine-squared) rise, then e^(-(t-attack)/decay).
double attack_decay(double t, double attack, double decay);
// Linear interpolation through (time, value) points; flat past either end.
double glide(double t, std::initializer_list<std::pair<double, double>> points);

// One-pole filters: gentle 6 dB/octave slopes, cheap enough to retune every frame.
class Lowpass {
public:
    explicit Lowpass(double cutoff_hz = 1000) { set(cutoff_hz); }
    void set(double cutoff_hz);
    float process(float x);

private:
    float a_ = 0, z_ = 0;
};

class Highpass {
public:
    explicit Highpass(double cutoff_hz = 100) : low_(cutoff_hz) {}
    void set(double cutoff_hz) { low_.set(cutoff_hz); }
    float process(float x) { return x - low_.process(x); }

private:
    Lowpass low_;
};

// A state-variable filter (trapezoidal form, stays stable while swept) with 12 dB/octave
// low-pass, band-pass and high-pass outputs.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Svf(double cutoff_hz = 1000, double q = 0.707) { set(cutoff_hz, q); }
    void set(double cutoff_hz, double q);
    Out process(float x);

private:
    double g_ = 0, k_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

// Whole buffers.
void mix_into(Signal& target, const Signal& source, std::size_t at, float gain = 1.0f);
// As mix_into, but what runs past the end comes round to the start (for loops).
void mix_into_loop(Signal& loop, const Signal& source, std::size_t at, float gain = 1.0f);
float peak(const Signal& signal);
void scale(Signal& signal, float gain);
// Raised-cosine fades at both ends, seconds.
void fade_ends(Signal& signal, double fade_in, double fade_out);
// Scales so the largest sample sits at `peak_dbfs` (e.g. -3).
void normalize(Signal& signal, double peak_dbfs);
void remove_mean(Signal& signal);
// Folds the part past `loop_frames` back over the start with an equal-power crossfade, so the
// result loops without a click even when its content is noise.
Signal fold_into_loop(const Signal& longer, std::size_t loop_frames);
// Rounds a frequency to a whole number of cycles per `loop_seconds`, so a tone loops exactly.
double loop_hz(double hz, double loop_seconds);

}  // namespace sound
