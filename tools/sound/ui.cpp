// Interface sounds: a soft button click, the coin chime and the countdown beep.

#include <cmath>

#include "parts.hpp"
#include "recipes.hpp"

namespace sound {
namespace {

Sound click(Rng& rng) {
    Signal out = bell(1250, 0.09, 0.0007, {{1.0, 1.0, 0.012}, {2.48, 0.3, 0.005}});
    mix_into(out, noise_burst(rng, 0.02, 0.0005, 0.003, 2000, 6000), 0, 0.2f);
    return {out};
}

// Three rising bell notes of a major chord (E6, G#6, B6), each ringing under the next.
Sound coin(Rng&) {
    Signal out = silence(0.9);
    constexpr double kNotes[3] = {1318.5, 1661.2, 1975.5};
    constexpr float kGains[3] = {0.8f, 0.85f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        Signal note = bell(kNotes[i], 0.75, 0.0015, {{1.0, 1.0, 0.32}, {2.0, 0.22, 0.16}, {3.0, 0.08, 0.09}, {4.2, 0.04, 0.05}});
        mix_into(out, note, frames_for(0.065 * i), kGains[i]);
    }
    return {out};
}

// A round A5 beep with a flat top and soft edges.
Sound beep(Rng&) {
    const double length = 0.2;
    Signal out = silence(length);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const double p = 880 * t;
        const double level = std::min(t / 0.004, 1.0) * std::clamp((length - t) / 0.04, 0.0, 1.0);
        out[i] = static_cast<float>((sine(p) + 0.15 * sine(2 * p) + 0.05 * sine(3 * p)) * level);
    }
    return {out, false, -7.0};  // a steady tone sounds louder than a struck one of the same peak
}

}  // namespace

std::vector<Recipe> ui_recipes() {
    return {
        {"click", "soft wooden button click", [](Rng& r) { return click(r); }},
        {"coin", "bright three-note bell chime for a coin", [](Rng& r) { return coin(r); }},
        {"beep", "countdown beep, a round A5 tone", [](Rng& r) { return beep(r); }},
    };
}

}  // namespace sound
