/*
 * Picks a random clip from a list, looks it up by name in the world's audio system and plays it as
 * a one-shot. A missing source, audio system or clip ends the attempt silently.
 */
#include "game/effects/random_audio.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "game/state/func.hpp"

namespace game {

engine::AudioSource* RandomAudio::_AudioSorce() {
    if (!_audio) _audio = get_component<engine::AudioSource>();
    return _audio;
}

void RandomAudio::Play(const std::vector<engine::ClipRef>& audio, float volumeScale) {
    // Only a saved value of -1 mutes; with no saved state the clip plays.
    if (const Func* saved = world().instance<Func>(); saved && static_cast<float>(saved->Sound) == -1.0f) return;
    if (audio.empty()) return;
    // The empty check must come first, or the upper bound would be -1.
    const engine::ClipRef& pick = audio[static_cast<std::size_t>(random().whole(0, static_cast<int>(audio.size()) - 1))];
    engine::AudioSource* source = _AudioSorce();
    engine::AudioSystem* sound = world().system<engine::AudioSystem>();
    if (!source || !sound) return;
    if (auto clip = sound->clip(pick.name())) source->play_one_shot(clip, volumeScale);
}

}  // namespace game
