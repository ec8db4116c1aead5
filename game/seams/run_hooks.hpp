#pragma once
// How the body, the vehicle, the level and its hazards reach the run and the saved switches of
// their own world. Each call is skipped when the run controller or the saved-state holder is not
// installed there (the menu showcase before a run, tests), and a missing holder reads as the
// switches' defaults: sound on, slow motion on.

#include <optional>
#include <string>

#include "engine/core/world.hpp"
#include "game/seams/mission_goal.hpp"
#include "game/seams/run_control.hpp"
#include "game/state/func.hpp"

namespace game::run_hooks {

inline RunControl* run(const engine::World& world) { return world.instance<RunControl>(); }

inline void add_score(const engine::World& world, int amount, ScoreEnum type) {
    if (RunControl* control = run(world)) control->AddScore(amount, type);
}
// A registered hit of `points` on the body at `at` (world): the run may show and shake it.
inline void felt_hit(const engine::World& world, int points, engine::Vec3 at) {
    if (RunControl* control = run(world)) control->felt_hit(points, at);
}
inline void end(const engine::World& world) {
    if (RunControl* control = run(world)) control->_End();
}
inline void stop_end(const engine::World& world) {
    if (RunControl* control = run(world)) control->StopEnd();
}
inline void enable_eject(const engine::World& world, bool enable) {
    if (RunControl* control = run(world)) control->EnableEject(enable);
}
inline void change_slow_time(const engine::World& world) {
    if (RunControl* control = run(world)) control->ChangeSlowTime();
}
inline engine::GameObject* follow_target(const engine::World& world) {
    RunControl* control = run(world);
    return control ? control->follow_target() : nullptr;
}
// A prop slot was tapped.
inline void get_posi_set_prop(const engine::World& world, PropHolder& slot) {
    if (RunControl* control = run(world)) control->GetPosiSetProp(slot);
}
// From launch until the next reset.
inline bool is_start_game(const engine::World& world) {
    RunControl* control = run(world);
    return control && control->is_start_game();
}
inline int vehicle_mission(const engine::World& world) {
    RunControl* control = run(world);
    return control ? control->vehicle_mission() : 0;
}
inline void set_vehicle_mission(const engine::World& world, int speed) {
    if (RunControl* control = run(world)) control->set_vehicle_mission(speed);
}
// The menu showcase plays: no points, no missions, no body sounds, no slow motion.
inline bool showcase_playing(const engine::World& world) {
    RunControl* control = run(world);
    return control && control->showcase_plays();
}

// Saved switches are 1 on and -1 off.
inline bool sound_off(const engine::World& world) {
    const Func* saved = world.instance<Func>();
    return saved && static_cast<float>(saved->Sound) == -1.0f;
}
inline bool slow_motion_off(const engine::World& world) {
    const Func* saved = world.instance<Func>();
    return saved && static_cast<float>(saved->Slow) == -1.0f;
}
inline bool reduced_motion(const engine::World& world) {
    const Func* saved = world.instance<Func>();
    return saved && static_cast<float>(saved->ReducedMotion) != -1.0f;  // as its switch shows it
}

// The active mission's goal: the mission controller's when the world has one, else the goal the
// saved name stands for (none for an empty or unknown name).
inline std::optional<GoalType> mission_goal(const engine::World& world) {
    if (const MissionGoal* missions = world.instance<MissionGoal>()) return missions->mission_type();
    const Func* saved = world.instance<Func>();
    if (!saved) return std::nullopt;
    return goal_named(static_cast<std::string>(saved->MissionSaveName));
}

// The active mission counts bone breaks of this body-part kind ("Leg", "Arm", "Spine", "Head").
inline bool bones_mission_counts(const engine::World& world, const std::string& kind) {
    const Func* saved = world.instance<Func>();
    if (!saved || mission_goal(world) != GoalType::Bones) return false;
    return static_cast<std::string>(saved->PartBreakBoneMission) == kind;
}

// The active mission is the vehicle's best speed.
inline bool velocity_mission_active(const engine::World& world) {
    return mission_goal(world) == GoalType::Velocity;
}

}  // namespace game::run_hooks
