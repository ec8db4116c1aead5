#pragma once
// Hands out the backend's channels as voices. Each voice belongs to an owner (a source, or the
// audio system for fire-and-forget sounds) and is either that owner's main voice or a one-shot.
// When every channel is busy a new sound takes the channel of the oldest one-shot; when all are
// main voices the new sound is dropped. Nothing here ever fails louder than that.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

enum class VoiceKind { Main, OneShot };

// Names one use of one channel; it reads as ended once the channel has moved on to another sound.
struct VoiceHandle {
    int channel = -1;
    std::uint32_t generation = 0;
    bool valid() const { return channel >= 0; }
};

class VoicePool {
public:
    explicit VoicePool(AudioBackend& backend);

    int capacity() const { return static_cast<int>(slots_.size()); }
    // Voices still playing or paused.
    int in_use() const;

    // Starts `clip` at `base.gain` times `scale` (scale: a one-shot's own volume, 0..1). An
    // invalid handle when no voice could be had.
    VoiceHandle start(const void* owner, VoiceKind kind, std::shared_ptr<const AudioClip> clip, const VoiceParams& base,
                      float scale = 1.0f);
    bool sounding(VoiceHandle voice) const;
    void stop(VoiceHandle voice);
    // The voice's own pause; the pool-wide hold (hold_all) comes on top of it.
    void set_paused(VoiceHandle voice, bool paused);
    bool paused(VoiceHandle voice) const;
    double position(VoiceHandle voice) const;
    void seek(VoiceHandle voice, double seconds);
    void set_loop(VoiceHandle voice, bool loop);

    // Every voice of `owner` gets `base` gain (times its own scale) and pitch.
    void apply_to_owner(const void* owner, const VoiceParams& base);
    // How many of the owner's voices are still playing or paused.
    int count_owned(const void* owner) const;
    // Stops the owner's voices: all of them, or only those of one kind.
    void stop_owned(const void* owner);
    void stop_owned(const void* owner, VoiceKind kind);
    // Pauses every voice (app in the background, pause menu) without touching their own pause.
    void hold_all(bool held);

    // Lets go of the clips of voices that have ended.
    void collect();

private:
    struct Slot {
        std::shared_ptr<const AudioClip> clip;  // null: free
        const void* owner = nullptr;
        VoiceKind kind = VoiceKind::OneShot;
        VoiceParams params;  // as given to the backend (gain already scaled)
        float scale = 1.0f;
        std::uint64_t started = 0;  // order of starting, for stealing the oldest one-shot
        std::uint32_t generation = 0;
        bool paused = false;
    };

    Slot* find(VoiceHandle voice);
    const Slot* find(VoiceHandle voice) const;
    int free_channel();
    void release(int channel);
    void for_owned(const void* owner, const std::function<void(int, Slot&)>& call);

    AudioBackend& backend_;
    std::vector<Slot> slots_;
    std::uint64_t next_start_ = 1;
    bool held_ = false;
};

}  // namespace engine
