// Mixing through OpenAL Soft's loopback device: what actually comes out of the mixer when
// sources play at a volume, at a pitch, on top of each other, looped or stopped.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio_test_support.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/openal_backend.hpp"
#include "engine/core/world.hpp"

namespace {

constexpr int kRate = 44100;

// Nothing here runs in real time: the mix moves on only when a test calls render(), so elapsed
// time is a count of samples and each play, stop or setting takes effect at a known point in the
// output. Most levels are compared with reference_level(), so a fixed gain between the clip and
// the left channel cancels out.
class Loopback : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        auto backend = engine::OpenAlBackend::open_loopback(8, kRate, &why);
        // Skipping returns from SetUp and leaves the pointers below null; gtest then does not run
        // the test body, so no test has to check them.
        if (!backend) GTEST_SKIP() << "no loopback mixing here: " << why;
        // Taken before the move below, which empties backend; the world's audio system owns the
        // mixer from then on.
        mixer = backend.get();
        audio = &world.add_system<engine::AudioSystem>(world, std::move(backend), "/nonexistent-sound-folder");
        source = &world.create("speaker").add_component<engine::AudioSource>();
        source->set_clip(tone);
    }

    // The left channel of the next `seconds` of mixed output.
    std::vector<float> render(double seconds) {
        // Each frame is a left and a right sample: 0.5 s asks for 22050 frames and gets 44100
        // floats, of which the even ones are the left channel.
        const std::vector<float> stereo = mixer->render(static_cast<std::size_t>(seconds * kRate));
        std::vector<float> left(stereo.size() / 2);
        for (std::size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
        return left;
    }

    static double rms(const std::vector<float>& samples, double from, double to) {
        const auto first = static_cast<std::size_t>(from * kRate);
        const auto last = std::min(samples.size(), static_cast<std::size_t>(to * kRate));
        double sum = 0;
        for (std::size_t i = first; i < last; ++i) sum += double(samples[i]) * samples[i];
        // A window that starts past the end of the samples gives 0 instead of a division by zero.
        return last > first ? std::sqrt(sum / double(last - first)) : 0.0;
    }

    // Seconds until the last sample louder than -60 dBFS.
    static double sounding_length(const std::vector<float>& samples) {
        // Testing before the decrement lets i reach 0 without wrapping. The i + 1 below turns an
        // index into a length: a last loud sample at 11024 means 11025 / 44100 = 0.25 s.
        for (std::size_t i = samples.size(); i-- > 0;)
            if (std::abs(samples[i]) > 1e-3f) return double(i + 1) / kRate;
        return 0;
    }

    // The clip at full volume, measured over its steady middle.
    double reference_level() {
        source->play();
        const double level = rms(render(0.3), 0.05, 0.2);
        source->stop();
        // Mixes out whatever tail the stop leaves, so it cannot leak into the caller's next
        // measurement.
        render(0.05);
        return level;
    }

    engine::World world;
    engine::OpenAlBackend* mixer = nullptr;
    engine::AudioSystem* audio = nullptr;
    engine::AudioSource* source = nullptr;
    // A quarter second of 441 Hz at a quarter of full scale: two can sum without clipping.
    std::shared_ptr<const engine::AudioClip> tone = audio_test::tone("tone", 0.25, kRate, 0.25, 441);
};

TEST_F(Loopback, SourceVolumeScalesTheAmplitude) {
    const double full = reference_level();
    ASSERT_GT(full, 0.05) << "the clip is heard at all";
    for (float volume : {0.5f, 0.25f, 0.0f}) {
        source->set_volume(volume);
        source->play();
        // 0.3 s outlasts the 0.25 s clip, so each round ends by itself and the next play() starts
        // from silence.
        const double level = rms(render(0.3), 0.05, 0.2);
        EXPECT_NEAR(level / full, volume, 0.02) << "volume " << volume;
        render(0.05);
    }
}

TEST_F(Loopback, ListenerVolumeAndMuteApplyOverEverySource) {
    const double full = reference_level();
    audio->set_volume(0.5f);
    source->play();
    EXPECT_NEAR(rms(render(0.3), 0.05, 0.2) / full, 0.5, 0.02);
    render(0.05);

    audio->set_muted(true);
    source->play();
    // Silence is checked against a fixed limit, not as a ratio: the expected level is zero.
    EXPECT_LT(rms(render(0.3), 0.05, 0.2), 1e-4);
}

TEST_F(Loopback, PitchTwoPlaysInHalfTheTime) {
    source->play();
    const double normal = sounding_length(render(0.5));
    EXPECT_NEAR(normal, 0.25, 0.005);
    EXPECT_FALSE(source->is_playing()) << "ended once mixed to its end";

    source->set_pitch(2.0f);
    source->play();
    const double fast = sounding_length(render(0.5));
    EXPECT_NEAR(fast, 0.125, 0.005);
}

TEST_F(Loopback, OverlappingOneShotsSum) {
    const double one = reference_level();
    source->play_one_shot(tone);
    source->play_one_shot(tone);
    const std::vector<float> both = render(0.3);
    // Both shots start before anything is mixed, so their waves line up and the amplitudes add to
    // 2.0. Out of step they would sum to less.
    EXPECT_NEAR(rms(both, 0.05, 0.2) / one, 2.0, 0.04);
    EXPECT_EQ(source->voices_playing(), 0);
}

TEST_F(Loopback, LoopKeepsSoundingPastTheClipsEnd) {
    const double full = reference_level();
    source->set_loop(true);
    source->play();
    const std::vector<float> out = render(1.0);
    // The window from 0.55 to 0.95 s lies in the third and fourth passes and crosses the seam at
    // 0.75 s, so a gap there would lower the level.
    EXPECT_NEAR(rms(out, 0.55, 0.95) / full, 1.0, 0.03);
    EXPECT_TRUE(source->is_playing());
}

TEST_F(Loopback, StopSilencesTheMix) {
    source->set_loop(true);
    source->play();
    render(0.1);
    source->stop();
    const std::vector<float> after = render(0.1);
    // The first 0.02 s is left out, which gives the stop room to fade. The looping clip would
    // otherwise still be at full level here.
    EXPECT_LT(rms(after, 0.02, 0.1), 1e-4);
}

}  // namespace
