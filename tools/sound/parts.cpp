/*
 * Synthesizes the raw parts that the sound recipes mix together, plus two in-place treatments for
 * a finished mix. Each generator fills a buffer of the requested length frame by frame, shapes it
 * with an envelope or a decaying resonance, and passes it through a common closing fade. The
 * noise-based ones draw from the caller's Rng, so the order and length of such calls decide what
 * later calls get.
 */
#include "parts.hpp"

#include <algorithm>
#include <cmath>

namespace sound {
namespace {

// Every part ends in a short fade, so one cut off while still ringing never clicks.
Signal ended(Signal part) {
    const double length = time_of(part.size());
    // The fade is a tenth of the part, at least 5 ms but never over a quarter: 0.3 s fades for 30
    // ms, 0.03 s for 5 ms.
    fade_ends(part, 0.0, std::min(0.25 * length, std::max(0.005, 0.1 * length)));
    return part;
}

}  // namespace

Signal thump(double start_hz, double end_hz, double sweep, double attack, double decay, double length) {
    Signal out = silence(length);
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        // After `sweep` seconds about 37% of the gap is left: 250 to 125 Hz over 0.035 s is near
        // 171 Hz by then. Accumulating phase keeps the wave continuous while the pitch moves.
        const double hz = end_hz + (start_hz - end_hz) * std::exp(-t / sweep);
        const double p = phase.step(hz);
        out[i] = static_cast<float>((sine(p) + 0.18 * sine(2 * p)) * attack_decay(t, attack, decay));
    }
    return ended(std::move(out));
}

Signal noise_burst(Rng& rng, double length, double attack, double decay, double low_hz, double high_hz) {
    Signal out = silence(length);
    Lowpass low(high_hz);
    Highpass high(low_hz);
    Lowpass low2(high_hz);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Two low-passes in series double the slope above `high_hz` to 12 dB/octave.
        const float x = low2.process(low.process(high.process(static_cast<float>(rng.bipolar()))));
        out[i] = static_cast<float>(x * attack_decay(time_of(i), attack, decay));
    }
    return ended(std::move(out));
}

Signal resonant_burst(Rng& rng, double length, double hz, double q, double decay) {
    Signal out = silence(length);
    Svf ring(hz, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        // The envelope shapes the excitation, not the output, so the filter rings on after the
        // noise has died.
        const float excite = static_cast<float>(rng.bipolar() * attack_decay(t, 0.0005, decay));
        out[i] = ring.process(excite).band;
    }
    return ended(std::move(out));
}

Signal bell(double hz, double length, double attack, std::initializer_list<Partial> partials) {
    Signal out = silence(length);
    const std::size_t attack_frames = frames_for(attack);
    for (const Partial& partial : partials) {
        const double f = hz * partial.ratio;
        // Partials from 19845 Hz up are dropped before they can alias.
        if (f >= kRate * 0.45) continue;
        // A rotating phasor instead of a sine call per frame; the decay is one multiply.
        const double turn_re = std::cos(kTau * f / kRate), turn_im = std::sin(kTau * f / kRate);
        const double fall = std::exp(-1.0 / (partial.decay * kRate));
        double re = 1.0, im = 0.0, level = partial.gain;
        for (std::size_t i = 0; i < out.size() && level > 1e-5; ++i) {
            double shape = 1.0;
            if (i < attack_frames) {
                const double s = std::sin(0.5 * kPi * static_cast<double>(i) / attack_frames);
                shape = s * s;
            } else {
                // Decay starts only once the attack is over; the loop ends early when the level
                // becomes inaudible.
                level *= fall;
            }
            out[i] += static_cast<float>(level * shape * im);
            const double next_re = re * turn_re - im * turn_im;
            im = re * turn_im + im * turn_re;
            re = next_re;
            if ((i & 1023) == 0) {  // keeps the phasor on the unit circle
                const double norm = 1.0 / std::sqrt(re * re + im * im);
                re *= norm;
                im *= norm;
            }
        }
    }
    return ended(std::move(out));
}

Signal pluck(Rng& rng, double hz, double length, double brightness) {
    Signal out = silence(length);
    // One pass round the line is one cycle: 440 Hz gives 100 frames. Two is the minimum, so that
    // `next` is a different slot.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(kRate / hz)));
    std::vector<float> line(period);
    Lowpass soft(3000);  // a felt-soft excitation instead of a raw noise burst
    for (float& s : line) s = soft.process(static_cast<float>(rng.bipolar()));
    const float keep = static_cast<float>(0.5 + 0.5 * std::clamp(brightness, 0.0, 1.0));
    std::size_t at = 0;
    for (float& s : out) {
        const std::size_t next = (at + 1) % period;
        s = line[at];
        // Brightness 0 averages neighbours equally and dulls the tone quickly; 1 leaves only the
        // 0.996 loss per cycle, so high notes fade sooner.
        line[at] = 0.996f * (keep * line[at] + (1.0f - keep) * line[next]);
        at = next;
    }
    return ended(std::move(out));
}

Signal swept_noise(Rng& rng, double length, double from_hz, double to_hz, double sweep, double q, double attack,
                   double decay, bool lowpass) {
    Signal out = silence(length);
    Svf filter(from_hz, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const double progress = std::min(t / sweep, 1.0);
        // Moves by equal ratios, so 5000 to 350 Hz passes about 1323 Hz halfway, then holds at
        // `to_hz`. Both frequencies must be above zero.
        filter.set(from_hz * std::pow(to_hz / from_hz, progress), q);
        const Svf::Out o = filter.process(static_cast<float>(rng.bipolar()));
        out[i] = static_cast<float>((lowpass ? o.low : o.band) * attack_decay(t, attack, decay));
    }
    return ended(std::move(out));
}

void saturate(Signal& signal, double drive) {
    // Levelling first makes `drive` act alike on quiet and loud input; the original level is lost.
    normalize(signal, 0.0);
    // Keeps full scale at 1 while lifting quieter samples: with drive 1.4, 0.5 becomes about 0.68.
    const double norm = 1.0 / std::tanh(drive);
    for (float& s : signal) s = static_cast<float>(std::tanh(drive * s) * norm);
}

void soften(Signal& signal, double cutoff_hz) {
    // The filter starts from rest, so pass the whole buffer at once, not in pieces.
    Svf low(cutoff_hz, 0.707);
    for (float& s : signal) s = low.process(s).low;
}

}  // namespace sound
