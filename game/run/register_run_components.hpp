#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the run room's components readable from templates and scenes.
void register_run_components(engine::ComponentRegistry& registry);

}  // namespace game
