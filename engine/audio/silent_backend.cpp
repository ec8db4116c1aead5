/*
 * Imitates playback by arithmetic, with no sound made. A channel holding a clip counts as
 * sounding; advance() moves its position and drops the clip at the end, which is how callers see a
 * sound finish. Without calls to advance() no time passes, so a playing clip stays where it is.
 */
#include "engine/audio/silent_backend.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A clip ends when its position is this close to the last frame; keeps a 0.5 s clip fed thirty
// 1/60 s frames from missing its end by a rounding error.
constexpr double kEndSlackFrames = 1e-6;
}  // namespace

SilentBackend::SilentBackend(int channels) : channels_(static_cast<std::size_t>(std::max(channels, 0))) {}

bool SilentBackend::play(int channel, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) {
    Channel& target = channels_.at(channel);
    // Clears the pause and position of the previous sound, also when the new clip is then refused.
    target = Channel{};
    if (!clip || clip->frame_count() == 0) return false;
    target.clip = clip;
    target.params = params;
    return true;
}

void SilentBackend::stop(int channel) {
    Channel& target = channels_.at(channel);
    target.clip.reset();
    target.frame = 0;
    target.paused = false;
}

void SilentBackend::set_paused(int channel, bool paused) { channels_.at(channel).paused = paused; }

void SilentBackend::set_params(int channel, const VoiceParams& params) { channels_.at(channel).params = params; }

bool SilentBackend::sounding(int channel) const { return channels_.at(channel).clip != nullptr; }

double SilentBackend::position(int channel) const {
    const Channel& target = channels_.at(channel);
    return target.clip ? target.frame / target.clip->sample_rate() : 0.0;
}

void SilentBackend::seek(int channel, double seconds) {
    Channel& target = channels_.at(channel);
    if (!target.clip) return;
    const double frames = static_cast<double>(target.clip->frame_count());
    // A seek to or past the end leaves the channel sounding until the next unpaused advance() ends
    // or wraps it.
    target.frame = std::clamp(seconds * target.clip->sample_rate(), 0.0, frames);
}

void SilentBackend::advance(double real_seconds) {
    if (real_seconds <= 0) return;
    for (Channel& channel : channels_) {
        if (!channel.clip || channel.paused) continue;
        const double frames = static_cast<double>(channel.clip->frame_count());
        // At 48000 Hz and pitch 2, a step of 1/60 s moves 1600 frames.
        channel.frame += real_seconds * channel.params.pitch * channel.clip->sample_rate();
        if (channel.frame < frames - kEndSlackFrames) continue;
        if (channel.params.loop) {
            // The overshoot is kept so loops stay in time: position 2300 in a 1000-frame clip
            // becomes 300. A position just short of the end is left unchanged by fmod, so the next
            // line sends it to 0.
            channel.frame = std::fmod(channel.frame, frames);
            if (channel.frame > frames - kEndSlackFrames) channel.frame = 0;
        } else {
            channel.clip.reset();
            channel.frame = 0;
        }
    }
}

}  // namespace engine
