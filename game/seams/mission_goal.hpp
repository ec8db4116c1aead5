#pragma once
// The goal kinds of a mission, saved by their exact names, and what the body and the vehicle ask
// of the mission controller (MissionSet): the active mission's goal. The controller installs
// itself in its world (World::instance<MissionGoal>()); the run hooks fall back on the saved goal
// name in worlds without one (game/seams/run_hooks.hpp).

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class GoalType { Score = 0, Bones = 1, Flips = 2, Air = 3, VehicleParts = 4, ScoreWithoutVehicle = 5, Velocity = 6 };

inline constexpr std::array<std::string_view, 7> kGoalNames{"Score",        "Bones",
                                                            "Flips",        "Air",
                                                            "VehicleParts", "ScoreWithoutVehicle",
                                                            "Velocity"};

inline std::string goal_name(GoalType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kGoalNames.size() ? std::string(kGoalNames[index]) : std::string();
}

// The goal whose name is exactly `name` (case counts), in declaration order; none for others.
inline std::optional<GoalType> goal_named(std::string_view name) {
    for (std::size_t i = 0; i < kGoalNames.size(); ++i)
        if (kGoalNames[i] == name) return static_cast<GoalType>(i);
    return std::nullopt;
}

class MissionGoal {
public:
    virtual ~MissionGoal() = default;
    // The active mission's goal (the controller's _MissionType).
    virtual GoalType mission_type() const = 0;
};

}  // namespace game
