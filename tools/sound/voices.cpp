// The stickman's voice: cartoon vocal blips made by formant synthesis. A buzzy source of
// harmonics is shaped by three resonances that sit where a mouth's would for a vowel; the
// pitch and the vowel glide over the sound ("ow!", "oof", "eep!", a falling "whoaaa").

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "parts.hpp"
#include "recipes.hpp"

namespace sound {
namespace {

struct Vowel {
    double f1, f2, f3;  // formant centres, Hz
};
// A small, bright cartoon mouth: formants a little higher than an adult's.
constexpr Vowel kA{850, 1350, 2700};
constexpr Vowel kO{560, 950, 2600};
constexpr Vowel kU{380, 800, 2450};
constexpr Vowel kE{520, 1950, 2750};
constexpr Vowel kI{330, 2350, 3100};

Vowel blend(const Vowel& from, const Vowel& to, double x) {
    x = std::clamp(x, 0.0, 1.0);
    return {from.f1 + (to.f1 - from.f1) * x, from.f2 + (to.f2 - from.f2) * x, from.f3 + (to.f3 - from.f3) * x};
}

struct VoiceLine {
    double length;                               // seconds
    std::function<double(double)> pitch;         // Hz at time t
    std::function<Vowel(double)> vowel;          // mouth shape at time t
    double attack, release;                      // seconds of rise and of fall at the end
    double vibrato_hz = 0, vibrato_depth = 0;    // depth as a fraction of the pitch
    double breath = 0.04;                        // noise mixed into the source
    double vibrato_depth_end = -1;               // when set, the depth widens to this by the end
};

Signal speak(Rng& rng, const VoiceLine& line) {
    Signal out = silence(line.length);
    Phase phase;
    std::array<Svf, 3> formants{Svf(500, 6), Svf(1000, 9), Svf(2500, 11)};
    constexpr std::array<double, 3> kGains{1.0, 0.55, 0.22};
    constexpr std::array<double, 3> kQ{6, 9, 11};
    Lowpass breath_tone(3500);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const double depth = line.vibrato_depth_end < 0
                                 ? line.vibrato_depth
                                 : line.vibrato_depth + (line.vibrato_depth_end - line.vibrato_depth) * t / line.length;
        const double wobble = 1.0 + depth * std::sin(kTau * line.vibrato_hz * t);
        const double hz = line.pitch(t) * wobble;
        const double p = phase.step(hz);
        const float source = static_cast<float>(harmonics(p, hz, 5000, 1.0) * 0.3 +
                                                line.breath * breath_tone.process(static_cast<float>(rng.bipolar())));
        const Vowel v = line.vowel(t);
        const std::array<double, 3> centres{v.f1, v.f2, v.f3};
        double sum = 0;
        for (std::size_t f = 0; f < formants.size(); ++f) {
            formants[f].set(centres[f], kQ[f]);
            sum += kGains[f] * formants[f].process(source).band;
        }
        const double rise = std::min(t / line.attack, 1.0);
        const double fall = std::clamp((line.length - t) / line.release, 0.0, 1.0);
        out[i] = static_cast<float>(sum * std::sin(0.5 * kPi * rise) * std::sin(0.5 * kPi * fall));
    }
    soften(out, 6000);
    return out;
}

Sound ow(Rng& rng) {
    VoiceLine line{0.4,
                   [](double t) { return glide(t, {{0, 340}, {0.06, 530}, {0.4, 270}}); },
                   [](double t) { return t < 0.12 ? kA : blend(kA, kU, (t - 0.12) / 0.22); },
                   0.015, 0.12, 7.0, 0.02};
    return {speak(rng, line), false, -4.0};
}

Sound oof(Rng& rng) {
    VoiceLine line{0.32,
                   [](double t) { return glide(t, {{0, 250}, {0.04, 310}, {0.32, 175}}); },
                   [](double t) { return blend(kO, kU, t / 0.2); },
                   0.012, 0.12, 0, 0, 0.09};
    return {speak(rng, line), false, -4.0};
}

Sound eep(Rng& rng) {
    VoiceLine line{0.3,
                   [](double t) { return glide(t, {{0, 520}, {0.05, 780}, {0.3, 640}}); },
                   [](double t) { return blend(kI, kE, t / 0.3); },
                   0.01, 0.1, 9.0, 0.025};
    return {speak(rng, line), false, -5.5};  // high and bright: quieter to sound as loud
}

// A cartoon fall: "whoaaa" sliding down, its wobble widening as the body drops away.
Sound whoa(Rng& rng) {
    const double length = 1.6;
    VoiceLine line{length,
                   [](double t) { return t < 0.15 ? glide(t, {{0, 600}, {0.15, 700}}) : 230 + 470 * std::exp(-(t - 0.15) / 0.55); },
                   [](double t) { return t < 0.3 ? blend(kU, kO, t / 0.3) : blend(kO, kA, (t - 0.3) / 0.35); },
                   0.04, 0.4, 5.5, 0.0, 0.05, 0.045};
    return {speak(rng, line)};
}

}  // namespace

std::vector<Recipe> voice_recipes() {
    return {
        {"ouch_1", "cartoon \"ow!\": a rising-then-falling yelp", [](Rng& r) { return ow(r); }},
        {"ouch_2", "low cartoon \"oof\", winded", [](Rng& r) { return oof(r); }},
        {"ouch_3", "high squeaky \"eep!\"", [](Rng& r) { return eep(r); }},
        {"scream", "cartoon falling \"whoaaa\" sliding down in pitch", [](Rng& r) { return whoa(r); }},
    };
}

}  // namespace sound
