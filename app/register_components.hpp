#pragma once
// Every engine room's template components in one registry: physics, audio and the user
// interface. The game's own rooms register theirs next to this call.
//
//   engine::register_engine_components(engine::ComponentRegistry::global());

namespace engine {

class ComponentRegistry;

void register_engine_components(ComponentRegistry& registry);

}  // namespace engine

namespace game {

// Every game room's template components.
void register_game_components(engine::ComponentRegistry& registry);

}  // namespace game
