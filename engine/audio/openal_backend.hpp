#pragma once
// The OpenAL Soft backend. Either the default output device, mixed by OpenAL's own thread in
// real time, or a loopback device that mixes only when render() is called (deterministic
// output for tests and offline capture). Sources are made once, up to the number of channels
// asked for; buffers are made per clip on first play and dropped once the clip is gone.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

class OpenAlBackend final : public AudioBackend {
public:
    // The default output device, or null when none opens; then `why` (if given) says why.
    // A device that opens but goes nowhere (OpenAL's "No Output") counts as none.
    static std::unique_ptr<OpenAlBackend> open_device(int channels, std::string* why = nullptr);
    // A loopback device producing stereo float frames at `sample_rate` frames per second, or
    // null when this OpenAL has no loopback support (then `why` says so).
    static std::unique_ptr<OpenAlBackend> open_loopback(int channels, int sample_rate, std::string* why = nullptr);
    ~OpenAlBackend() override;

    std::string name() const override;
    bool audible() const override { return true; }
    int channel_count() const override;

    bool play(int channel, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void stop(int channel) override;
    void set_paused(int channel, bool paused) override;
    void set_params(int channel, const VoiceParams& params) override;
    bool sounding(int channel) const override;
    double position(int channel) const override;
    void seek(int channel, double seconds) override;
    void set_listener_gain(float gain) override;

    // Loopback only: mixes the next `frames` frames and returns them as interleaved stereo
    // floats (left, right, ...), full scale ±1. Empty for a device backend.
    std::vector<float> render(std::size_t frames);
    bool is_loopback() const;

private:
    struct State;
    explicit OpenAlBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace engine
