#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The saved-state holder, so the game scene can carry it.
void register_state_components(engine::ComponentRegistry& registry);

}  // namespace game
