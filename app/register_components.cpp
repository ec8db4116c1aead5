#include "app/register_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/audio/register_audio_components.hpp"
#include "engine/physics/register_physics_components.hpp"
#include "engine/ui/register_ui_components.hpp"

namespace engine {

void register_engine_components(ComponentRegistry& registry) {
    register_physics_components(registry);
    register_audio_components(registry);
    register_ui_components(registry);
}

}  // namespace engine
