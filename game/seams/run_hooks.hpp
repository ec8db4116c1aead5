#pragma once
// How the body, the vehicle, the level and its hazards reach the run and the saved switches of
// their own world. Each call is skipped when the run controller or the saved-state holder is not
// installed there (the menu showcase before a run, tests), and a missing holder reads as the
// switches' defaults: sound on, slow motion on.

#include <string>

#include "engine/core/world.hpp"
#include "game/seams/run_control.hpp"
#include "game/state/func.hpp"

namespace game::run_hooks {

inline RunControl* run(const engine::World& world) { return world.instance<RunControl>(); }

inline void AddScore(const engine::World& world, int amount, ScoreEnum type) {
    if (RunControl* control = run(world)) control->AddScore(amount, type);
}
inline void End(const engine::World& world) {
    if (RunControl* control = run(world)) control->_End();
}
inline void StopEnd(const engine::World& world) {
    if (RunControl* control = run(world)) control->StopEnd();
}
inline void EnableEject(const engine::World& world, bool enable) {
    if (RunControl* control = run(world)) control->EnableEject(enable);
}
inline void ChangeSlowTime(const engine::World& world) {
    if (RunControl* control = run(world)) control->ChangeSlowTime();
}
inline engine::GameObject* StickManFollowTarget(const engine::World& world) {
    RunControl* control = run(world);
    return control ? control->StickManFollowTarget() : nullptr;
}
// From launch until the next reset.
inline bool IsStartGame(const engine::World& world) {
    RunControl* control = run(world);
    return control && control->IsStartGame();
}
inline int VehicleMisison(const engine::World& world) {
    RunControl* control = run(world);
    return control ? control->VehicleMisison() : 0;
}
inline void SetVehicleMisison(const engine::World& world, int speed) {
    if (RunControl* control = run(world)) control->SetVehicleMisison(speed);
}
// The menu showcase plays: no points, no missions, no body sounds, no slow motion.
inline bool ShowcasePlaying(const engine::World& world) {
    RunControl* control = run(world);
    return control && control->ShowcasePlays();
}

// Saved switches are 1 on and -1 off.
inline bool SoundOff(const engine::World& world) {
    const Func* saved = world.instance<Func>();
    return saved && static_cast<float>(saved->Sound) == -1.0f;
}
inline bool SlowMotionOff(const engine::World& world) {
    const Func* saved = world.instance<Func>();
    return saved && static_cast<float>(saved->Slow) == -1.0f;
}

// The active mission counts bone breaks of this body-part kind ("Leg", "Arm", "Spine", "Head").
// The mission controller keeps its goal in step with the saved goal name (it resolves the goal
// from that name at start-up and saves the name whenever the goal changes), so the saved name
// answers the same as the controller's current goal.
inline bool BonesMissionCounts(const engine::World& world, const std::string& kind) {
    const Func* saved = world.instance<Func>();
    if (!saved) return false;
    return static_cast<std::string>(saved->MissionSaveName) == "Bones" &&
           static_cast<std::string>(saved->PartBreakBoneMission) == kind;
}

// The active mission is the vehicle's best speed (read from the saved goal name, as above).
inline bool VelocityMissionActive(const engine::World& world) {
    const Func* saved = world.instance<Func>();
    return saved && static_cast<std::string>(saved->MissionSaveName) == "Velocity";
}

}  // namespace game::run_hooks
