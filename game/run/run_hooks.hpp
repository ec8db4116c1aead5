#pragma once
// How the body reaches the run and the saved switches. Each call is skipped when the run
// controller or the saved-state holder does not exist (the menu showcase before a run, tests),
// and a missing holder reads as the switches' defaults: sound on, slow motion on.

#include <string>

#include "game/run/run_control.hpp"
#include "game/state/func.hpp"

namespace game::run_hooks {

inline void AddScore(int amount, ScoreEnum type) {
    if (RunControl::current) RunControl::current->AddScore(amount, type);
}
inline void End() {
    if (RunControl::current) RunControl::current->_End();
}
inline void StopEnd() {
    if (RunControl::current) RunControl::current->StopEnd();
}
inline void EnableEject(bool enable) {
    if (RunControl::current) RunControl::current->EnableEject(enable);
}
inline void ChangeSlowTime() {
    if (RunControl::current) RunControl::current->ChangeSlowTime();
}
inline engine::GameObject* StickManFollowTarget() {
    return RunControl::current ? RunControl::current->StickManFollowTarget() : nullptr;
}
// From launch until the next reset.
inline bool IsStartGame() { return RunControl::current && RunControl::current->IsStartGame(); }
inline int VehicleMisison() { return RunControl::current ? RunControl::current->VehicleMisison() : 0; }
inline void SetVehicleMisison(int speed) {
    if (RunControl::current) RunControl::current->SetVehicleMisison(speed);
}
// The menu showcase plays: no points, no missions, no body sounds, no slow motion.
inline bool ShowcasePlaying() { return RunControl::current && RunControl::current->ShowcasePlays(); }

// Saved switches are 1 on and -1 off.
inline bool SoundOff() { return Func::_instance && static_cast<float>(Func::_instance->Sound) == -1.0f; }
inline bool SlowMotionOff() { return Func::_instance && static_cast<float>(Func::_instance->Slow) == -1.0f; }

// The active mission counts bone breaks of this body-part kind ("Leg", "Arm", "Spine", "Head").
// The mission controller keeps its goal in step with the saved goal name (it resolves the goal
// from that name at start-up and saves the name whenever the goal changes), so the saved name
// answers the same as the controller's current goal.
inline bool BonesMissionCounts(const std::string& kind) {
    if (!Func::_instance) return false;
    return static_cast<std::string>(Func::_instance->MissionSaveName) == "Bones" &&
           static_cast<std::string>(Func::_instance->PartBreakBoneMission) == kind;
}

// The active mission is the vehicle's best speed (read from the saved goal name, as above).
inline bool VelocityMissionActive() {
    return Func::_instance && static_cast<std::string>(Func::_instance->MissionSaveName) == "Velocity";
}

}  // namespace game::run_hooks
