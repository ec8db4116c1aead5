#pragma once
// One mission that can be drawn: its goal, its mode, its target and, for bone breaks, the
// body-part group it counts ("Leg", "Arm", "Spine", "Head"; empty for any bone).

#include <string>
#include <utility>
#include <vector>

#include "game/seams/mission_goal.hpp"

namespace engine {
class Random;
}

namespace game {

class MissionListCon {
public:
    MissionListCon(GoalType type, bool oneTime, int endMissionCount, std::string nameBreak)
        : Type(type), IsOneTime(oneTime), EndMissionCount(endMissionCount), NameBreak(std::move(nameBreak)) {}

    GoalType Type;
    bool IsOneTime;
    int EndMissionCount;
    std::string NameBreak;
};

// The 21 missions a new one is drawn from, each target drawn from its own range now.
std::vector<MissionListCon> mission_candidates(engine::Random& random);

// Whether a mission of this goal can be drawn with this many vehicles unlocked: the vehicle's
// own goals need a vehicle beyond the one everybody starts with.
inline bool mission_drawable(GoalType type, std::size_t unlocked_vehicles) {
    const bool needs_vehicle = type == GoalType::VehicleParts || type == GoalType::Velocity;
    return !needs_vehicle || unlocked_vehicles > 1;
}

}  // namespace game
