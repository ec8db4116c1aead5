/*
 * Checks a clip's format once, when it is made, so that later code can divide by the channel count
 * and sample rate without checking.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sample_rate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sample_rate_(sample_rate), channels_(channels), samples_(std::move(samples)) {
    if (sample_rate_ <= 0) throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be above 0");
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("audio clip '" + name_ + "': only mono and stereo clips play");
    // Runs after the channel check, which keeps a count of 0 out of this division. Five stereo
    // samples fail here: 5 % 2 is 1.
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("audio clip '" + name_ + "': samples do not fill whole frames");
}

float AudioClip::peak() const {
    int largest = 0;
    for (std::int16_t sample : samples_) largest = std::max(largest, std::abs(static_cast<int>(sample)));
    // The cap is for -32768, whose size 32768 would give slightly more than 1.
    return std::min(1.0f, static_cast<float>(largest) / 32767.0f);
}

}  // namespace engine
