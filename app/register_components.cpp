/*
 * Fills a component registry by passing it to the registration function of each subsystem, with
 * the engine's in one function and the game's in another. Nothing is kept here: the caller owns
 * the registry and it is handed on by reference. Neither function calls the other, so a caller
 * whose templates use both kinds of component has to make both calls on the same registry.
 */
#include "app/register_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/audio/register_audio_components.hpp"
#include "engine/physics/register_physics_components.hpp"
#include "engine/render/register_render_components.hpp"
#include "engine/ui/register_ui_components.hpp"
#include "engine/video/register_video_components.hpp"
#include "game/clock/register_clock_components.hpp"
#include "game/effects/register_effects_components.hpp"
#include "game/hazards/register_hazard_components.hpp"
#include "game/i18n/register_i18n_components.hpp"
#include "game/level/register_level_components.hpp"
#include "game/menu/register_menu_components.hpp"
#include "game/missions/register_missions_components.hpp"
#include "game/ragdoll/register_ragdoll_components.hpp"
#include "game/run/register_run_components.hpp"
#include "game/services/register_services_components.hpp"
#include "game/state/register_state_components.hpp"
#include "game/vehicle/register_vehicle_components.hpp"

namespace engine {

// Rendering and video are registered here as well. A new engine room needs its include above and
// its call in this list.
void register_engine_components(ComponentRegistry& registry) {
    register_physics_components(registry);
    register_audio_components(registry);
    register_render_components(registry);
    register_ui_components(registry);
    register_video_components(registry);
}

}  // namespace engine

namespace game {

// Leaves the engine's components out.
void register_game_components(engine::ComponentRegistry& registry) {
    register_state_components(registry);
    register_clock_components(registry);
    register_effects_components(registry);
    register_level_components(registry);
    register_ragdoll_components(registry);
    register_vehicle_components(registry);
    register_hazard_components(registry);
    register_missions_components(registry);
    register_i18n_components(registry);
    register_services_components(registry);
    register_menu_components(registry);
    register_run_components(registry);
}

}  // namespace game
