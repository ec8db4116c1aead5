#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The level's components and their template fields: ground, maps, props and their slots,
// background tiles.
void register_level_components(engine::ComponentRegistry& registry);

}  // namespace game
