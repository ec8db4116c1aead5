/*
 * Keeps an emitter's settings and turns its play, stop and pause calls into requests to the
 * world's voice pool, with the source itself as owner. play and play_one_shot look the AudioSystem
 * up and cache it; the other calls use just the cached pointer, so before that lookup the setters
 * change stored values and reach no voice. The main clip is addressed through its handle,
 * one-shots through the owner pointer.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.hpp"
#include "engine/base/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

AudioSystem* AudioSource::system() const {
    // A found system is cached but a null result is not, so a system added to the world later is
    // still picked up. The static flag is shared by all sources of the process, so one warning
    // covers every world.
    if (!system_) {
        system_ = world().system<AudioSystem>();
        static bool reported = false;
        if (!system_ && !reported) {
            reported = true;
            log::warn("audio: this world has no AudioSystem; its audio sources stay silent");
        }
    }
    return system_;
}

// Mute goes out as gain 0 and leaves volume_ alone: a source at 0.4 plays at 0 while muted and
// returns to 0.4.
VoiceParams AudioSource::base_params() const { return {mute_ ? 0.0f : volume_, pitch_, loop_}; }

void AudioSource::apply_params() {
    if (AudioSystem* audio = system_) audio->voices().apply_to_owner(this, base_params());
}

void AudioSource::set_clip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

void AudioSource::set_volume(float volume) {
    // std::clamp would hand not-a-number straight through; infinities are ignored here too, not
    // clamped.
    if (!std::isfinite(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    apply_params();
}

void AudioSource::set_pitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    apply_params();
}

void AudioSource::set_loop(bool loop) {
    loop_ = loop;
    if (AudioSystem* audio = system_) audio->voices().set_loop(main_, loop);
}

void AudioSource::set_mute(bool mute) {
    mute_ = mute;
    apply_params();
}

void AudioSource::play() {
    if (!clip_ || !is_active_and_enabled()) return;
    AudioSystem* audio = system();
    if (!audio) return;
    // The old voice ends before main_ is overwritten; without its handle, stop() and pause() could
    // no longer reach it.
    audio->voices().stop(main_);
    main_ = audio->voices().start(this, VoiceKind::Main, clip_, base_params());
    // Tells Start that OnEnable has already played, so the clip is not begun twice.
    played_since_enabled_ = true;
}

void AudioSource::play_one_shot(std::shared_ptr<const AudioClip> clip, float volume_scale) {
    if (!clip || !std::isfinite(volume_scale) || !is_active_and_enabled()) return;
    if (AudioSystem* audio = system()) audio->voices().start(this, VoiceKind::OneShot, std::move(clip), base_params(), volume_scale);
}

void AudioSource::stop() {
    if (AudioSystem* audio = system_) audio->voices().stop(main_);
    main_ = {};
}

void AudioSource::stop_all() {
    if (AudioSystem* audio = system_) audio->voices().stop_owned(this);
    main_ = {};
}

void AudioSource::pause() {
    if (AudioSystem* audio = system_) audio->voices().set_paused(main_, true);
}

void AudioSource::unpause() {
    if (AudioSystem* audio = system_) audio->voices().set_paused(main_, false);
}

bool AudioSource::is_playing() const {
    const AudioSystem* audio = system_;
    return audio && audio->voices().sounding(main_) && !audio->voices().paused(main_);
}

double AudioSource::time() const {
    const AudioSystem* audio = system_;
    return audio ? audio->voices().position(main_) : 0.0;
}

void AudioSource::set_time(double seconds) {
    if (AudioSystem* audio = system_; audio && std::isfinite(seconds)) audio->voices().seek(main_, seconds);
}

int AudioSource::voices_playing() const {
    const AudioSystem* audio = system_;
    return audio ? audio->voices().count_owned(this) : 0;
}

void AudioSource::OnEnable() {
    if (play_on_awake_) play();
}

void AudioSource::Start() {
    // Set up in code after add_component: the clip and the flag were not there at OnEnable.
    if (play_on_awake_ && !played_since_enabled_) play();
}

void AudioSource::OnDisable() {
    stop_all();
    played_since_enabled_ = false;
}

void AudioSource::OnDestroy() { stop_all(); }

}  // namespace engine
