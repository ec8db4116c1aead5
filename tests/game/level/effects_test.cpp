/*
 * Drives the effect components in a bare world, with no scene loaded, and checks what they leave
 * behind. The fixture puts an in-memory preference store in place for each test, and its helper
 * builds a hidden tree of named effects whose manager fills the name registry once shown. The
 * burst tests then go from registry to effect to particle system, while the sound, flight and
 * tween tests make their own objects. Time moves only when a test ticks the world, one sixtieth of
 * a second per tick.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/tweens.hpp"
#include "game/effects/effect_coin.hpp"
#include "game/effects/particle_element.hpp"
#include "game/effects/particles_manager.hpp"
#include "game/effects/random_audio.hpp"
#include "game/state/func.hpp"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Effects : ::testing::Test {
    engine::MemoryPreferenceStore store;
    engine::World world;
    Effects() {
        // The store is installed by address, so it has to stay alive for as long as it is
        // installed.
        engine::install_preferences(&store);
        world.time().set_fixed_delta(kFrame);
    }
    // A destructor's body runs before the members are destroyed, so the preferences let go of the
    // store while it still exists.
    ~Effects() override { engine::install_preferences(nullptr); }

    // A manager with effects of these names under it, built inactive then shown, as a scene is.
    ParticlesManager& manager_with(std::initializer_list<const char*> names) {
        engine::GameObject& root = world.create("ParticlesManager");
        // The manager is added last and the root shown after that, so every effect is already in
        // place when the manager wakes.
        root.set_active(false);
        for (const char* name : names) {
            engine::GameObject& effect = world.create(name, &root);
            engine::ParticleSystem& particles = effect.add_component<engine::ParticleSystem>();
            // These are the base values that the burst tests expect to see scaled: at strength
            // 0.25 the lifetime is 0.125, the speed 0.75 and the size 0.05.
            particles.settings().start_lifetime = 0.5f;
            particles.settings().start_speed = 3.0f;
            particles.settings().start_size = 0.2f;
            // With no steady emission, every particle counted comes from a call to Emit.
            particles.settings().rate_over_time = 0;
            particles.settings().seed = 7;
            effect.add_component<ParticleElement>();
        }
        ParticlesManager& manager = root.add_component<ParticlesManager>();
        root.set_active(true);
        return manager;
    }
};

// The look-up ignores case but the object keeps its own spelling, and an unknown name gives null.
TEST_F(Effects, TheRegistryFindsEffectsIgnoringCase) {
    ParticlesManager& manager = manager_with({"dust", "Blood"});
    EXPECT_EQ(ParticlesManager::_instance, &manager);
    ASSERT_NE(ParticlesManager::Get(world, "DUST"), nullptr);
    EXPECT_EQ(ParticlesManager::Get(world, "DUST")->game_object().name(), "dust");
    EXPECT_NE(ParticlesManager::Get(world, "blood"), nullptr);
    EXPECT_EQ(ParticlesManager::Get(world, "Crash"), nullptr);
}

// The registry is replaced, not merged: after the second manager wakes, the first one's "dust" is
// gone, yet _instance still points to the first.
TEST_F(Effects, ASecondManagerRebuildsTheRegistryButIsNotTheInstance) {
    ParticlesManager& first = manager_with({"dust"});
    manager_with({"Crash"});
    EXPECT_EQ(ParticlesManager::_instance, &first);
    EXPECT_EQ(ParticlesManager::Get(world, "dust"), nullptr);
    EXPECT_NE(ParticlesManager::Get(world, "crash"), nullptr);
}

struct Burst {
    float strength;
    int particles;
    // Follows strength but is held between 0 and 5, so strength 7 gives 5 and -2 gives 0.
    float scale;  // of lifetime, speed and size
};

class Bursts : public Effects, public ::testing::WithParamInterface<Burst> {};

// Count, lifetime, speed and size all come from the same clamped strength. The particles are
// counted without a tick, so Emit has to create them at once.
TEST_P(Bursts, FollowTheStrength) {
    manager_with({"Blood"});
    ParticleElement& blood = *ParticlesManager::Get(world, "Blood");
    blood.Emit({1, 2, 0}, 30, GetParam().strength);
    EXPECT_EQ(blood._count, GetParam().particles);
    EXPECT_FLOAT_EQ(blood._lifeTime, 0.5f * GetParam().scale);
    EXPECT_FLOAT_EQ(blood._speed, 3.0f * GetParam().scale);
    EXPECT_FLOAT_EQ(blood._size, 0.2f * GetParam().scale);
    EXPECT_EQ(blood.particle()->particles().size(), static_cast<std::size_t>(GetParam().particles));
    EXPECT_EQ(blood.transform().position(), (engine::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(blood.transform().rotation(), 30);
}

// Strength 1 gives 10 particles, so 7, capped at 5, gives 50. The two halves show that ties round
// to even, not up: 2.5 would otherwise become 3.
INSTANTIATE_TEST_SUITE_P(Strengths, Bursts,
                         ::testing::Values(Burst{0.25f, 2, 0.25f},  // 2.5 goes to the even 2
                                           Burst{0.75f, 8, 0.75f},  // 7.5 goes to the even 8
                                           Burst{1.0f, 10, 1.0f}, Burst{7.0f, 50, 5.0f},
                                           Burst{0.0f, 0, 0.0f}, Burst{-2.0f, 0, 0.0f}));

// The sign of Func::Sound is the switch, -1 for off and 1 for on. The list is never handed the
// Func object and has to find it itself.
TEST_F(Effects, SoundListsStaySilentWhenSoundIsOff) {
    world.add_system<engine::AudioSystem>(world, engine::AudioSettings{engine::AudioOutput::Silent});
    engine::GameObject& object = world.create("Hits");
    engine::AudioSource& source = object.add_component<engine::AudioSource>();
    RandomAudio& hits = object.add_component<RandomAudio>();
    hits._AudioClip = {engine::ClipRef("hit_1"), engine::ClipRef("hit_2")};
    Func& func = world.create("Func").add_component<Func>();

    func.Sound = -1.0f;
    hits.Play(1.0f);
    EXPECT_EQ(source.voices_playing(), 0);
    func.Sound = 1.0f;
    hits.Play(0.5f);
    hits.Play(0.5f);
    EXPECT_EQ(source.voices_playing(), 2);  // one-shots overlap
    // An empty first argument adds no voice, so the count stays at 2.
    hits.Play({}, 1.0f);
    EXPECT_EQ(source.voices_playing(), 2);
}

TEST_F(Effects, AnArcFlightRunsInRealTimeAndRestartsFromWhereItIs) {
    engine::GameObject& object = world.create("Coin");
    EffectCoin& coin = object.add_component<EffectCoin>();
    int taken = 0;
    coin.take_coin_effect = [&] { ++taken; };
    // Thirty ticks are half a second of real time but only 0.1 s of scaled time, so a progress
    // near 0.5 shows that the flight ignores the time scale.
    world.time().set_time_scale(0.2f);

    coin.Jump({100, 50, 0}, 20, 1.0f);
    for (int frame = 0; frame < 30; ++frame) world.tick(kFrame);
    EXPECT_NEAR(coin.JumpProgress, 0.5f, 0.02f);
    const engine::Vec3 midway = object.transform().local_position();
    EXPECT_LT(midway.x, 50.0f);  // bulged left and down of the straight line
    EXPECT_LT(midway.y, 25.0f);

    // The second jump starts at midway, not at the first target. After one frame a straight path
    // would have covered 1/60 of the way back; the 0.5 tolerance leaves room for the bulge.
    coin.Jump({0, 0, 0}, -1, 1.0f);  // a new jump mid-flight
    EXPECT_EQ(coin.JumpProgress, 0.0f);
    world.tick(kFrame);
    EXPECT_NEAR(object.transform().local_position().x, midway.x * (1 - 1.0f / 60), 0.5f);
    // With the tick above this makes 63 frames, just past the one-second flight. The coin must
    // then be hidden exactly on its target, and the callback must have run once, so the
    // interrupted jump did not count.
    for (int frame = 0; frame < 62; ++frame) world.tick(kFrame);
    EXPECT_FALSE(object.active_self());
    EXPECT_EQ(object.transform().local_position(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(taken, 1);
}

TEST_F(Effects, AutoTweenEnableRestartsItsTweensWhenShown) {
    engine::GameObject& object = world.create("Panel");
    engine::TweenAlpha& fade = object.add_component<engine::TweenAlpha>();
    fade.set_values(0, 1);
    fade.set_duration(0.5);
    // Forty frames are about 0.67 s, enough to finish the 0.5 s fade.
    for (int frame = 0; frame < 40; ++frame) world.tick(kFrame);
    EXPECT_FLOAT_EQ(fade.tween_factor(), 1.0f);
    object.set_active(false);
    // Added while the panel is hidden, so its list is filled before it is first enabled. One tick
    // after showing, a restarted fade stands near 0.03; one that was not restarted would still be
    // at 1.
    AutoTweenEnable& restarter = object.add_component<AutoTweenEnable>();
    restarter.twas = {engine::Ref<engine::TweenAlpha>(fade)};
    object.set_active(true);
    world.tick(kFrame);
    EXPECT_LT(fade.tween_factor(), 0.1f);
}

}  // namespace
}  // namespace game
