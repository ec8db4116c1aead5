#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The ragdoll's components and their template fields: stickman, body parts, ground probe,
// anti-tunnelling, and the sprite tweens of the hit flash and the bone fade. The tweens' enums
// (Ease, TweenStyle) come with engine::register_ui_components.
void register_ragdoll_components(engine::ComponentRegistry& registry);

}  // namespace game
