// Hits, bone cracks, bricks, vehicle crashes and the explosion: short struck sounds made of a
// pitched thump for weight, filtered noise for texture and a few ringing resonances.

#include <cmath>

#include "parts.hpp"
#include "recipes.hpp"

namespace sound {
namespace {

// A body landing: heavier bodies thump lower and longer, with a softer slap on top.
struct HitWeight {
    double start_hz, end_hz, decay, length, slap_top_hz, slap_gain;
    bool settles;  // a heavy body bumps a second time as it settles
};

Sound body_hit(Rng& rng, const HitWeight& weight) {
    const double wobble = rng.range(0.95, 1.05);
    Signal out = thump(weight.start_hz * wobble, weight.end_hz * wobble, 0.035, 0.003, weight.decay, weight.length);
    mix_into(out, noise_burst(rng, 0.12, 0.002, 0.018, 120, weight.slap_top_hz), 0, static_cast<float>(weight.slap_gain));
    if (weight.settles) {
        const std::size_t at = frames_for(rng.range(0.085, 0.1));
        mix_into(out, thump(weight.start_hz * 0.8, weight.end_hz, 0.03, 0.004, weight.decay * 0.6, 0.25), at, 0.35f);
    }
    soften(out, 5000);
    return {out};
}

// A twig-like snap: a woody knock and a quick run of dry ticks.
Sound bone_crack(Rng& rng, int ticks, double knock_hz) {
    Signal out = silence(0.32);
    mix_into(out, resonant_burst(rng, 0.2, knock_hz, 10, 0.025), 0, 0.9f);
    mix_into(out, thump(200, 110, 0.02, 0.002, 0.04, 0.2), 0, 0.5f);
    double at = 0.0;
    for (int i = 0; i < ticks; ++i) {
        const float gain = static_cast<float>(1.0 * std::pow(0.72, i));
        mix_into(out, resonant_burst(rng, 0.04, rng.range(1700, 3100), 4, 0.0035), frames_for(at), gain);
        at += rng.range(0.006, 0.016);
    }
    soften(out, 7000);
    return {out};
}

// A brick knocking on something hard: stony clack, a small body and grit.
Sound brick(Rng& rng, double clack_hz) {
    Signal out = silence(0.36);
    mix_into(out, resonant_burst(rng, 0.2, clack_hz, 6, 0.022), 0, 1.0f);
    mix_into(out, thump(210, 120, 0.02, 0.002, 0.045, 0.25), 0, 0.7f);
    for (int i = 0; i < 6; ++i) {
        const double at = rng.range(0.01, 0.09);
        mix_into(out, resonant_burst(rng, 0.03, rng.range(1500, 4000), 3, 0.003), frames_for(at),
                 static_cast<float>(0.25 * std::exp(-at / 0.05)));
    }
    soften(out, 6500);
    return {out};
}

// A vehicle hitting something: a deep thud, crunching noise that darkens, metal clanks and a
// scatter of small rattling parts.
Sound vehicle_crash(Rng& rng, double metal_hz, int rattles, double length) {
    Signal out = silence(length);
    mix_into(out, thump(105, 40, 0.06, 0.004, 0.22, length), 0, 1.0f);
    mix_into(out, swept_noise(rng, length, 5000, 350, 0.45, 0.9, 0.004, 0.17, true), 0, 1.1f);
    for (int i = 0; i < 4; ++i) {
        const double hz = metal_hz * rng.range(0.8, 1.3);
        Signal clank = bell(hz, 0.6, 0.001, {{1.0, 1.0, 0.22}, {2.76, 0.5, 0.12}, {5.4, 0.22, 0.07}, {8.93, 0.1, 0.04}});
        mix_into(out, clank, frames_for(rng.range(0.0, 0.22)), 0.22f);
    }
    for (int i = 0; i < rattles; ++i) {
        const double at = rng.range(0.08, length * 0.75);
        mix_into(out, resonant_burst(rng, 0.05, rng.range(1800, 4500), 3, 0.008), frames_for(at),
                 static_cast<float>(0.5 * std::exp(-at / 0.35)));
    }
    soften(out, 6000);
    return {out};
}

Sound explosion(Rng& rng) {
    const double length = 2.4;
    Signal out = swept_noise(rng, length, 2400, 110, 1.1, 0.8, 0.006, 0.55, true);
    mix_into(out, thump(72, 28, 0.12, 0.005, 0.5, length), 0, 0.8f);
    for (int i = 0; i < 45; ++i) {
        const double at = rng.range(0.04, 1.6);
        mix_into(out, resonant_burst(rng, 0.04, rng.range(400, 1800), 3, 0.006), frames_for(at),
                 static_cast<float>(0.3 * std::exp(-at / 0.5)));
    }
    saturate(out, 1.4);
    soften(out, 5000);
    fade_ends(out, 0.0, 0.5);
    return {out};
}

}  // namespace

std::vector<Recipe> impact_recipes() {
    const HitWeight light{250, 125, 0.06, 0.25, 2600, 0.55, false};
    const HitWeight medium{185, 92, 0.09, 0.3, 2100, 0.5, false};
    const HitWeight solid{140, 66, 0.12, 0.4, 1700, 0.45, false};
    const HitWeight heavy{110, 48, 0.17, 0.5, 1300, 0.4, true};
    return {
        {"hit_1", "light soft thud: a hand or foot tapping something", [=](Rng& r) { return body_hit(r, light); }},
        {"hit_2", "medium body thud", [=](Rng& r) { return body_hit(r, medium); }},
        {"hit_3", "solid body thud: a torso landing", [=](Rng& r) { return body_hit(r, solid); }},
        {"hit_4", "heavy thud with a settling bump: a big fall", [=](Rng& r) { return body_hit(r, heavy); }},
        {"bone_1", "short bone crack, a dry twig snap", [](Rng& r) { return bone_crack(r, 3, 950); }},
        {"bone_2", "bone crack with a longer splintering run", [](Rng& r) { return bone_crack(r, 5, 820); }},
        {"bone_3", "low, chunky bone crack", [](Rng& r) { return bone_crack(r, 4, 680); }},
        {"brick_1", "brick knocking on stone", [](Rng& r) { return brick(r, 1150); }},
        {"brick_2", "brick clack, a little higher and grittier", [](Rng& r) { return brick(r, 1450); }},
        {"crash_1", "vehicle crash: thud, crunch and clanking metal", [](Rng& r) { return vehicle_crash(r, 420, 10, 1.1); }},
        {"crash_2", "heavier vehicle crash with more rattling parts",
         [](Rng& r) { return vehicle_crash(r, 300, 16, 1.3); }},
        {"explosion", "round, deep boom with a crackling tail", [](Rng& r) { return explosion(r); }},
    };
}

}  // namespace sound
