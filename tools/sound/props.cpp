// The level's machinery: saw and engine loops (seamless: every tone fits a whole number of
// cycles into the loop, noise is folded over its own start, events wrap round), steam,
// arrows, the bounce pad and the spring lever.

#include <algorithm>
#include <cmath>

#include "parts.hpp"
#include "recipes.hpp"

namespace sound {
namespace {

// Noise through a band-pass, `seconds` long, folded so it loops without a seam.
Signal noise_loop(Rng& rng, double seconds, double hz, double q) {
    const double overlap = 0.25;
    Signal longer = silence(seconds + overlap);
    Svf band(hz, q);
    Svf top(6000, 0.707);  // the band-pass alone leaves a thin hiss above
    for (float& s : longer) s = top.process(band.process(static_cast<float>(rng.bipolar())).band).low;
    return fold_into_loop(longer, frames_for(seconds));
}

// A spinning blade: a motor tone wobbling at the blade's rate, with air (and, when cutting,
// grinding teeth) on top.
struct SawVoice {
    double motor_hz, motor_cutoff, rolloff, wobble_hz, wobble_depth;
    double air_hz, air_gain;
    double teeth_hz, teeth_depth;
    double peak_dbfs;  // a constant sound sits lower than a quick one
};

Sound saw(Rng& rng, const SawVoice& voice) {
    const double seconds = 2.0;
    const double motor = loop_hz(voice.motor_hz, seconds);
    const double wobble = loop_hz(voice.wobble_hz, seconds);
    const double teeth = loop_hz(voice.teeth_hz, seconds);
    Signal out = noise_loop(rng, seconds, voice.air_hz, 1.4);
    const float air_norm = static_cast<float>(voice.air_gain / std::max(peak(out), 1e-6f));
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const double bite = 1.0 - voice.teeth_depth * (0.5 + 0.5 * std::sin(kTau * teeth * t));
        const double hum = harmonics(phase.step(motor), motor, voice.motor_cutoff, voice.rolloff) *
                           (1.0 - voice.wobble_depth * (0.5 + 0.5 * std::sin(kTau * wobble * t)));
        out[i] = static_cast<float>(0.35 * hum + out[i] * air_norm * bite);
    }
    remove_mean(out);
    return {out, true, voice.peak_dbfs};
}

// A small engine ticking over: 25 firing pulses a second, each a little low thump, with the
// uneven cylinders repeating every loop.
Sound engine_loop(Rng& rng) {
    const double seconds = 1.0;
    const int pulses = 25;
    Signal out = silence(seconds);
    constexpr double kCylinder[4] = {1.0, 0.78, 0.9, 0.72};
    for (int i = 0; i < pulses; ++i) {
        const double at = std::fmod((i + rng.range(-0.04, 0.04)) * seconds / pulses + seconds, seconds);
        Signal pulse = thump(110, 62, 0.012, 0.002, 0.022, 0.09);
        mix_into(pulse, noise_burst(rng, 0.05, 0.001, 0.008, 80, 900), 0, 0.35f);
        mix_into_loop(out, pulse, frames_for(at), static_cast<float>(kCylinder[i % 4]));
    }
    const double hum = loop_hz(50, seconds);
    Phase phase;
    for (float& s : out) s += static_cast<float>(0.12 * harmonics(phase.step(hum), hum, 700, 1.5));
    remove_mean(out);
    return {out, true, -6.0};
}

Sound steam(Rng& rng) {
    const double length = 1.3;
    Signal out = silence(length);
    Highpass high(1800);
    Svf low(7000, 0.707);
    Svf body(4500, 1.0);
    const double flutter = rng.range(0, 1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const float hiss = low.process(high.process(static_cast<float>(rng.bipolar()))).low;
        const float shaped = 0.6f * hiss + 0.8f * body.process(hiss).band;
        const double puff = 0.5 * attack_decay(t, 0.03, 0.25);
        const double hold = 0.5 * std::min(t / 0.05, 1.0) * std::clamp((length - t) / 0.5, 0.0, 1.0);
        const double wobble = 1.0 + 0.1 * std::sin(kTau * (7 * t + flutter));
        out[i] = static_cast<float>(shaped * (puff + hold) * wobble);
    }
    return {out};
}

Sound arrow_shot(Rng& rng) {
    const double length = 0.45;
    Signal out = pluck(rng, 196, length, 0.35);
    mix_into(out, pluck(rng, 392, length, 0.2), 0, 0.3f);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] *= static_cast<float>(std::exp(-time_of(i) / 0.12));
    mix_into(out, swept_noise(rng, 0.35, 700, 2600, 0.25, 2.0, 0.02, 0.09), frames_for(0.01), 0.9f);
    soften(out, 6000);
    return {out};
}

Sound arrow_hit(Rng& rng) {
    const double length = 0.55;
    Signal out = resonant_burst(rng, length, 320, 8, 0.03);
    mix_into(out, thump(200, 110, 0.02, 0.002, 0.05, 0.3), 0, 0.8f);
    Signal quiver = silence(length);
    for (std::size_t i = 0; i < quiver.size(); ++i) {
        const double t = time_of(i);
        const double shake = 0.5 + 0.5 * std::sin(kTau * 22 * t);
        quiver[i] = static_cast<float>(std::sin(kTau * 140 * t) * shake * attack_decay(t, 0.01, 0.15));
    }
    mix_into(out, quiver, frames_for(0.01), 0.35f);
    return {out};
}

// "Boing": a tone that springs up in pitch and wobbles as it settles.
Sound bounce(Rng&) {
    const double length = 0.6;
    Signal out = silence(length);
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const double hz = 120 + 180 * (1 - std::exp(-t / 0.08)) + 40 * std::sin(kTau * 11 * t) * std::exp(-t / 0.25);
        const double p = phase.step(hz);
        out[i] = static_cast<float>((sine(p) + 0.3 * sine(2 * p) + 0.1 * sine(3 * p)) * attack_decay(t, 0.004, 0.2));
    }
    mix_into(out, thump(150, 90, 0.02, 0.002, 0.03, 0.15), 0, 0.4f);
    return {out};
}

// A spring lever: the catch clacks twice, the spring sings a short wobbly note.
Sound lever(Rng& rng) {
    const double length = 0.55;
    Signal out = silence(length);
    mix_into(out, resonant_burst(rng, 0.05, 1600, 5, 0.006), 0, 0.7f);
    mix_into(out, resonant_burst(rng, 0.05, 1400, 5, 0.006), frames_for(0.035), 0.5f);
    mix_into(out, thump(260, 180, 0.02, 0.002, 0.02, 0.1), 0, 0.5f);
    Signal spring = silence(length - 0.03);
    // A coil's partials are not whole multiples: each gets a phase of its own.
    constexpr double kRatios[3] = {1.0, 2.3, 3.9};
    constexpr double kGains[3] = {1.0, 0.35, 0.15};
    Phase phases[3];
    for (std::size_t i = 0; i < spring.size(); ++i) {
        const double t = time_of(i);
        const double hz = (480 + 40 * std::exp(-t / 0.1)) * (1 + 0.06 * std::sin(kTau * 16 * t) * std::exp(-t / 0.2));
        double sum = 0;
        for (int k = 0; k < 3; ++k) sum += kGains[k] * sine(phases[k].step(hz * kRatios[k]));
        spring[i] = static_cast<float>(sum * attack_decay(t, 0.003, 0.14));
    }
    fade_ends(spring, 0.0, 0.03);
    mix_into(out, spring, frames_for(0.03), 0.5f);
    return {out};
}

}  // namespace

std::vector<Recipe> prop_recipes() {
    const SawVoice idle{98, 2500, 1.4, 12.5, 0.25, 900, 0.35, 24, 0.3, -8.0};
    const SawVoice active{147, 4000, 1.2, 30, 0.15, 2800, 0.8, 47, 0.45, -6.0};
    return {
        {"saw_idle", "circular saw idling: low motor hum with a gentle blade wobble (loop)",
         [=](Rng& r) { return saw(r, idle); }},
        {"saw_active", "circular saw cutting: higher motor and grinding teeth (loop)",
         [=](Rng& r) { return saw(r, active); }},
        {"engine_loop", "small engine ticking over, putt-putt (loop)", [](Rng& r) { return engine_loop(r); }},
        {"steam", "steam vent: a puff and a soft hiss", [](Rng& r) { return steam(r); }},
        {"arrow_shot", "bow twang with a rising whoosh", [](Rng& r) { return arrow_shot(r); }},
        {"arrow_hit", "arrow thunking into wood, the shaft quivering", [](Rng& r) { return arrow_hit(r); }},
        {"bounce", "springy boing of the bounce pad", [](Rng& r) { return bounce(r); }},
        {"lever", "spring lever: catch clack and a wobbly spring note", [](Rng& r) { return lever(r); }},
    };
}

}  // namespace sound
