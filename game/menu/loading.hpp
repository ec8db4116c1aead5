#pragma once
// Loading: the loading screen the app opens on. It loads the game scene (build index 1) in the
// background with its activation held back, fills the bar `loadingImg` with the load's progress,
// and lets the game scene take over once it is loaded and the start-up services are ready:
//  - the remote settings have been applied (ServiceController::ischeckS3), or the fetch ended
//    without them (configuration_settled: no network, a refusal, no address), or 8 s of real
//    time have passed since the app started; the bar stands at 0.9 meanwhile;
//  - the app-open ad's start-up wait is over (AdmobController::isWaitTimeSuccess), for as long
//    as that takes.
// Then it raises BridgeController::isLoadGameSuccess (no start-up app-open ad after that), sets
// the bar to 1 and releases the scene, which replaces the loading screen at the frame's end and
// ends the sequence with it. A service that is not installed has nothing to wait for.

#include <memory>

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class SceneLoad;
class UiSprite;
}  // namespace engine

namespace game {

class Loading : public engine::Component {
public:
    // Real seconds since launch after which the remote settings are no longer waited for.
    static constexpr double kSettingsWaitLimit = 8;
    // The scene the loading screen opens.
    static constexpr int kGameScene = 1;

    engine::Ref<engine::UiSprite> loadingImg;  // the progress bar, filled 0..1

    // The first enable starts loading the game scene.
    void OnEnable() override;
    // Loads scene `scene` (a build index) the same way.
    void LoadLevel(int scene);
    engine::Sequence LoadAsyncGame(int scene);

    // The load under way (none before the first enable), for the app to tell a game scene that
    // does not load from one still loading.
    const engine::SceneLoad* scene_load() const { return load_.get(); }

private:
    void set_fill(float amount);
    // Whether the wait at 0.9 for the remote settings is over.
    bool settings_wait_over() const;
    // Whether the app-open ad's start-up wait is over.
    bool app_open_wait_over() const;

    bool started_ = false;
    std::shared_ptr<engine::SceneLoad> load_;
};

}  // namespace game
