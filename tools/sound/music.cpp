// The two music loops: a relaxed marimba tune for the menu and a bouncy chiptune-ish tune for
// play, both exactly 30 s. Each is rendered twice end to end and the second copy is kept, so
// every ringing note and echo that runs past the end is already sounding at the start: the
// loop has no seam.

#include <algorithm>
#include <cmath>
#include <vector>

#include "parts.hpp"
#include "recipes.hpp"

namespace sound {
namespace {

double midi_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct Note {
    double start, length;  // in eighth notes from the start of the tune
    int midi;
    float velocity;
};

struct Chord {
    int root;  // MIDI note of the root in the octave around middle C
    bool minor;
    int tone(int index) const {  // 0 root, 1 third, 2 fifth, 3 octave, and on up
        constexpr int kSteps[3] = {0, 0, 7};
        const int octave = index / 3;
        const int step = index % 3 == 1 ? (minor ? 3 : 4) : kSteps[index % 3];
        return root + 12 * octave + step;
    }
};

// One bar's melody, written as (eighth in bar, eighths long, note).
struct BarNote {
    double at, length;
    int midi;
};

std::vector<Note> melody(const std::vector<std::vector<BarNote>>& bars, float velocity) {
    std::vector<Note> notes;
    for (std::size_t bar = 0; bar < bars.size(); ++bar)
        for (const BarNote& n : bars[bar]) notes.push_back({bar * 8.0 + n.at, n.length, n.midi, velocity});
    return notes;
}

// Instruments: each renders one note of `seconds` held length into a fresh buffer.
Signal marimba(double hz, double seconds, float velocity) {
    const double ring = std::clamp(0.5 * std::sqrt(440.0 / hz), 0.18, 0.8);
    Signal out = bell(hz, std::max(seconds, ring * 4), 0.002, {{1.0, 1.0, ring}, {4.0, 0.22, ring / 4}, {10.0, 0.04, 0.008}});
    scale(out, velocity);
    return out;
}

Signal soft_pulse(double hz, double seconds, float velocity) {
    const double release = 0.05;
    Signal out = silence(seconds + release);
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const double vibrato = 1.0 + 0.006 * std::sin(kTau * 5.5 * t) * std::min(std::max(t - 0.15, 0.0) / 0.2, 1.0);
        const double f = hz * vibrato;
        const double p = phase.step(f);
        // A 25% pulse is a sawtooth minus itself a quarter cycle on; kept below 3.5 kHz.
        const double pulse = harmonics(p, f, 3500, 1.0) - harmonics(p + 0.25, f, 3500, 1.0);
        const double held = 0.6 + 0.4 * std::exp(-t / 0.08);
        const double level = std::min(t / 0.008, 1.0) * held * std::clamp((seconds + release - t) / release, 0.0, 1.0);
        out[i] = static_cast<float>(0.5 * pulse * level * velocity);
    }
    soften(out, 3200);
    return out;
}

Signal bass(double hz, double seconds, float velocity) {
    const double release = 0.04;
    Signal out = silence(seconds + release);
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        const double p = phase.step(hz);
        const double level = attack_decay(t, 0.005, 0.35) * std::clamp((seconds + release - t) / release, 0.0, 1.0);
        out[i] = static_cast<float>((sine(p) + 0.25 * sine(2 * p) + 0.08 * sine(3 * p)) * level * velocity);
    }
    return out;
}

Signal pad(double hz, double seconds, float velocity) {
    const double fade = 0.45;
    Signal out = silence(seconds + fade);
    constexpr double kDetune[3] = {-0.0018, 0.0, 0.0021};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        double sum = 0;
        for (double d : kDetune) sum += triangle(hz * (1 + d) * t) * 0.6 + sine(hz * (1 + d) * t) * 0.4;
        const double level = std::min(t / fade, 1.0) * std::clamp((seconds + fade - t) / fade, 0.0, 1.0);
        out[i] = static_cast<float>(sum / 3 * level * velocity);
    }
    soften(out, 1800);
    return out;
}

// A tune being put together: buses of the whole double-length render.
class Tune {
public:
    Tune(double bpm, int bars) : eighth_(30.0 / bpm), loop_(bars * 8 * eighth_) {
        dry_ = silence(2 * loop_);
        echo_ = silence(2 * loop_);
    }
    double eighth() const { return eighth_; }

    // Places every note in both copies of the loop.
    template <class Instrument>
    void play(const std::vector<Note>& notes, Instrument instrument, float gain, bool echo = false) {
        for (int copy = 0; copy < 2; ++copy)
            for (const Note& note : notes) {
                Signal sound = instrument(midi_hz(note.midi), note.length * eighth_, note.velocity);
                const std::size_t at = frames_for(copy * loop_ + note.start * eighth_);
                mix_into(echo ? echo_ : dry_, sound, at, gain);
            }
    }
    void hit(const Signal& sound, double eighth_at, float gain) {
        for (int copy = 0; copy < 2; ++copy) mix_into(dry_, sound, frames_for(copy * loop_ + eighth_at * eighth_), gain);
    }

    // Mixes the echo bus (a dotted-eighth echo) into the dry one and keeps the second copy.
    Signal finish() {
        const std::size_t delay = frames_for(eighth_ * 1.5);
        Signal wet = echo_;
        for (std::size_t i = delay; i < wet.size(); ++i) wet[i] += 0.32f * wet[i - delay];
        Signal mixed(frames_for(loop_));
        const std::size_t from = dry_.size() - mixed.size();
        for (std::size_t i = 0; i < mixed.size(); ++i)
            mixed[i] = dry_[from + i] + echo_[from + i] + 0.3f * (wet[from + i] - echo_[from + i]);
        remove_mean(mixed);
        return mixed;
    }

private:
    double eighth_, loop_;
    Signal dry_, echo_;
};

// Bass, arpeggio and pad lines that follow a chord per bar.
std::vector<Note> chord_line(const std::vector<Chord>& chords, std::initializer_list<std::pair<double, int>> pattern,
                             int octave_shift, double length, float velocity) {
    std::vector<Note> notes;
    for (std::size_t bar = 0; bar < chords.size(); ++bar)
        for (const auto& [at, index] : pattern)
            notes.push_back({bar * 8.0 + at, length, chords[bar].tone(index) + 12 * octave_shift, velocity});
    return notes;
}

Sound menu_music(Rng& rng) {
    // C major, 96 beats a minute, 12 bars: C Am F G | C Em F G | Am F C G.
    const std::vector<Chord> chords = {{60, false}, {57, true}, {53, false}, {55, false}, {60, false}, {52, true},
                                       {53, false}, {55, false}, {57, true}, {53, false}, {60, false}, {55, false}};
    Tune tune(96, 12);
    const std::vector<std::vector<BarNote>> tune_bars = {
        {{0, 2, 76}, {2, 2, 79}, {4, 3, 84}, {7, 1, 83}}, {{0, 3, 81}, {3, 1, 79}, {4, 4, 76}},
        {{0, 2, 77}, {2, 2, 81}, {4, 2, 84}, {6, 2, 81}}, {{0, 4, 79}, {4, 2, 77}, {6, 2, 74}},
        {{0, 2, 76}, {2, 2, 79}, {4, 2, 84}, {6, 2, 88}}, {{0, 3, 86}, {3, 1, 83}, {4, 4, 79}},
        {{0, 2, 81}, {2, 2, 84}, {4, 2, 81}, {6, 2, 77}}, {{0, 3, 79}, {3, 1, 81}, {4, 2, 83}, {6, 2, 86}},
        {{0, 3, 84}, {3, 1, 83}, {4, 2, 81}, {6, 2, 76}}, {{0, 2, 77}, {2, 2, 81}, {4, 2, 79}, {6, 2, 77}},
        {{0, 3, 76}, {3, 1, 74}, {4, 2, 72}, {6, 2, 76}}, {{0, 4, 74}, {4, 2, 79}, {6, 2, 71}},
    };
    tune.play(melody(tune_bars, 0.9f), marimba, 0.55f, true);
    tune.play(chord_line(chords, {{0, 0}, {2, 2}, {4, 4}, {6, 2}}, 0, 2, 0.5f), marimba, 0.4f);
    tune.play(chord_line(chords, {{0, 0}, {4, 2}}, -1, 3.6, 0.8f), bass, 0.5f);
    tune.play(chord_line(chords, {{0, 0}, {0, 1}, {0, 2}}, 0, 7.5, 1.0f), pad, 0.06f);
    const Signal shaker = noise_burst(rng, 0.06, 0.003, 0.014, 5000, 11000);
    for (int eighth = 1; eighth < 12 * 8; eighth += 2) tune.hit(shaker, eighth, 0.05f);
    return {tune.finish(), true, -4.0};
}

Sound game_music(Rng& rng) {
    // G major, 128 beats a minute, 16 bars: (G D Em C) twice, C D G Em, C D G G.
    const std::vector<Chord> chords = {{55, false}, {62, false}, {52, true},  {60, false}, {55, false}, {62, false},
                                       {52, true},  {60, false}, {60, false}, {62, false}, {55, false}, {52, true},
                                       {60, false}, {62, false}, {55, false}, {55, false}};
    Tune tune(128, 16);
    const std::vector<std::vector<BarNote>> tune_bars = {
        {{0, 1, 71}, {1, 1, 74}, {2, 2, 79}, {4, 1, 78}, {5, 1, 79}, {6, 2, 81}},
        {{0, 2, 78}, {2, 2, 74}, {4, 2, 69}, {6, 2, 74}},
        {{0, 1, 76}, {1, 1, 79}, {2, 2, 83}, {4, 1, 81}, {5, 1, 79}, {6, 2, 76}},
        {{0, 3, 79}, {3, 1, 76}, {4, 2, 72}, {6, 2, 74}},
        {{0, 1, 71}, {1, 1, 74}, {2, 2, 79}, {4, 2, 83}, {6, 1, 81}, {7, 1, 79}},
        {{0, 2, 81}, {2, 2, 78}, {4, 2, 74}, {6, 2, 78}},
        {{0, 2, 79}, {2, 1, 76}, {3, 1, 79}, {4, 2, 83}, {6, 2, 86}},
        {{0, 3, 84}, {3, 1, 83}, {4, 4, 79}},
        {{0, 2, 76}, {2, 1, 79}, {3, 1, 76}, {4, 2, 72}, {6, 2, 76}},
        {{0, 2, 78}, {2, 1, 81}, {3, 1, 78}, {4, 2, 74}, {6, 2, 78}},
        {{0, 1, 79}, {1, 1, 81}, {2, 2, 83}, {4, 2, 86}, {6, 2, 83}},
        {{0, 2, 81}, {2, 2, 79}, {4, 4, 76}},
        {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 1, 83}, {5, 1, 81}, {6, 2, 79}},
        {{0, 1, 78}, {1, 1, 81}, {2, 2, 86}, {4, 1, 84}, {5, 1, 81}, {6, 2, 78}},
        {{0, 4, 79}, {4, 2, 74}, {6, 2, 71}},
        {{0, 2, 79}, {4, 2, 74}, {6, 2, 69}},
    };
    tune.play(melody(tune_bars, 0.85f), soft_pulse, 0.3f, true);
    tune.play(chord_line(chords, {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 3}, {5, 2}, {6, 1}, {7, 2}}, 0, 1, 0.45f), marimba,
              0.32f);
    tune.play(chord_line(chords, {{0, 0}, {1, 0}, {2, 3}, {3, 0}, {4, 0}, {5, 3}, {6, 0}, {7, 2}}, -1, 0.8, 0.6f), bass,
              0.45f);
    const Signal kick = thump(120, 50, 0.03, 0.002, 0.12, 0.3);
    Signal clap = noise_burst(rng, 0.15, 0.001, 0.04, 900, 3500);
    mix_into(clap, thump(220, 180, 0.02, 0.001, 0.03, 0.1), 0, 0.3f);
    const Signal shaker = noise_burst(rng, 0.06, 0.003, 0.012, 5000, 11000);
    for (int bar = 0; bar < 16; ++bar) {
        tune.hit(kick, bar * 8 + 0, 0.5f);
        tune.hit(kick, bar * 8 + 4, 0.45f);
        tune.hit(clap, bar * 8 + 2, 0.16f);
        tune.hit(clap, bar * 8 + 6, 0.16f);
        for (int e = 0; e < 8; ++e) tune.hit(shaker, bar * 8 + e, e % 2 ? 0.06f : 0.035f);
    }
    return {tune.finish(), true, -4.0};
}

}  // namespace

std::vector<Recipe> music_recipes() {
    return {
        {"music_menu", "menu music: relaxed marimba tune in C, 96 bpm, 30 s loop", [](Rng& r) { return menu_music(r); }},
        {"music_game", "play music: bouncy soft-pulse tune in G over marimba, 128 bpm, 30 s loop",
         [](Rng& r) { return game_music(r); }},
    };
}

}  // namespace sound
