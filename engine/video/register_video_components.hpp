#pragma once
// Makes the video room's components readable from templates: VideoPlayer (the widget values,
// `barColor`, `stallSeconds`) and PromoVideo, under the names docs/formats.md lists. The address
// is never a template value: the game sets it when it plays.

namespace engine {

class ComponentRegistry;

void register_video_components(ComponentRegistry& registry);

}  // namespace engine
