#include "engine/audio/register_audio_components.hpp"

#include "engine/assets/asset_name.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

ClipRef clip_name(const AudioSource& source) {
    return source.clip() ? ClipRef(source.clip()->name()) : ClipRef();
}

// The clip comes from the world's AudioSystem when the copy is built. A world without one plays
// nothing anyway; the name is then dropped, and said so.
void set_clip_by_name(AudioSource& source, const ClipRef& clip) {
    if (clip.empty()) {
        source.set_clip(nullptr);
        return;
    }
    AudioSystem* audio = source.world().system<AudioSystem>();
    if (!audio) {
        log::warn("audio source on '", source.game_object().name(), "': no AudioSystem in this world for clip '",
                  clip.name(), "'; it stays silent");
        return;
    }
    source.set_clip(audio->clip(clip.name()));  // a missing clip is logged by the library
}

}  // namespace

void register_audio_components(ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource")
        .property("clip", &clip_name, &set_clip_by_name)
        .property("volume", &AudioSource::volume, &AudioSource::set_volume)
        .property("pitch", &AudioSource::pitch, &AudioSource::set_pitch)
        .property("loop", &AudioSource::loop, &AudioSource::set_loop)
        .property("playOnAwake", &AudioSource::play_on_awake, &AudioSource::set_play_on_awake)
        .property("mute", &AudioSource::mute, &AudioSource::set_mute);
}

}  // namespace engine
