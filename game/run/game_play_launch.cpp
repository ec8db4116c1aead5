#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "game/level/map.hpp"
#include "game/missions/mission_set.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/run/force_bar.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/run/services.hpp"
#include "game/vehicle/vehicle.hpp"

// The start button: pressed and held it charges the force bar, released it launches; once the
// run is launched its release asks for an interstitial and resets the run.

namespace game {

void GamePlayCTL::ClickForce() {
    if (_isClick) return;
    if (ForceBar* bar = _forceBar.get()) bar->Click();
    run_services::load_native(world(), 2);
    if (engine::GameObject* choices = _ButtonLeft.get()) choices->set_active(false);
}

void GamePlayCTL::UnClick() {
    if (_isClick) {
        run_services::inter_ads(world(), [this] {
            ResetGame(false);
            if (ForceBar* bar = _forceBar.get()) bar->ResetBar();
            StopEnd();
            run_services::load_native(world(), 1);
        });
        return;
    }
    _isClick = true;
    ForceBar* bar = _forceBar.get();
    if (bar) bar->UnClick();
    const float fill = bar ? bar->Value() : 0.0f;
    engine::log::info("launch at force ", fill);  // what a scripted or reported run was thrown with
    if (StickMan* stickman = _StickManCurrent.get()) stickman->_AddArowForce(fill);
    Vehicle* vehicle = _CurrentVehicle.get();
    if (vehicle) vehicle->AddForce(fill);
    if (engine::GameObject* choices = _ButtonLeft.get()) choices->set_active(false);
    if (vehicle) EnableEject(true);
    // The mission card at the top would hide a high flight.
    if (MissionSet* missions = world().instance<MissionSet>()) missions->HideStartPanel();
    if (Map* level = MapCurrent.get()) level->Spawner();
    _IsStartGame = true;
}

void GamePlayCTL::Eject() {
    if (StickMan* stickman = _StickManCurrent.get()) stickman->Eject();
    EnableEject(false);
    run_services::click_button(world());
}

}  // namespace game
