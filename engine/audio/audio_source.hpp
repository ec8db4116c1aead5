#pragma once
// A sound emitter on a game object: one main clip (play, stop, pause, loop) plus any number of
// overlapping one-shots, each on its own voice. Volume, pitch and mute are kept as set and
// apply at once to everything the source is playing.
//
// stop() ends the main clip only: a crash one-shot keeps ringing when the engine loop on the
// same source is stopped. stop_all() silences the one-shots too; so do disabling the source,
// deactivating its object and destroying it (its voices go back to the pool).
// With play_on_awake (off by default) the main clip starts when the source is enabled; a
// source set up in code right after add_component starts at its Start.
// A world without an AudioSystem plays nothing (logged once).

#include <memory>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/voice_pool.hpp"
#include "engine/core/component.hpp"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops the main clip that plays now.
    void set_clip(std::shared_ptr<const AudioClip> clip);
    // Linear gain 0..1 (clamped; not-a-number is ignored).
    float volume() const { return volume_; }
    void set_volume(float volume);
    // Speed factor kMinPitch..kMaxPitch: 2 plays an octave up in half the time.
    float pitch() const { return pitch_; }
    void set_pitch(float pitch);
    // The main clip starts over at its end (one-shots never loop).
    bool loop() const { return loop_; }
    void set_loop(bool loop);
    bool play_on_awake() const { return play_on_awake_; }
    void set_play_on_awake(bool play) { play_on_awake_ = play; }
    // A muted source plays on unheard.
    bool mute() const { return mute_; }
    void set_mute(bool mute);

    // Starts the main clip from its beginning (again, if it was playing or paused).
    void play();
    // Plays `clip` once at volume × `volume_scale` (0..1) on a voice of its own.
    void play_one_shot(std::shared_ptr<const AudioClip> clip, float volume_scale = 1.0f);
    void stop();
    void stop_all();
    void pause();
    void unpause();

    // The main clip is playing (paused reads false; a held world, see AudioSystem, reads true).
    bool is_playing() const;
    // Seconds into the main clip, 0 when none plays.
    double time() const;
    void set_time(double seconds);
    // Voices of this source still sounding: the main clip and every one-shot.
    int voices_playing() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* system() const;
    VoiceParams base_params() const;
    void apply_params();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool play_on_awake_ = false;
    bool mute_ = false;
    bool played_since_enabled_ = false;
    VoiceHandle main_;
    mutable AudioSystem* system_ = nullptr;
};

}  // namespace engine
