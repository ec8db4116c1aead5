/*
 * Works out the start-up state afresh on each call from the Loading objects and the active scene;
 * the waiting loop and the per-frame watch both poll it.
 */
#include "app/start_up.hpp"

#include "engine/assets/assets.hpp"
#include "engine/assets/scene_load.hpp"
#include "game/menu/loading.hpp"

namespace app {

StartUp start_up(engine::World& world) {
    bool failed = false;
    const std::vector<game::Loading*> screens = world.find_objects_of_type<game::Loading>(true);
    for (const game::Loading* screen : screens) {
        const engine::SceneLoad* load = screen->scene_load();
        // An unfinished or not yet begun load outranks another screen's failure, whichever comes
        // first in the list.
        if (!load || !load->is_done()) return StartUp::Loading;
        failed = failed || load->failed();
    }
    if (failed) return StartUp::Failed;
    engine::Assets* assets = engine::Assets::find(world);
    const bool loading_scene_up = assets && assets->scenes().active_scene_index() == kLoadingSceneIndex;
    // Without a screen, only the loading scene itself is a failure; finished screens without a
    // failed load count as passed.
    return screens.empty() && loading_scene_up ? StartUp::Failed : StartUp::Passed;
}

StartUp pass_loading_screen(engine::World& world, const std::function<bool()>& frame) {
    StartUp state = start_up(world);
    const double give_up_at = world.time().real_time() + kLoadingScreenPatience;
    while (state == StartUp::Loading && world.time().real_time() < give_up_at && frame()) state = start_up(world);
    return state;
}

void StartUpWatch::frame_end() {
    if (!world_.quit_requested() && start_up(world_) == StartUp::Failed) world_.request_quit();
}

}  // namespace app
