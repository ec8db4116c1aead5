#pragma once
// Makes the audio room's components readable from templates: AudioSource, with its clip by
// name and its playing values under the names docs/formats.md lists.

namespace engine {

class ComponentRegistry;

void register_audio_components(ComponentRegistry& registry);

}  // namespace engine
