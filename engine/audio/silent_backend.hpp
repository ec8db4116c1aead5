#pragma once
// The backend with no output: used when no sound device opens (servers, CI, --mute). Every
// channel keeps the clock a real one would, so sources end, loop and overlap as they do with
// sound: a clip lasts its duration divided by its pitch, counted in the real seconds fed to
// advance() (the frame's real time; headless runs feed 1/60 s a frame, so they reproduce).
// What each channel would sound like stays readable, for tests.

#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

class SilentBackend final : public AudioBackend {
public:
    explicit SilentBackend(int channels);

    std::string name() const override { return "silent"; }
    bool audible() const override { return false; }
    int channel_count() const override { return static_cast<int>(channels_.size()); }

    bool play(int channel, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void stop(int channel) override;
    void set_paused(int channel, bool paused) override;
    void set_params(int channel, const VoiceParams& params) override;
    bool sounding(int channel) const override;
    double position(int channel) const override;
    void seek(int channel, double seconds) override;
    void set_listener_gain(float gain) override { listener_gain_ = gain; }
    void advance(double real_seconds) override;

    // What the channel was last told (gain, pitch, loop), and whether it is paused.
    const VoiceParams& params(int channel) const { return channels_.at(channel).params; }
    bool paused(int channel) const { return channels_.at(channel).paused; }
    float listener_gain() const { return listener_gain_; }

private:
    struct Channel {
        std::shared_ptr<const AudioClip> clip;  // null when idle or finished
        VoiceParams params;
        double frame = 0;  // position in clip frames
        bool paused = false;
    };
    std::vector<Channel> channels_;
    float listener_gain_ = 1.0f;
};

}  // namespace engine
