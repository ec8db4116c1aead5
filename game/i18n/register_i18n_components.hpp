#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the i18n room's components readable from templates and scenes.
void register_i18n_components(engine::ComponentRegistry& registry);

}  // namespace game
