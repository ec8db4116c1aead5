#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The level's components and their template fields: effects, sound lists, coins.
void register_level_components(engine::ComponentRegistry& registry);

}  // namespace game
