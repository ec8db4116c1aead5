#pragma once
// A sound held in memory: 16-bit PCM samples, mono or stereo, at one sample rate.
// Clips are shared (std::shared_ptr<const AudioClip>) between the clip library, the sources that
// play them and the voices sounding them; a clip never changes once made.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // `samples` are interleaved when `channels` is 2. Contract: sample_rate > 0, channels 1 or 2,
    // samples.size() a multiple of channels (checked; a bad clip throws std::invalid_argument).
    AudioClip(std::string name, int sample_rate, int channels, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    // Frames per second of sound.
    int sample_rate() const { return sample_rate_; }
    int channels() const { return channels_; }
    // One frame is one sample per channel.
    std::size_t frame_count() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds of sound at pitch 1.
    double duration() const { return static_cast<double>(frame_count()) / sample_rate_; }
    std::span<const std::int16_t> samples() const { return samples_; }

    // Largest absolute sample as a fraction of full scale, 0..1 (32767 and -32768 both read 1).
    float peak() const;

private:
    std::string name_;
    int sample_rate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine
