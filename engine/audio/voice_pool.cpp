/*
 * Maps a fixed row of slots, one per backend channel, onto sounds. start() finds a channel, plays
 * the clip and returns a handle carrying the slot's generation; the methods that take a handle go
 * through find(), which rejects it once release() has moved that number on. A slot holding a clip
 * counts as taken even after its sound has ended, until a stop, collect() or the next search for a
 * channel releases it.
 */
#include "engine/audio/voice_pool.hpp"

#include <algorithm>

#include "engine/base/log.hpp"

namespace engine {

// A negative channel count is taken as zero; start() then finds no channel and returns an invalid
// handle.
VoicePool::VoicePool(AudioBackend& backend)
    : backend_(backend), slots_(static_cast<std::size_t>(std::max(backend.channel_count(), 0))) {}

int VoicePool::in_use() const {
    int count = 0;
    for (int channel = 0; channel < capacity(); ++channel)
        if (slots_[channel].clip && backend_.sounding(channel)) ++count;
    return count;
}

VoicePool::Slot* VoicePool::find(VoiceHandle voice) {
    if (voice.channel < 0 || voice.channel >= capacity()) return nullptr;
    Slot& slot = slots_[voice.channel];
    // After a start at generation 4 and a release the slot is at 5, so the old handle finds
    // nothing, even while a new clip plays on the same channel.
    return slot.clip && slot.generation == voice.generation ? &slot : nullptr;
}

const VoicePool::Slot* VoicePool::find(VoiceHandle voice) const {
    return const_cast<VoicePool*>(this)->find(voice);
}

void VoicePool::release(int channel) {
    backend_.stop(channel);
    Slot& slot = slots_[channel];
    slot.clip.reset();
    slot.owner = nullptr;
    slot.paused = false;
    ++slot.generation;
}

// Three passes, in order of what is lost: an empty slot, a slot whose sound has ended, then the
// oldest one-shot. The last two release the slot first, so the caller gets an empty slot or -1.
int VoicePool::free_channel() {
    for (int channel = 0; channel < capacity(); ++channel)
        if (!slots_[channel].clip) return channel;
    for (int channel = 0; channel < capacity(); ++channel)
        if (!backend_.sounding(channel)) {
            release(channel);
            return channel;
        }
    int oldest = -1;
    for (int channel = 0; channel < capacity(); ++channel) {
        const Slot& slot = slots_[channel];
        if (slot.kind == VoiceKind::OneShot && (oldest < 0 || slot.started < slots_[oldest].started)) oldest = channel;
    }
    if (oldest >= 0) {
        // Logged before the release, which resets the clip whose name is read here.
        log::debug("audio: every voice busy; '", slots_[oldest].clip->name(), "' gives way");
        release(oldest);
    }
    return oldest;
}

VoiceHandle VoicePool::start(const void* owner, VoiceKind kind, std::shared_ptr<const AudioClip> clip,
                             const VoiceParams& base, float scale) {
    if (!clip) return {};
    const int channel = free_channel();
    if (channel < 0) {
        log::debug("audio: every voice is a main voice; '", clip->name(), "' is dropped");
        return {};
    }
    Slot& slot = slots_[channel];
    slot.scale = std::clamp(scale, 0.0f, 1.0f);
    slot.params = base;
    // The product is clamped, not the base gain: 1.5 at scale 0.5 gives 0.75, while 1.5 at scale 1
    // gives 1.
    slot.params.gain = std::clamp(base.gain * slot.scale, 0.0f, 1.0f);
    // A one-shot never loops, whatever `base` asks for, so it does not keep its channel by
    // repeating.
    slot.params.loop = kind == VoiceKind::Main && base.loop;
    // The clip goes into the slot only after the backend has accepted it, so a refused play leaves
    // the slot free.
    if (!backend_.play(channel, clip, slot.params)) return {};
    slot.clip = std::move(clip);
    slot.owner = owner;
    slot.kind = kind;
    slot.started = next_start_++;
    slot.paused = false;
    // A voice started during a hold begins paused, but its own flag stays false, so
    // hold_all(false) lets it run.
    if (held_) backend_.set_paused(channel, true);
    return {channel, slot.generation};
}

bool VoicePool::sounding(VoiceHandle voice) const { return find(voice) && backend_.sounding(voice.channel); }

void VoicePool::stop(VoiceHandle voice) {
    if (find(voice)) release(voice.channel);
}

void VoicePool::set_paused(VoiceHandle voice, bool paused) {
    Slot* slot = find(voice);
    if (!slot) return;
    slot->paused = paused;
    // Lifting a voice's own pause during a hold is only remembered; the backend channel stays
    // paused until the hold ends.
    backend_.set_paused(voice.channel, paused || held_);
}

bool VoicePool::paused(VoiceHandle voice) const {
    const Slot* slot = find(voice);
    return slot && slot->paused;
}

double VoicePool::position(VoiceHandle voice) const {
    return sounding(voice) ? backend_.position(voice.channel) : 0.0;
}

void VoicePool::seek(VoiceHandle voice, double seconds) {
    if (sounding(voice)) backend_.seek(voice.channel, seconds);
}

void VoicePool::set_loop(VoiceHandle voice, bool loop) {
    Slot* slot = find(voice);
    if (!slot || slot->kind != VoiceKind::Main) return;
    slot->params.loop = loop;
    backend_.set_params(voice.channel, slot->params);
}

void VoicePool::for_owned(const void* owner, const std::function<void(int, Slot&)>& call) {
    // The callback may release the slot it is given: slots_ keeps its size after construction, so
    // neither the loop nor the reference is disturbed.
    for (int channel = 0; channel < capacity(); ++channel)
        if (slots_[channel].clip && slots_[channel].owner == owner) call(channel, slots_[channel]);
}

void VoicePool::apply_to_owner(const void* owner, const VoiceParams& base) {
    for_owned(owner, [&](int channel, Slot& slot) {
        // Worked out from `base` and the stored scale, not from the current gain, so repeated
        // calls do not compound. The loop flag is left alone.
        slot.params.gain = std::clamp(base.gain * slot.scale, 0.0f, 1.0f);
        slot.params.pitch = base.pitch;
        backend_.set_params(channel, slot.params);
    });
}

int VoicePool::count_owned(const void* owner) const {
    int count = 0;
    for (int channel = 0; channel < capacity(); ++channel)
        if (slots_[channel].clip && slots_[channel].owner == owner && backend_.sounding(channel)) ++count;
    return count;
}

void VoicePool::stop_owned(const void* owner) {
    for_owned(owner, [&](int channel, Slot&) { release(channel); });
}

void VoicePool::stop_owned(const void* owner, VoiceKind kind) {
    for_owned(owner, [&](int channel, Slot& slot) {
        if (slot.kind == kind) release(channel);
    });
}

void VoicePool::hold_all(bool held) {
    if (held == held_) return;
    held_ = held;
    for (int channel = 0; channel < capacity(); ++channel)
        if (slots_[channel].clip) backend_.set_paused(channel, held_ || slots_[channel].paused);
}

void VoicePool::collect() {
    for (int channel = 0; channel < capacity(); ++channel)
        if (slots_[channel].clip && !backend_.sounding(channel)) release(channel);
}

}  // namespace engine
