// AudioSource on the silent backend: sounds last as long as they would with a speaker, overlap,
// loop, pause and end, and the source's settings reach every voice it plays.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "silent_fixture.hpp"

namespace {

using audio_test::SilentWorld;
using engine::AudioSource;

// run() rounds to whole frames, so the steps are 6, 10, 15 and 6 frames. The quarter ends at frame
// 15 and is checked at 16; the first half ends at 30 and is checked at 31; the second half starts
// at 6, ends at 36 and is checked at 37. The spare frame keeps each check off the exact end.
TEST_F(SilentWorld, OneShotsOverlapAndEachEndsAfterItsOwnLength) {
    AudioSource& source = make_source();
    source.play_one_shot(half);
    source.play_one_shot(quarter);
    run(0.1);
    source.play_one_shot(half);  // the same clip again, on top of itself
    EXPECT_EQ(source.voices_playing(), 3);

    run(0.25 - 0.1 + kFrame);  // the quarter is over
    EXPECT_EQ(source.voices_playing(), 2);
    run(0.5 - 0.25);  // the first half is over, the second has 0.1 s to go
    EXPECT_EQ(source.voices_playing(), 1);
    run(0.1);
    EXPECT_EQ(source.voices_playing(), 0);
    EXPECT_EQ(audio.voices_in_use(), 0);
    EXPECT_FALSE(source.is_playing()) << "one-shots are not the main clip";
}

// One row of the pitch table: lasts is 0.5 divided by pitch, written out so the test does not
// repeat the calculation it checks.
struct PitchCase {
    float pitch;
    double lasts;  // seconds of a 0.5 s clip at that pitch
};

// Joins the silent world to gtest's parameter interface, so one test body runs once for each
// PitchCase, with a new world each time.
class PitchLength : public SilentWorld, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchLength, MainClipLastsItsDurationOverPitch) {
    AudioSource& source = make_source();
    source.set_clip(half);
    source.set_pitch(GetParam().pitch);
    source.play();
    // Stops two frames short of the end, and the later three frames go one past it, so the length
    // is pinned from both sides.
    run(GetParam().lasts - 2 * kFrame);
    EXPECT_TRUE(source.is_playing());
    // time() counts seconds of the clip, not of the clock. At pitch 2 the clip lasts 0.25 s; two
    // frames before that, 0.2167 s have passed and the playhead is at 0.5 * (1 - 0.0333 / 0.25) =
    // 0.4333.
    EXPECT_NEAR(source.time(), half->duration() * (1 - 2 * kFrame / GetParam().lasts), 1e-6);
    run(3 * kFrame);
    EXPECT_FALSE(source.is_playing());
    // The playhead reads zero once the clip has ended, not the clip's length.
    EXPECT_EQ(source.time(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PitchLength,
                         ::testing::Values(PitchCase{1.0f, 0.5}, PitchCase{2.0f, 0.25}, PitchCase{0.5f, 1.0}));

TEST_F(SilentWorld, PitchChangedMidwayShortensWhatIsLeft) {
    AudioSource& source = make_source();
    source.set_clip(half);
    source.play();
    run(0.25);
    source.set_pitch(2.0f);  // the second half of the clip now takes 0.125 s
    // Six frames at double speed use 0.2 s of the 0.25 s of clip that is left, so it still plays.
    // The next three frames would use 0.1 s more, which is past the end.
    run(0.1);
    EXPECT_TRUE(source.is_playing());
    run(0.05);
    EXPECT_FALSE(source.is_playing());
}

// Volume is held to 0..1 and pitch to kMinPitch..kMaxPitch. An out-of-range value is moved to the
// nearer limit, not refused.
TEST_F(SilentWorld, VolumeAndPitchReadBackAsSetWithinTheirRanges) {
    AudioSource& source = make_source();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float set, volume_reads, pitch_reads;
    };
    // The order of the rows matters: the not-a-number row expects what the 100.0 row left behind,
    // so a row put between them changes its expected values.
    const Case cases[] = {{0.3f, 0.3f, 0.3f},
                          {1.7f, 1.0f, 1.7f},
                          {-0.2f, 0.0f, engine::kMinPitch},
                          {100.0f, 1.0f, engine::kMaxPitch},
                          {nan, 1.0f, engine::kMaxPitch}};  // not-a-number leaves the last value
    for (const Case& c : cases) {
        source.set_volume(c.set);
        source.set_pitch(c.set);
        EXPECT_FLOAT_EQ(source.volume(), c.volume_reads) << "set " << c.set;
        EXPECT_FLOAT_EQ(source.pitch(), c.pitch_reads) << "set " << c.set;
    }
}

TEST_F(SilentWorld, VolumeMuteAndPitchReachEveryVoiceAtOnce) {
    AudioSource& source = make_source();
    source.set_clip(half);
    source.set_loop(true);
    source.play();
    source.play_one_shot(half, 0.5f);
    EXPECT_EQ(sounding_gains(), (std::multiset<float>{0.5f, 1.0f}));

    source.set_volume(0.4f);
    EXPECT_EQ(sounding_gains(), (std::multiset<float>{0.2f, 0.4f}));
    source.set_mute(true);
    // Two zeros, not an empty set: muted voices keep their channels and go on sounding at gain 0,
    // which is why unmuting can bring both back.
    EXPECT_EQ(sounding_gains(), (std::multiset<float>{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(source.volume(), 0.4f);
    source.set_mute(false);
    EXPECT_EQ(sounding_gains(), (std::multiset<float>{0.2f, 0.4f}));

    source.set_pitch(1.5f);
    for (int channel = 0; channel < backend.channel_count(); ++channel)
        if (backend.sounding(channel)) {
            EXPECT_FLOAT_EQ(backend.params(channel).pitch, 1.5f);
        }
}

// stop() reaches only the main clip, while stop_all() takes the one-shots too. At 0.1 s the
// quarter still has 0.15 s to go, so its voice can only vanish through stop_all().
TEST_F(SilentWorld, StopEndsTheMainClipAndLetsOneShotsRingOut) {
    AudioSource& source = make_source();
    source.set_clip(half);
    source.play();
    source.play_one_shot(quarter);
    run(0.1);
    source.stop();
    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(source.voices_playing(), 1);

    source.stop_all();
    EXPECT_EQ(source.voices_playing(), 0);
    EXPECT_EQ(audio.voices_in_use(), 0);
}

TEST_F(SilentWorld, PlayAgainRestartsTheMainClip) {
    AudioSource& source = make_source();
    source.set_clip(half);
    source.play();
    run(0.4);
    source.play();
    // One voice, not two: the restart replaces the running main clip, unlike a one-shot, which is
    // laid on top.
    EXPECT_EQ(source.voices_playing(), 1);
    // 0.8 s after the first play(), a 0.5 s clip that had not been restarted would be long over.
    run(0.4);
    EXPECT_TRUE(source.is_playing()) << "0.4 s into the restarted clip";
}

TEST_F(SilentWorld, LoopKeepsPlayingUntilTurnedOff) {
    AudioSource& source = make_source();
    source.set_clip(half);
    source.set_loop(true);
    source.play();
    run(2.3);
    EXPECT_TRUE(source.is_playing());
    // Four whole passes take 2.0 s, so 2.3 s leaves the playhead 0.3 s into the clip: time() wraps
    // with each pass.
    EXPECT_NEAR(source.time(), 0.3, 1e-6);  // the fifth time round

    source.set_loop(false);  // finishes the pass it is in
    // 0.2 s of the pass is left when looping is turned off, so 0.15 s more still plays and 0.25 s
    // is past the end.
    run(0.15);
    EXPECT_TRUE(source.is_playing());
    run(0.1);
    EXPECT_FALSE(source.is_playing());
}

// The source's loop setting applies to its main clip only. A looping one-shot would have no
// natural end and would hold its channel for good.
TEST_F(SilentWorld, OneShotsNeverLoop) {
    AudioSource& source = make_source();
    source.set_loop(true);
    source.play_one_shot(quarter);
    run(0.25 + kFrame);
    EXPECT_EQ(source.voices_playing(), 0);
}

TEST_F(SilentWorld, PauseHoldsThePlaceAndUnpauseGoesOn) {
    AudioSource& source = make_source();
    source.set_clip(half);
    source.play();
    run(0.2);
    source.pause();
    EXPECT_FALSE(source.is_playing());
    // Twice the clip's length goes by while paused, so a playhead that kept moving would not read
    // 0.2 afterwards.
    run(1.0);
    EXPECT_NEAR(source.time(), 0.2, 1e-6);
    EXPECT_EQ(source.voices_playing(), 1) << "a paused clip keeps its voice";

    source.unpause();
    EXPECT_TRUE(source.is_playing());
    // 0.2 s before the pause and 0.25 s after it make 0.45 s of a 0.5 s clip; the last 0.1 s goes
    // past the end.
    run(0.25);
    EXPECT_TRUE(source.is_playing());
    run(0.1);
    EXPECT_FALSE(source.is_playing());
}

// The pause menu and the app going to the background hold every sound without un-playing it.
TEST_F(SilentWorld, HeldWorldFreezesEverySoundAndReleasesIt) {
    AudioSource& source = make_source();
    source.set_clip(half);
    source.play();
    source.play_one_shot(quarter);
    run(0.1);

    audio.set_paused(true);
    run(1.0);
    // A hold from outside leaves is_playing() true, whereas the source's own pause() makes it
    // false.
    EXPECT_TRUE(source.is_playing());
    EXPECT_NEAR(source.time(), 0.1, 1e-6);
    // The second hold begins before the first is lifted, so there is never a moment without one.
    // Either hold alone is enough to freeze the sounds.
    world.set_application_paused(true);
    audio.set_paused(false);
    run(1.0);
    EXPECT_NEAR(source.time(), 0.1, 1e-6) << "still held by the app pause";
    source.pause();
    world.set_application_paused(false);
    // The one-shot had 0.15 s left when the hold began, so 0.2 s of free running finishes it.
    run(0.2);
    EXPECT_NEAR(source.time(), 0.1, 1e-6) << "the source's own pause outlasts the hold";
    EXPECT_EQ(source.voices_playing(), 1) << "the one-shot played out after the hold; the paused main clip stays";
    source.unpause();
    run(0.2);
    EXPECT_NEAR(source.time(), 0.3, 1e-6);
}

// A speaker plays in real time: slow motion and a frozen game clock do not stretch sounds.
TEST_F(SilentWorld, SoundsRunOnRealTimeNotGameTime) {
    // Game time now stands still, so only the real length of each frame can bring the clip to its
    // end.
    world.time().set_time_scale(0.0f);
    AudioSource& source = make_source();
    source.set_clip(half);
    source.play();
    run(0.5 + kFrame);
    EXPECT_FALSE(source.is_playing());
}

TEST_F(SilentWorld, SetTimeMovesThePlayhead) {
    AudioSource& source = make_source();
    source.set_clip(half);
    source.play();
    source.set_time(0.4);
    EXPECT_NEAR(source.time(), 0.4, 1e-9);
    // The jump to 0.4 leaves 0.1 s of the clip, and the extra frame steps past its end.
    run(0.1 + kFrame);
    EXPECT_FALSE(source.is_playing());
}

TEST_F(SilentWorld, AnotherClipStopsTheOneThatPlays) {
    AudioSource& source = make_source();
    source.set_clip(half);
    source.play();
    source.set_clip(half);  // the same clip: nothing changes
    EXPECT_TRUE(source.is_playing());
    // Changing the clip stops the old one and gives its voice back, but does not start the new
    // one: that still takes a play().
    source.set_clip(quarter);
    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(audio.voices_in_use(), 0);
}

TEST_F(SilentWorld, PlayOnAwakeStartsWhenTheSourceComesAlive) {
    // Set up in code right after add_component: starts at its Start, in the next frame.
    AudioSource& coded = make_source("coded");
    coded.set_clip(half);
    coded.set_play_on_awake(true);
    EXPECT_FALSE(coded.is_playing());
    world.tick(kFrame);
    EXPECT_TRUE(coded.is_playing());

    // Set up while inactive: starts the moment its object is switched on, and again each time.
    engine::GameObject& sleeper = world.create("sleeper");
    sleeper.set_active(false);
    auto& waiting = sleeper.add_component<AudioSource>();
    waiting.set_clip(half);
    waiting.set_play_on_awake(true);
    sleeper.set_active(true);
    EXPECT_TRUE(waiting.is_playing());
    // Switching the object off ends the voice at once rather than pausing it, so the next
    // activation has to start the clip again.
    sleeper.set_active(false);
    EXPECT_EQ(waiting.voices_playing(), 0);
    sleeper.set_active(true);
    EXPECT_TRUE(waiting.is_playing());

    // The control case: a clip without play-on-awake stays quiet through its first frame.
    AudioSource& quiet = make_source("quiet");
    quiet.set_clip(half);
    world.tick(kFrame);
    EXPECT_FALSE(quiet.is_playing());
}

TEST_F(SilentWorld, InactiveOrDisabledSourcePlaysNothing) {
    AudioSource& source = make_source();
    source.set_clip(half);
    source.set_enabled(false);
    source.play();
    source.play_one_shot(quarter);
    // Counted in the whole audio system, so a voice that was started and lost by the source would
    // show up too.
    EXPECT_EQ(audio.voices_in_use(), 0);
}

TEST_F(SilentWorld, DisablingOrDestroyingASourceGivesItsVoicesBack) {
    AudioSource& doomed = make_source("doomed");
    doomed.set_clip(half);
    doomed.set_loop(true);
    doomed.play();
    doomed.play_one_shot(half);
    doomed.play_one_shot(quarter);
    AudioSource& disabled = make_source("disabled");
    disabled.play_one_shot(half);
    AudioSource& bystander = make_source("bystander");
    bystander.play_one_shot(half);
    // Three voices for doomed, one for disabled and one for bystander, within the fixture's eight,
    // so none was taken from another source.
    EXPECT_EQ(audio.voices_in_use(), 5);

    disabled.set_enabled(false);
    EXPECT_EQ(audio.voices_in_use(), 4);
    world.destroy(doomed.game_object());
    // Disabling gave its voice back at once, but the destroyed object is checked after a tick. One
    // frame is too short for these clips to end by themselves, and the looping one never would.
    world.tick(kFrame);
    EXPECT_EQ(audio.voices_in_use(), 1);
    EXPECT_EQ(bystander.voices_playing(), 1);
}

TEST_F(SilentWorld, NullClipsPlayNothing) {
    AudioSource& source = make_source();
    source.play();
    source.play_one_shot(nullptr);
    audio.play_one_shot(nullptr);
    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(audio.voices_in_use(), 0);
}

TEST_F(SilentWorld, ListenerVolumeAndMuteLeaveTheSoundsRunning) {
    AudioSource& source = make_source();
    source.set_clip(half);
    source.play();
    audio.set_volume(0.6f);
    EXPECT_FLOAT_EQ(backend.listener_gain(), 0.6f);
    audio.set_muted(true);
    EXPECT_FLOAT_EQ(backend.listener_gain(), 0.0f);
    EXPECT_FLOAT_EQ(audio.volume(), 0.6f);
    run(0.25);
    EXPECT_TRUE(source.is_playing());
    // Set while muted and out of range: the value is held to 1.0 and shows in the listener gain
    // once the mute is lifted.
    audio.set_volume(3.0f);
    audio.set_muted(false);
    EXPECT_FLOAT_EQ(backend.listener_gain(), 1.0f);
    run(0.25 + kFrame);
    EXPECT_FALSE(source.is_playing()) << "ended on time while muted";
}

TEST_F(SilentWorld, FireAndForgetSoundsOutliveTheirObject) {
    engine::GameObject& limb = world.create("limb");
    // Played through the audio system with no source behind it, so destroying the object cannot
    // take the voice along. The numbers are volume and pitch.
    audio.play_one_shot(half, 0.5f, 2.0f);
    world.destroy(limb);
    world.tick(kFrame);
    EXPECT_EQ(audio.voices_in_use(), 1);
    EXPECT_EQ(sounding_gains(), (std::multiset<float>{0.5f}));
    run(0.25);
    EXPECT_EQ(audio.voices_in_use(), 0) << "pitch 2 halves the 0.5 s";
}

TEST_F(SilentWorld, MissingClipIsNullAndLoggedOnce) {
    audio_test::LogCapture log;
    EXPECT_EQ(audio.clip("no_such_sound"), nullptr);
    EXPECT_EQ(audio.clip("no_such_sound"), nullptr);
    // Both lookups give null, but the miss is logged only the first time, so a sound asked for
    // often does not flood the log.
    EXPECT_EQ(log.count("no_such_sound"), 1) << log.text();
    AudioSource& source = make_source();
    source.set_clip(audio.clip("no_such_sound"));
    source.play();
    EXPECT_FALSE(source.is_playing());
}

TEST(AudioSystem, SilentOutputSaysSoundIsOffInOneLine) {
    // Capturing starts before the system is made, because the line is written while it is being
    // set up.
    audio_test::LogCapture log;
    engine::World world;
    auto& audio = world.add_system<engine::AudioSystem>(world, engine::AudioSettings{engine::AudioOutput::Silent});
    EXPECT_FALSE(audio.sound_output());
    EXPECT_EQ(log.count("sound is off"), 1) << log.text();
    // Counting the prefix as well shows that the line above is the only one the audio system
    // writes.
    EXPECT_EQ(log.count("audio:"), 1) << log.text();
}

TEST(AudioSystem, AWorldWithoutOneLeavesSourcesSilent) {
    engine::World world;
    auto& source = world.create("speaker").add_component<engine::AudioSource>();
    source.set_clip(audio_test::tone("beep", 0.2));
    source.play();
    // The clip is kept without an audio system, so this passes a real clip: the silence comes from
    // the missing system, not from a null clip.
    source.play_one_shot(source.clip());
    world.tick(1.0 / 60);
    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(source.voices_playing(), 0);
}

}  // namespace

namespace {

// Whatever this machine has: a device that plays, or the silent stand-in, announced once.
TEST(AudioSystem, AutomaticOutputPlaysOrSaysSoundIsOff) {
    audio_test::LogCapture log;
    engine::World world;
    auto& audio = world.add_system<engine::AudioSystem>(world, engine::AudioSettings{});
    EXPECT_EQ(log.count("sound is off"), audio.sound_output() ? 0 : 1) << log.text();
    EXPECT_EQ(log.count("audio:"), 1) << log.text();

    audio.set_muted(true);  // a developer's speakers stay quiet
    auto& source = world.create("speaker").add_component<engine::AudioSource>();
    source.set_clip(audio_test::tone("hum", 0.5));
    source.play();
    EXPECT_TRUE(source.is_playing());
    source.stop();
    EXPECT_FALSE(source.is_playing());
}

}  // namespace
