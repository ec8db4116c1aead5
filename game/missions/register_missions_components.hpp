#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the missions room's components readable from templates and scenes, and its buttons'
// operations known.
void register_missions_components(engine::ComponentRegistry& registry);

}  // namespace game
