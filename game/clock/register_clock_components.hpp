#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The clock, so the game scene can carry it.
void register_clock_components(engine::ComponentRegistry& registry);

}  // namespace game
