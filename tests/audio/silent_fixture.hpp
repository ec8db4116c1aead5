#pragma once
// A world with an audio system on the silent backend, driven in 1/60 s frames.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "audio_test_support.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/silent_backend.hpp"
#include "engine/core/world.hpp"

namespace audio_test {

class SilentWorld : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60.0;

protected:
    explicit SilentWorld(int voices = 8)
        : audio(world.add_system<engine::AudioSystem>(
              world, engine::AudioSettings{engine::AudioOutput::Silent, voices, "/nonexistent-sound-folder"})),
          backend(dynamic_cast<engine::SilentBackend&>(audio.backend())) {}

    // Runs whole frames covering `seconds` of real time.
    void run(double seconds) {
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) world.tick(kFrame);
    }

    engine::AudioSource& make_source(const std::string& name = "speaker") {
        return world.create(name).add_component<engine::AudioSource>();
    }

    // Gains of every channel still sounding, in any order.
    std::multiset<float> sounding_gains() const {
        std::multiset<float> gains;
        for (int channel = 0; channel < backend.channel_count(); ++channel)
            if (backend.sounding(channel)) gains.insert(backend.params(channel).gain);
        return gains;
    }

    engine::World world{7};
    engine::AudioSystem& audio;
    engine::SilentBackend& backend;
    std::shared_ptr<const engine::AudioClip> half = tone("half", 0.5);
    std::shared_ptr<const engine::AudioClip> quarter = tone("quarter", 0.25);
};

}  // namespace audio_test
