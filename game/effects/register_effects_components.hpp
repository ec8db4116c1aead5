#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The feedback every room shares and their template fields: the effect registry and its
// effects, sound lists, flying coins and tween restarts.
void register_effects_components(engine::ComponentRegistry& registry);

}  // namespace game
