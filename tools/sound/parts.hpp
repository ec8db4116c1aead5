#pragma once
// Ready-made sound parts the recipes combine: thumps, noise bursts, ringing resonances, bells
// and plucked strings. Each returns a fresh buffer starting at its own time 0.

#include <initializer_list>

#include "dsp.hpp"

namespace sound {

// A soft low "dum": a sine whose pitch falls from `start_hz` to `end_hz` (time constant
// `sweep` seconds), with a smooth `attack` and exponential `decay`, seconds.
Signal thump(double start_hz, double end_hz, double sweep, double attack, double decay, double length);

// White noise kept between `low_hz` and `high_hz`, shaped by attack and decay, seconds.
Signal noise_burst(Rng& rng, double length, double attack, double decay, double low_hz, double high_hz);

// Noise ringing a narrow resonance at `hz` (quality `q`): knocks, ticks, grit.
Signal resonant_burst(Rng& rng, double length, double hz, double q, double decay);

// One partial of a struck or rung tone: ratio to the base pitch, loudness, decay seconds.
struct Partial {
    double ratio, gain, decay;
};
// A struck tone of sines at `hz` × ratio, each decaying on its own.
Signal bell(double hz, double length, double attack, std::initializer_list<Partial> partials);

// A plucked string (Karplus-Strong): `hz` pitch, `brightness` 0..1 (how long the highs last).
Signal pluck(Rng& rng, double hz, double length, double brightness);

// Noise through a band-pass whose centre moves exponentially from `from_hz` to `to_hz` over
// `sweep` seconds, shaped by attack and decay: whooshes, crunches, booms.
Signal swept_noise(Rng& rng, double length, double from_hz, double to_hz, double sweep, double q, double attack,
                   double decay, bool lowpass = false);

// Brings the peak to ±1, then saturates softly (±1 stays ±1): thickens loud parts, never clips.
void saturate(Signal& signal, double drive);
// Passes the whole buffer through a gentle two-pole low-pass (12 dB per octave).
void soften(Signal& signal, double cutoff_hz);

}  // namespace sound
