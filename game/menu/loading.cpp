#include "game/menu/loading.hpp"

#include "engine/assets/assets.hpp"
#include "engine/assets/scene_load.hpp"
#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/i18n/game_language.hpp"
#include "game/services/admob_controller.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/services/service_controller.hpp"

namespace game {

void Loading::OnEnable() {
    if (started_) return;
    started_ = true;
    LoadLevel(kGameScene);
}

void Loading::LoadLevel(int scene) { start_sequence(LoadAsyncGame(scene)); }

void Loading::set_fill(float amount) {
    if (engine::UiSprite* bar = loadingImg.get()) bar->set_fill_amount(amount);
}

bool Loading::settings_wait_over() const {
    const ServiceController* services = world().instance<ServiceController>();
    if (!services || services->ischeckS3 || services->configuration_settled) return true;
    return world().time().real_time() >= kSettingsWaitLimit;
}

bool Loading::app_open_wait_over() const {
    const AdmobController* app_open = world().instance<AdmobController>();
    return !app_open || app_open->isWaitTimeSuccess;
}

engine::Sequence Loading::LoadAsyncGame(int scene) {
    std::shared_ptr<engine::SceneLoad> load = engine::Assets::of(world()).scenes().load_scene_async(scene);
    load->set_allow_activation(false);
    load_ = load;
    for (;;) {
        if (load->is_done()) {
            // In place, the loading screen is gone with this sequence before it gets here; what
            // is left is a scene that did not load (the scene manager said why).
            if (load->failed()) engine::log::error("loading screen: scene ", scene, " did not load; the loading screen stays");
            co_return;
        }
        set_fill(load->progress());
        if (load->progress() != engine::SceneLoad::kReadyProgress) {
            co_await engine::next_frame();
            continue;
        }
        while (!settings_wait_over()) co_await engine::next_frame();
        if (app_open_wait_over()) {
            if (BridgeController* facade = world().instance<BridgeController>()) facade->isLoadGameSuccess = true;
            set_fill(1);
            // The game scene's Func has the last word on the language (a first launch saves the
            // device's, a reset may change it): its screens read the table afresh.
            GameLanguage::unload();
            load->set_allow_activation(true);
        }
        co_await engine::next_frame();
    }
}

}  // namespace game
