// The WAV reader: what it accepts, and a clear refusal of every kind of damaged file.

#include <gtest/gtest.h>

#include "audio_test_support.hpp"
#include "engine/audio/clip_library.hpp"
#include "engine/audio/wav_reader.hpp"

namespace {

using audio_test::WavBytes;

TEST(WavReader, ReadsMonoSamplesExactly) {
    WavBytes wav;
    wav.sample_rate = 8000;
    wav.samples = {0, 1000, -1000, 32767, -32768, 7};
    const auto result = engine::decode_wav(wav.build(), "blip");
    // A null clip carries its reason in the error text, so this ASSERT both prints that reason and
    // stops the test before the dereference below.
    ASSERT_NE(result.clip, nullptr) << result.error;
    EXPECT_TRUE(result.error.empty());
    const engine::AudioClip& clip = *result.clip;
    EXPECT_EQ(clip.name(), "blip");
    EXPECT_EQ(clip.sample_rate(), 8000);
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_EQ(clip.frame_count(), 6u);
    // Duration is frames over sample rate: 6 / 8000 is 0.75 ms.
    EXPECT_DOUBLE_EQ(clip.duration(), 6.0 / 8000);
    EXPECT_EQ(std::vector<std::int16_t>(clip.samples().begin(), clip.samples().end()), wav.samples);
    // The samples hold both ends of the 16-bit range, and -32768 / 32767 would be about 1.00003,
    // too far from 1 for a float comparison. The peak has to come out as full scale all the same.
    EXPECT_FLOAT_EQ(clip.peak(), 1.0f);
}

TEST(WavReader, StereoFramesHoldTwoSamples) {
    WavBytes wav;
    wav.channels = 2;
    wav.sample_rate = 22050;
    wav.samples = {100, -100, 200, -200, 300, -300, 400, -400};
    const auto result = engine::decode_wav(wav.build(), "pair");
    ASSERT_NE(result.clip, nullptr) << result.error;
    EXPECT_EQ(result.clip->channels(), 2);
    // Eight samples over two channels make four frames; the duration below counts those frames,
    // not the samples.
    EXPECT_EQ(result.clip->frame_count(), 4u);
    EXPECT_DOUBLE_EQ(result.clip->duration(), 4.0 / 22050);
    // The tolerance is wider than the gap between dividing 400 by 32767 and by 32768, which is
    // about 4e-7, so either scale passes.
    EXPECT_NEAR(result.clip->peak(), 400.0 / 32767, 1e-6);
}

// Editors add LIST/cue chunks anywhere; odd-sized ones carry a pad byte that must be skipped.
TEST(WavReader, SkipsOtherChunksAndTheirPadBytes) {
    WavBytes wav;
    wav.samples = {1, 2, 3, 4};
    // Three bytes is an odd size. A reader that forgot the pad byte would look for the next chunk
    // id one byte early and never find the format.
    wav.chunks_before_format = {{"LIST", {'a', 'b', 'c'}}};
    // The empty chunk checks that a size of zero still moves the reader past the chunk's own
    // header.
    wav.chunks_before_data = {{"cue ", {1, 2, 3, 4, 5}}, {"junk", {}}};
    const auto result = engine::decode_wav(wav.build(), "tagged");
    ASSERT_NE(result.clip, nullptr) << result.error;
    EXPECT_EQ(std::vector<std::int16_t>(result.clip->samples().begin(), result.clip->samples().end()), wav.samples);
}

// An extensible header names its real sample format in a nested field, so the outer tag alone must
// not get the file refused. The extensible_float case further down is the opposite: same header,
// but a format that is turned away.
TEST(WavReader, AcceptsExtensibleFormatWithPcmInside) {
    WavBytes wav;
    wav.extensible = true;
    wav.samples = {5, -5};
    const auto result = engine::decode_wav(wav.build(), "extensible");
    ASSERT_NE(result.clip, nullptr) << result.error;
    EXPECT_EQ(result.clip->frame_count(), 2u);
}

struct Damage {
    // Used as the test name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*apply)(WavBytes&);
    const char* says;  // part of the error line
};

class DamagedWav : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedWav, GivesNoClipAndSaysWhy) {
    WavBytes wav;
    // The file starts out valid, so the one change made by apply is the only thing that can get it
    // refused. It edits the description, and build() then turns that into bytes.
    wav.samples = {10, 20, 30, 40};
    GetParam().apply(wav);
    const auto result = engine::decode_wav(wav.build(), "broken_clip");
    EXPECT_EQ(result.clip, nullptr);
    EXPECT_NE(result.error.find("broken_clip"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(GetParam().says), std::string::npos) << result.error;
}

// Some cases rest on sizes. Four mono 16-bit samples are 8 bytes with 2-byte frames, so a block
// size of 4 contradicts the format, a claim of 4000 data bytes runs past the end, and one extra
// byte makes 9, which ends inside a frame. The format_too_short case switches off the normal
// format chunk so that the four-byte one is the only one the reader can meet.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedWav,
    ::testing::Values(
        Damage{"not_riff", [](WavBytes& w) { w.riff = "RIFX"; }, "no RIFF/WAVE header"},
        Damage{"no_format", [](WavBytes& w) { w.with_format = false; }, "no format chunk"},
        Damage{"no_data", [](WavBytes& w) { w.with_data = false; }, "no sample data"},
        Damage{"eight_bit", [](WavBytes& w) { w.bits = 8; }, "8-bit"},
        Damage{"float_samples", [](WavBytes& w) { w.format_tag = 3; }, "not integer PCM"},
        Damage{"extensible_float", [](WavBytes& w) { w.extensible = true; w.format_tag = 3; }, "not integer PCM"},
        Damage{"three_channels", [](WavBytes& w) { w.channels = 3; }, "3 channels"},
        Damage{"zero_rate", [](WavBytes& w) { w.sample_rate = 0; }, "sample rate"},
        Damage{"wrong_block_size", [](WavBytes& w) { w.block_align = 4; }, "block size"},
        Damage{"data_cut_short", [](WavBytes& w) { w.claimed_data_size = 4000; }, "cut short"},
        Damage{"half_a_frame", [](WavBytes& w) { w.extra_data_bytes = {0x7F}; }, "middle of a frame"},
        Damage{"format_too_short", [](WavBytes& w) { w.chunks_before_format = {{"fmt ", {1, 0, 1, 0}}}; w.with_format = false; },
               "too short"}),
    [](const auto& info) { return std::string(info.param.what); });

// Seven bytes cannot hold the 12-byte RIFF/WAVE header, and this gets a different message from a
// full-sized header with the wrong id.
TEST(WavReader, TooShortToBeAWavFile) {
    const std::vector<std::byte> bytes(7, std::byte{0});
    const auto result = engine::decode_wav(bytes, "tiny");
    EXPECT_EQ(result.clip, nullptr);
    EXPECT_NE(result.error.find("not a WAV file"), std::string::npos) << result.error;
}

TEST(WavReader, ReadsFilesAndNamesAMissingOne) {
    audio_test::TempFolder folder;
    WavBytes wav;
    wav.samples = {3, 2, 1};
    audio_test::write_file(folder.path() / "three.wav", wav.build());

    const auto found = engine::read_wav_file(folder.path() / "three.wav", "three");
    ASSERT_NE(found.clip, nullptr) << found.error;
    EXPECT_EQ(found.clip->frame_count(), 3u);

    // A file that cannot be opened reports through the same result pair as one that cannot be
    // decoded, so callers need only one check.
    const auto missing = engine::read_wav_file(folder.path() / "nowhere.wav", "nowhere");
    EXPECT_EQ(missing.clip, nullptr);
    EXPECT_NE(missing.error.find("cannot open"), std::string::npos) << missing.error;
}

// The library keeps what it loaded, and says once (not on every lookup) that a clip is unusable.
TEST(ClipLibrary, CachesClipsAndLogsEachBadNameOnce) {
    audio_test::TempFolder folder;
    WavBytes good;
    good.samples = {1, -1, 1, -1};
    audio_test::write_file(folder.path() / "good.wav", good.build());
    std::vector<std::byte> cut = good.build();
    // The header still claims 8 data bytes but only 5 are left, which is the cut short error.
    cut.resize(cut.size() - 3);
    audio_test::write_file(folder.path() / "cut.wav", cut);

    audio_test::LogCapture log;
    engine::ClipLibrary library(folder.path());
    const auto first = library.get("good");
    ASSERT_NE(first, nullptr);
    // Comparing the pointers shows that the second lookup hands back the same clip and not a fresh
    // decode.
    EXPECT_EQ(library.get("good"), first);

    EXPECT_EQ(library.get("cut"), nullptr);
    // The repeated lookup is what gives the counts below their meaning: a failure that was not
    // remembered would be logged twice.
    EXPECT_EQ(library.get("cut"), nullptr);
    EXPECT_EQ(library.get("absent"), nullptr);
    EXPECT_EQ(library.get("absent"), nullptr);
    EXPECT_EQ(library.get("../good"), nullptr);
    // The quotes keep this from also matching the words "cut short", which are counted separately
    // on the next line.
    EXPECT_EQ(log.count("'cut'"), 1) << log.text();
    EXPECT_EQ(log.count("cut short"), 1) << log.text();
    EXPECT_EQ(log.count("'absent'"), 1) << log.text();
    EXPECT_EQ(log.count("../good"), 1) << log.text();
}

TEST(ClipLibrary, ClipsMadeInCodeAreFoundByName) {
    // The folder does not exist, so the lookup can only succeed through the clip that was added,
    // and creating a library on a missing folder must not fail.
    engine::ClipLibrary library("/nonexistent-sound-folder");
    auto made = audio_test::tone("made_here", 0.1);
    library.add(made);
    EXPECT_EQ(library.get("made_here"), made);
}

}  // namespace
