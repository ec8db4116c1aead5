#include "app/start_up.hpp"

#include "app/game_setup.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/scene_load.hpp"
#include "game/menu/loading.hpp"

namespace app {

StartUp start_up(engine::World& world) {
    if (engine::Assets::of(world).scenes().active_scene_index() == kGameSceneIndex) return StartUp::GameScene;
    const std::vector<game::Loading*> screens = world.find_objects_of_type<game::Loading>(true);
    if (screens.empty()) return StartUp::Failed;
    for (const game::Loading* screen : screens) {
        const engine::SceneLoad* load = screen->scene_load();
        if (!load || !load->failed()) return StartUp::Loading;
    }
    return StartUp::Failed;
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
