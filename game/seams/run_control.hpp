#pragma once
// What the body, the vehicle and the level tell the run while it goes on (points, rest, the
// eject button) and what they ask of it (is the run launched, is the menu showcase playing, the
// vehicle's best speed of this try). The run controller implements it and installs itself in its
// world (World::instance<RunControl>()); with none installed, callers skip their call, as the
// game skips any controller that does not exist (game/seams/run_hooks.hpp).

#include "engine/base/math.hpp"

namespace engine {
class GameObject;
}

namespace game {

class PropHolder;

// Score categories, with their whole-number values.
enum class ScoreEnum { Regular = 0, BoneBreak = 1, Dismembered = 2, VehicleBreak = 3, Air = 4, Flip = 5 };

class RunControl {
public:
    virtual ~RunControl() = default;

    // Adds `amount` points of category `type` to the run.
    virtual void AddScore(int amount, ScoreEnum type) = 0;
    // A hit on the body worth `points`, at `at` in the world; only felt, never scored.
    virtual void felt_hit(int /*points*/, engine::Vec3 /*at*/) {}
    // The body came to rest: start the end-of-run countdown.
    virtual void _End() = 0;
    // The body moves again: cancel the countdown.
    virtual void StopEnd() = 0;
    virtual void EnableEject(bool enable) = 0;
    // True while the menu showcase plays (the run's _IsAnimMainMenuIsPlay): no points, best scores, missions or body sounds.
    virtual bool showcase_plays() const = 0;

    // True from launch until the next reset or game start (speed-up ground pushes only then).
    virtual bool is_start_game() const { return false; }
    // Best forward speed of the vehicle in this try, whole metres per second (speed mission).
    virtual int vehicle_mission() const { return 0; }
    virtual void set_vehicle_mission(int) {}
    // Starts the freeze-frame (slow-motion surfaces, steam, bombs in the showcase).
    virtual void ChangeSlowTime() {}
    // The current stickman's camera-follow point (what arrow turrets aim at); none between runs.
    virtual engine::GameObject* follow_target() const { return nullptr; }
    // A prop slot of the map was tapped: open the prop choice for it.
    virtual void GetPosiSetProp(PropHolder& /*PropPlace*/) {}
};

}  // namespace game
