/*
 * Chooses an audio backend and drives the voice pool and clip library beside it. Settings go
 * through pick_backend, while a caller's own backend enters at the second constructor, where both
 * paths meet. Volume and mute fold into one listener gain, the two pause flags into one hold, and
 * frame_end moves the backend's clock on before the pool collects.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/game_files.hpp"
#include "engine/audio/openal_backend.hpp"
#include "engine/audio/silent_backend.hpp"
#include "engine/base/log.hpp"

namespace engine {
namespace {

std::unique_ptr<AudioBackend> pick_backend(const AudioSettings& settings) {
    // A setting of 0 or less still asks for one voice.
    const int voices = std::max(settings.voices, 1);
    if (settings.output == AudioOutput::Silent) {
        log::info("audio: sound is off (silent output chosen); sources keep their timing");
        return std::make_unique<SilentBackend>(voices);
    }
    std::string why;
    if (auto device = OpenAlBackend::open_device(voices, &why)) {
        log::info("audio: playing through ", device->name(), " with ", device->channel_count(), " voices");
        return device;
    }
    log::info("audio: sound is off (", why, "); sources keep their timing");
    return std::make_unique<SilentBackend>(voices);
}

}  // namespace

std::filesystem::path default_sound_folder() { return game_files().sound; }

AudioSystem::AudioSystem(World& world, const AudioSettings& settings)
    : AudioSystem(world, pick_backend(settings), settings.sound_folder) {}

// Members are built in declaration order, so backend_ must stay declared before voices_, which is
// constructed from *backend_.
AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend, std::filesystem::path sound_folder)
    : world_(world), backend_(std::move(backend)), voices_(*backend_), clips_(std::move(sound_folder)) {
    apply_listener();
}

AudioSystem::~AudioSystem() {
    // The world tears its objects down before its systems, so no source still holds a voice.
    for (int channel = 0; channel < backend_->channel_count(); ++channel) backend_->stop(channel);
}

void AudioSystem::set_volume(float volume) {
    if (!std::isfinite(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    apply_listener();
}

void AudioSystem::set_muted(bool muted) {
    muted_ = muted;
    apply_listener();
}

void AudioSystem::set_paused(bool paused) {
    paused_ = paused;
    apply_hold();
}

void AudioSystem::application_paused(bool paused) {
    app_paused_ = paused;
    apply_hold();
}

void AudioSystem::apply_listener() { backend_->set_listener_gain(muted_ ? 0.0f : volume_); }
// Either flag holds the sounds: when the app returns from the background with the pause menu open,
// app_paused_ is false but paused_ keeps them held.
void AudioSystem::apply_hold() { voices_.hold_all(paused_ || app_paused_); }

void AudioSystem::play_one_shot(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
    if (!clip || !std::isfinite(volume) || !std::isfinite(pitch)) return;
    VoiceParams params{std::clamp(volume, 0.0f, 1.0f), std::clamp(pitch, kMinPitch, kMaxPitch), false};
    // The system's own address serves as owner, so a source's stop_all does not end this sound.
    voices_.start(this, VoiceKind::OneShot, std::move(clip), params);
}

void AudioSystem::frame_end() {
    backend_->advance(world_.time().real_delta_time());  // held voices are paused and stand still
    voices_.collect();
}

}  // namespace engine
