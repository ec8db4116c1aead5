#pragma once
// What plays the sound: a fixed set of channels, each sounding one clip at a time. The voice
// pool above decides which channel a sound gets; a backend only does what it is told.
// Two backends exist: OpenAL Soft (a real device, or a loopback device rendered on demand) and
// the silent one, which keeps the same clocks with no output at all.

#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace engine {

// The pitch range every source and one-shot is held to.
inline constexpr float kMinPitch = 1.0f / 16.0f;
inline constexpr float kMaxPitch = 8.0f;

// How one channel sounds right now.
struct VoiceParams {
    float gain = 1.0f;   // linear amplitude factor, 0..1
    float pitch = 1.0f;  // playback speed factor, above 0 (2 plays an octave up, in half the time)
    bool loop = false;   // start over at the end instead of stopping
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // For the log: "OpenAL Soft on 'Built-in Audio'", "silent".
    virtual std::string name() const = 0;
    // True when the sound reaches a speaker (or a loopback render); false for the silent backend.
    virtual bool audible() const = 0;
    // How many sounds can play at once; channels are numbered 0..channel_count()-1.
    virtual int channel_count() const = 0;

    // Starts `clip` from its beginning on `channel`, cutting what played there. False when the
    // backend could not take the clip (the channel is then silent).
    virtual bool play(int channel, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) = 0;
    // Silences the channel and lets go of its clip.
    virtual void stop(int channel) = 0;
    virtual void set_paused(int channel, bool paused) = 0;
    // Applies gain, pitch and loop to what the channel plays now.
    virtual void set_params(int channel, const VoiceParams& params) = 0;
    // Playing or paused, and not yet at the end of its clip.
    virtual bool sounding(int channel) const = 0;
    // Seconds into the clip at pitch 1 (a looping clip reads from 0 again each time round).
    virtual double position(int channel) const = 0;
    virtual void seek(int channel, double seconds) = 0;

    // The listener's gain over every channel, 0..1.
    virtual void set_listener_gain(float gain) = 0;
    // One frame of `real_seconds` went by. Only a backend that keeps its own clocks needs it.
    virtual void advance(double /*real_seconds*/) {}
};

}  // namespace engine
