// tw_sound_synth: writes every sound of the game as a WAV file.
//
//   tw_sound_synth OUT_DIR        writes OUT_DIR/<name>.wav for each sound, then OUT_DIR/manifest.txt
//   tw_sound_synth --list         prints each name and what it sounds like
//
// The output depends only on this program: each sound draws from its own random stream, seeded
// from its name. One-shots get a DC-free start, short fades at both ends and a -3 dBFS peak;
// loops keep their seamless ends and get their own (lower) peak.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "parts.hpp"
#include "recipes.hpp"
#include "wav_writer.hpp"

namespace sound {

std::vector<Recipe> all_recipes() {
    std::vector<Recipe> all;
    for (auto family : {impact_recipes, voice_recipes, prop_recipes, ui_recipes, music_recipes}) {
        std::vector<Recipe> some = family();
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

namespace {

Signal finish(Sound sound) {
    Signal& samples = sound.samples;
    if (!sound.loop) {
        Highpass no_dc(20);
        Svf no_fizz(12000, 0.707);  // nothing of ours needs the top octave
        for (float& s : samples) s = no_fizz.process(no_dc.process(s)).low;
        fade_ends(samples, 0.002, 0.015);
    }
    normalize(samples, sound.peak_dbfs);
    return samples;
}

int write_all(const std::filesystem::path& folder) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        std::fprintf(stderr, "tw_sound_synth: cannot make %s: %s\n", folder.string().c_str(), failed.message().c_str());
        return 1;
    }
    std::string manifest;
    for (const Recipe& recipe : all_recipes()) {
        Rng rng(seed_for(recipe.name));
        const Signal samples = finish(recipe.make(rng));
        std::string error;
        if (!write_wav(folder / (recipe.name + ".wav"), samples, kRate, error)) {
            std::fprintf(stderr, "tw_sound_synth: %s\n", error.c_str());
            return 1;
        }
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", static_cast<double>(samples.size()) / kRate);
        manifest += recipe.name + "\t" + seconds + "\t" + recipe.description + "\n";
    }
    std::ofstream out(folder / "manifest.txt", std::ios::trunc);
    out << manifest;
    if (!out) {
        std::fprintf(stderr, "tw_sound_synth: cannot write the manifest in %s\n", folder.string().c_str());
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace sound

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc != 2 || first == "--help" || first == "-h") {
        std::fprintf(stderr, "usage: tw_sound_synth OUT_DIR | --list\n");
        return 2;
    }
    if (first == "--list") {
        for (const sound::Recipe& recipe : sound::all_recipes())
            std::printf("%-12s %s\n", recipe.name.c_str(), recipe.description.c_str());
        return 0;
    }
    return sound::write_all(first);
}
