// Every sound the game asks for by name is there after the build, loads, is neither silent nor
// clipped, starts and ends softly, and (for loops) has no seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/clip_library.hpp"

namespace {

struct Expected {
    const char* name;
    double shortest, longest;  // seconds
    bool loop;
};

// What the game asks for; a sound missing from the build fails here by name.
const Expected kSounds[] = {
    {"hit_1", 0.1, 1.0, false},        {"hit_2", 0.1, 1.0, false},       {"hit_3", 0.1, 1.0, false},
    {"hit_4", 0.1, 1.0, false},        {"bone_1", 0.1, 1.0, false},      {"bone_2", 0.1, 1.0, false},
    {"bone_3", 0.1, 1.0, false},       {"ouch_1", 0.15, 1.0, false},     {"ouch_2", 0.15, 1.0, false},
    {"ouch_3", 0.15, 1.0, false},      {"scream", 0.8, 3.0, false},      {"crash_1", 0.4, 2.5, false},
    {"crash_2", 0.4, 2.5, false},      {"explosion", 1.0, 4.0, false},   {"saw_idle", 0.5, 5.0, true},
    {"saw_active", 0.5, 5.0, true},    {"engine_loop", 0.3, 5.0, true},  {"click", 0.02, 0.3, false},
    {"coin", 0.2, 1.5, false},         {"steam", 0.4, 3.0, false},       {"arrow_shot", 0.15, 1.0, false},
    {"arrow_hit", 0.15, 1.0, false},   {"bounce", 0.2, 1.5, false},      {"lever", 0.2, 1.5, false},
    {"brick_1", 0.1, 1.0, false},      {"brick_2", 0.1, 1.0, false},     {"beep", 0.05, 0.6, false},
    {"music_menu", 20.0, 40.0, true},  {"music_game", 20.0, 40.0, true},
};

float sample(const engine::AudioClip& clip, std::size_t i) { return clip.samples()[i] / 32768.0f; }

double rms(const engine::AudioClip& clip, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(sample(clip, i)) * sample(clip, i);
    return std::sqrt(sum / double(std::max<std::size_t>(to - from, 1)));
}

engine::ClipLibrary& library() {
    static engine::ClipLibrary shared(engine::default_sound_folder());
    return shared;
}

std::vector<Expected> sounds(bool loops) {
    std::vector<Expected> chosen;
    for (const Expected& expected : kSounds)
        if (expected.loop == loops) chosen.push_back(expected);
    return chosen;
}

std::string name_of(const ::testing::TestParamInfo<Expected>& info) { return info.param.name; }

class GeneratedSound : public ::testing::TestWithParam<Expected> {};

TEST_P(GeneratedSound, LoadsWithAPlausibleLengthAndLevel) {
    const Expected& expected = GetParam();
    const auto clip = library().get(expected.name);
    ASSERT_NE(clip, nullptr) << expected.name << " in " << engine::default_sound_folder();
    EXPECT_EQ(clip->name(), expected.name);
    EXPECT_TRUE(clip->sample_rate() == 44100 || clip->sample_rate() == 22050) << clip->sample_rate();
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_GE(clip->duration(), expected.shortest);
    EXPECT_LE(clip->duration(), expected.longest);

    const double peak_db = 20 * std::log10(std::max(clip->peak(), 1e-9f));
    EXPECT_GT(peak_db, -12.0) << "too quiet";
    EXPECT_LT(peak_db, -1.0) << "no headroom";
    EXPECT_GT(rms(*clip, 0, clip->frame_count()), 0.003) << "almost silent";
}

INSTANTIATE_TEST_SUITE_P(Clips, GeneratedSound, ::testing::ValuesIn(kSounds), name_of);

// One-shots fade in and out, so they never start or stop with a click.
class GeneratedOneShot : public ::testing::TestWithParam<Expected> {};

TEST_P(GeneratedOneShot, StartsAndEndsAtRest) {
    const auto clip = library().get(GetParam().name);
    ASSERT_NE(clip, nullptr);
    const std::size_t n = clip->frame_count();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LT(std::abs(sample(*clip, i)), 0.01f) << "frame " << i;
        EXPECT_LT(std::abs(sample(*clip, n - 1 - i)), 0.01f) << "frame " << n - 1 - i;
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, GeneratedOneShot, ::testing::ValuesIn(sounds(false)), name_of);

// Played end to start, a loop has no seam: the sound carries on across it as smoothly as it
// runs anywhere near it (measured by how far each sample strays from the straight line through
// the two before it), and neither end fades away.
class GeneratedLoop : public ::testing::TestWithParam<Expected> {};

TEST_P(GeneratedLoop, HasNoSeam) {
    const auto clip = library().get(GetParam().name);
    ASSERT_NE(clip, nullptr);
    const std::size_t n = clip->frame_count();
    auto at = [&](long i) { return double(sample(*clip, static_cast<std::size_t>((i + long(n)) % long(n)))); };
    auto bend = [&](long i) { return std::abs(at(i) - 2 * at(i - 1) + at(i - 2)); };
    double nearby = 0;
    int counted = 0;
    for (long i = -64; i <= 64; ++i)
        if (i < 0 || i > 1) {  // leave out the two that reach across the seam
            nearby += bend(i) * bend(i);
            ++counted;
        }
    nearby = std::sqrt(nearby / counted);
    const double seam = std::max(bend(0), bend(1));
    EXPECT_LE(seam, 4 * nearby + 1e-4) << "bend at the seam " << seam << ", typical nearby " << nearby;

    const std::size_t window = static_cast<std::size_t>(0.05 * clip->sample_rate());
    const double whole = rms(*clip, 0, n);
    EXPECT_GT(rms(*clip, 0, window), 0.25 * whole) << "the start fades in";
    EXPECT_GT(rms(*clip, n - window, n), 0.25 * whole) << "the end fades out";
}

INSTANTIATE_TEST_SUITE_P(Clips, GeneratedLoop, ::testing::ValuesIn(sounds(true)), name_of);

}  // namespace
