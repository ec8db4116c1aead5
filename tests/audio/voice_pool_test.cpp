// The voice pool: a fixed number of channels, and who gives way when they run out.

#include <gtest/gtest.h>

#include <vector>

#include "audio_test_support.hpp"
#include "engine/audio/silent_backend.hpp"
#include "engine/audio/voice_pool.hpp"

namespace {

using engine::VoiceHandle;
using engine::VoiceKind;

// Four channels whose clock moves only through backend.advance(). The 10 s clip outlasts every
// test, so a voice playing it ends only by being stopped or replaced. An owner is just an address
// used to tell voices apart, so the fixture itself or a local int will do.
class FourVoices : public ::testing::Test {
protected:
    VoiceHandle start(VoiceKind kind, const void* owner = nullptr) {
        return pool.start(owner ? owner : this, kind, clip, engine::VoiceParams{});
    }

    engine::SilentBackend backend{4};
    engine::VoicePool pool{backend};
    std::shared_ptr<const engine::AudioClip> clip = audio_test::tone("long", 10.0);
};

TEST_F(FourVoices, ANewSoundTakesTheOldestOneShot) {
    std::vector<VoiceHandle> shots;
    // When the loop ends, shot 0 is 0.04 s old and shot 3 is 0.01 s old, so the order in which
    // they give way is clear.
    for (int i = 0; i < 4; ++i) {
        shots.push_back(start(VoiceKind::OneShot));
        backend.advance(0.01);  // each one a little older than the next
    }
    const VoiceHandle fifth = start(VoiceKind::OneShot);
    ASSERT_TRUE(fifth.valid());
    EXPECT_FALSE(pool.sounding(shots[0])) << "the oldest gave way";
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(pool.sounding(shots[i])) << i;
    EXPECT_TRUE(pool.sounding(fifth));
    EXPECT_EQ(pool.in_use(), 4);

    // The fifth sound replaced shots[0], which makes shots[1] the oldest one-shot now.
    const VoiceHandle main = start(VoiceKind::Main);
    ASSERT_TRUE(main.valid());
    EXPECT_FALSE(pool.sounding(shots[1])) << "a main clip also takes the oldest one-shot";
}

TEST_F(FourVoices, MainVoicesAreNeverStolen) {
    std::vector<VoiceHandle> mains;
    for (int i = 0; i < 4; ++i) mains.push_back(start(VoiceKind::Main));
    // With nothing to take, start() returns an invalid handle, so callers have to expect a
    // refusal.
    EXPECT_FALSE(start(VoiceKind::OneShot).valid());
    EXPECT_FALSE(start(VoiceKind::Main).valid());
    for (const VoiceHandle& main : mains) EXPECT_TRUE(pool.sounding(main));
}

TEST_F(FourVoices, EndedVoicesAreReusedAndOldHandlesStayEnded) {
    auto blip = audio_test::tone("blip", 0.05);
    const VoiceHandle first = pool.start(this, VoiceKind::OneShot, blip, engine::VoiceParams{});
    backend.advance(0.1);
    EXPECT_FALSE(pool.sounding(first));
    // Gives the channels of ended voices back to the pool. The two handles then share a channel
    // number but still differ, so a handle has to be more than its channel.
    pool.collect();
    const VoiceHandle second = pool.start(this, VoiceKind::OneShot, clip, engine::VoiceParams{});
    EXPECT_EQ(second.channel, first.channel) << "the lowest free channel again";
    EXPECT_TRUE(pool.sounding(second));
    EXPECT_FALSE(pool.sounding(first)) << "a stale handle does not see the new sound";
    pool.stop(first);
    EXPECT_TRUE(pool.sounding(second)) << "stopping a stale handle leaves the new sound alone";
}

TEST_F(FourVoices, AFloodOfSoundsNeverOverflows) {
    int owner_a = 0, owner_b = 0;
    for (int i = 0; i < 200; ++i) {
        // Main clips start at i = 0, 7, 14 and 21 and are never replaced, so from 21 on they fill
        // the pool and later starts are refused. Even i belongs to owner_b and odd to owner_a,
        // which gives each two.
        start(i % 7 == 0 ? VoiceKind::Main : VoiceKind::OneShot, i % 2 ? &owner_a : &owner_b);
        backend.advance(0.001);
    }
    EXPECT_EQ(pool.in_use(), 4);
    EXPECT_EQ(pool.count_owned(&owner_a) + pool.count_owned(&owner_b), 4);
    pool.stop_owned(&owner_a);
    // Limited to one-shots, so owner_b's two main clips survive and account for all the voices
    // still in use.
    pool.stop_owned(&owner_b, VoiceKind::OneShot);
    EXPECT_EQ(pool.count_owned(&owner_a), 0);
    EXPECT_EQ(pool.in_use(), pool.count_owned(&owner_b));
}

TEST_F(FourVoices, OwnerSettingsScaleEachOneShot) {
    const VoiceHandle loud = pool.start(this, VoiceKind::OneShot, clip, engine::VoiceParams{}, 1.0f);
    const VoiceHandle soft = pool.start(this, VoiceKind::OneShot, clip, engine::VoiceParams{}, 0.25f);
    // The owner's gain is multiplied by each voice's own scale, 0.8 * 1.0 and 0.8 * 0.25 = 0.2,
    // while pitch is passed on as it is and the loop flag is dropped for one-shots.
    pool.apply_to_owner(this, engine::VoiceParams{0.8f, 1.25f, true});
    EXPECT_FLOAT_EQ(backend.params(loud.channel).gain, 0.8f);
    EXPECT_FLOAT_EQ(backend.params(soft.channel).gain, 0.2f);
    EXPECT_FLOAT_EQ(backend.params(soft.channel).pitch, 1.25f);
    EXPECT_FALSE(backend.params(soft.channel).loop) << "one-shots never loop";
}

}  // namespace
