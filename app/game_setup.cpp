/*
 * Puts the engine systems into a world in a fixed order, then fills the component registry before
 * it is handed to the assets. Without a display the world gets no renderer and no interface
 * drawer, but sound, interface input and world clicks are still added.
 */
#include "app/game_setup.hpp"

#include "app/register_components.hpp"
#include "app/save_on_pause.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/prefs/store_opening.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/ui_drawer.hpp"
#include "engine/render/world_clicks.hpp"
#include "engine/ui/ui_input.hpp"

namespace app {

void register_components_once() {
    // A function-local static is initialised once even when threads race, so a second world in the
    // same process skips the registration.
    static const bool registered = [] {
        engine::register_engine_components(engine::ComponentRegistry::global());
        game::register_game_components(engine::ComponentRegistry::global());
        return true;
    }();
    (void)registered;
}

void install_game_systems(engine::World& world, engine::PreferenceStore& store, const GameSetup& setup) {
    // The callback keeps a reference, so the store has to outlive the world's last frame.
    if (setup.commit_every_frame) world.on_frame_end([&store] { store.commit(); });
    world.add_system<SaveOnPause>(store);
    if (setup.save_opening) world.install_instance(*setup.save_opening);
    engine::AudioSettings audio;
    if (setup.silent) audio.output = engine::AudioOutput::Silent;
    world.add_system<engine::AudioSystem>(world, audio);
    engine::RenderSystem* render = setup.display ? &world.add_system<engine::RenderSystem>(world, *setup.display) : nullptr;
    world.add_system<engine::UiInput>(world);
    world.add_system<engine::WorldClicks>(world);  // taps that miss the interface reach the level
    if (render) engine::UiDrawer::install(world, *render);
    register_components_once();
    engine::Assets::install(world, setup.assets_root, engine::ComponentRegistry::global(), setup.parses);
}

}  // namespace app
