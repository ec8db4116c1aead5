/*
 * Swaps the vehicle for a run or the showcase and fits the stickman's pose to it.
 * SetPoseWhenSelectNewVehicle stores the id and name, has _InstanceVehicle replace the copy, then
 * poses the stickman. _NextPos and _PrePos later step numPose through the poses of that stored
 * name, and pose_stickman brings the index into range. The two shop buttons share toggle_shop.
 */
#include <string>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/run/services.hpp"
#include "game/state/func.hpp"
#include "game/vehicle/vehicle.hpp"

// Vehicle and pose choice before a launch: the vehicle shop's buttons choose a vehicle, the pose
// arrows cycle through the poses that fit it.

namespace game {
namespace {

std::vector<std::string> poses_of(const engine::World& world, const std::string& vehicle_name) {
    Func* saved = world.instance<Func>();
    // An empty list makes pose_stickman leave the pose as it is.
    return saved ? saved->StringNamePose(vehicle_name) : std::vector<std::string>{};
}

}  // namespace

void GamePlayCTL::pose_stickman(const std::vector<std::string>& poses) {
    StickMan* stickman = _StickManCurrent.get();
    if (!stickman || poses.empty()) return;
    // Without a reset the index may come from a longer list: 4 in a list of 3 falls back to 0.
    if (numPose < 0 || numPose >= static_cast<int>(poses.size())) numPose = 0;
    stickman->SetPose(poses[static_cast<std::size_t>(numPose)]);
}

void GamePlayCTL::SetPoseWhenSelectNewVehicle(int id, const std::string& nameVehicle, bool anim, bool reset) {
    if (reset) numPose = 0;
    // Must be set before _InstanceVehicle, whose search compares against this member and not its
    // own id argument.
    _idStringPose = id;
    _NameVehicle = nameVehicle;
    _InstanceVehicle(id, anim);
    // The showcase poses its own stickman in AnimShowMainMenu.
    if (!anim) pose_stickman(poses_of(world(), nameVehicle));
    if (engine::GameObject* panel = _PnlVehicle.get()) panel->set_active(false);
    if (!_IsAnimMainMenuIsPlay) run_services::hide_native(world());
}

void GamePlayCTL::_InstanceVehicle(int id, bool anim) {
    if (Vehicle* old = _CurrentVehicle.get()) {
        old->game_object().set_active(false);
        world().destroy(old->game_object());
    }
    _CurrentVehicle = nullptr;
    // Id 0 means on foot: the old vehicle is gone and none replaces it.
    if (id == 0) return;
    const RosterEntry* entry = nullptr;
    for (const RosterEntry& candidate : _VehiclesPrefabs) {
        if (candidate.ID == _idStringPose) {
            entry = &candidate;
            break;
        }
    }
    if (!entry) {
        engine::log::warn("no vehicle template has ID ", id, "; the stickman goes on foot");
        return;
    }
    engine::GameObject* copy = entry->prefab.instantiate(world());
    Vehicle* vehicle = copy ? copy->get_component<Vehicle>() : nullptr;
    if (!vehicle) return;
    // The showcase's caller sets the parent and foot holder itself, and must have retired the
    // previous _CurrentVehicleMainMenu, which is overwritten here.
    if (anim) {
        _CurrentVehicleMainMenu = vehicle;
        return;
    }
    _CurrentVehicle = vehicle;
    if (engine::GameObject* root = _ParentInstantiate.get()) copy->set_parent(root, true);
    // Copied at this moment, so the stickman has to be current already.
    if (StickMan* stickman = _StickManCurrent.get()) stickman->_IsUseHolderFoot = vehicle->_IsUseHolderFoot;
}

void GamePlayCTL::_NextPos() {
    const std::vector<std::string> poses = poses_of(world(), _NameVehicle);
    ++numPose;
    if (numPose >= static_cast<int>(poses.size())) numPose = 0;
    pose_stickman(poses);
    run_services::click_button(world());
}

void GamePlayCTL::_PrePos() {
    const std::vector<std::string> poses = poses_of(world(), _NameVehicle);
    --numPose;
    // With three poses, 0 steps to -1 and wraps to 2. An empty list leaves -1, which pose_stickman
    // never uses as an index.
    if (numPose < 0) numPose = static_cast<int>(poses.size()) - 1;
    pose_stickman(poses);
    run_services::click_button(world());
}

namespace {

void toggle_shop(const engine::World& world, engine::GameObject* panel, int shop) {
    if (!panel) return;
    panel->set_active(!panel->active_self());
    // Read after the toggle, so this branch is the panel just opened.
    if (panel->active_self()) {
        if (shop == 1) run_services::check_show_next_buy_vehicle(world);
        if (shop == 2) run_services::check_show_next_buy_stick(world);
        run_services::play_tween_shop(world, shop);
        run_services::show_native(world);
    } else {
        run_services::hide_native(world);
    }
    run_services::click_button(world);
}

}  // namespace

void GamePlayCTL::ShowPnlVehicle() { toggle_shop(world(), _PnlVehicle.get(), 1); }
void GamePlayCTL::ShowStickShop() { toggle_shop(world(), _PnlStickShop.get(), 2); }

}  // namespace game
