#pragma once
// The world's sound: picks the backend, owns the voice pool and the clip library, and holds the
// listener's volume and mute (the game's sound on/off switch writes them). The app adds one to
// its world; every AudioSource in that world plays through it.
//
//   world.add_system<engine::AudioSystem>(world, engine::AudioSettings{});
//
// With AudioOutput::Automatic the default OpenAL device is used when it opens; otherwise, and
// always with AudioOutput::Silent, the silent backend keeps every source's timing with no output
// and one log line says that sound is off. Sounds run on real time, like a speaker does: slow
// motion or a time scale of 0 does not slow them (lower a source's pitch for that).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/clip_library.hpp"
#include "engine/audio/voice_pool.hpp"
#include "engine/core/world.hpp"

namespace engine {

// The game's synthesized sounds, installed or in the build (engine/assets/game_files.hpp).
std::filesystem::path default_sound_folder();

enum class AudioOutput {
    Automatic,  // the default sound device when one opens, else silent
    Silent,     // never open a device (--mute, headless runs, tests)
};

struct AudioSettings {
    AudioOutput output = AudioOutput::Automatic;
    int voices = 32;  // sounds that can play at once
    std::filesystem::path sound_folder = default_sound_folder();
};

class AudioSystem final : public WorldSystem {
public:
    AudioSystem(World& world, const AudioSettings& settings = {});
    // Plays through a backend made by the caller (a loopback device in tests).
    AudioSystem(World& world, std::unique_ptr<AudioBackend> backend, std::filesystem::path sound_folder);
    ~AudioSystem() override;

    AudioBackend& backend() const { return *backend_; }
    // True when sound reaches a device; false when the silent backend stands in.
    bool sound_output() const { return backend_->audible(); }

    ClipLibrary& clips() { return clips_; }
    // The clip of that name from the sound folder, or null (logged once) when there is none.
    std::shared_ptr<const AudioClip> clip(std::string_view name) { return clips_.get(name); }

    // The listener: overall volume 0..1 (kept as set, clamped) and the on/off switch. A muted
    // listener's sources play on unheard, so unmuting picks the music up where it would be.
    void set_volume(float volume);
    float volume() const { return volume_; }
    void set_muted(bool muted);
    bool muted() const { return muted_; }
    // Holds every sound (the pause menu); the app going to the background holds them too.
    void set_paused(bool paused);
    bool paused() const { return paused_; }

    // A sound owned by no source, at `volume` 0..1 and `pitch`: for things about to be destroyed.
    void play_one_shot(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, float pitch = 1.0f);

    VoicePool& voices() { return voices_; }
    const VoicePool& voices() const { return voices_; }
    int voices_in_use() const { return voices_.in_use(); }

    void frame_end() override;
    void application_paused(bool paused) override;

private:
    void apply_listener();
    void apply_hold();

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    VoicePool voices_;
    ClipLibrary clips_;
    float volume_ = 1.0f;
    bool muted_ = false;
    bool paused_ = false;
    bool app_paused_ = false;
};

}  // namespace engine
