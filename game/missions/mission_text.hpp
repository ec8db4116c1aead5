#pragma once
// A mission's goal as the player reads it: "Break 6 leg bones in one run" — the goal's verb, the
// target (with the body-part group for bones: "6 leg"), the goal's noun in its form for the
// target, and for a one-time mission the one-run ending, all in the language now in use.

#include <string>

#include "game/seams/mission_goal.hpp"

namespace game {

std::string mission_goal_text(GoalType type, float EndCount, const std::string& group, bool one_time);

}  // namespace game
