/*
 * Assembles a mission's goal sentence from translated words and its target number. The order is
 * fixed: verb, number, body-part group for bones, noun, then the one-time ending. A one-time Leg
 * mission with target 8 joins the texts for Break, 8, Leg, bones and atonce with single spaces.
 */
#include "game/missions/mission_text.hpp"

#include <iterator>

#include "game/i18n/decimal_text.hpp"
#include "game/i18n/game_language.hpp"

namespace game {
namespace {

// Both members are keys for GameLanguage, not text to show.
struct GoalWords {
    const char* verb;
    const char* noun;
};

// Indexed by GoalType.
constexpr GoalWords kWords[] = {
    {"Get", "Points"},         {"Break", "bones"},
    {"Do", "flips"},           {"Hold", "seconds"},
    {"Break", "vehicleparts"}, {"Get", "pointswithoutvehicle"},
    {"Reach", "velocity"},
};

}  // namespace

std::string mission_goal_text(GoalType type, float EndCount, const std::string& group, bool one_time) {
    const auto index = static_cast<std::size_t>(type);
    // A goal without a row gives an empty text instead of reading past the table.
    if (index >= std::size(kWords)) return {};
    const GoalWords& words = kWords[index];
    std::string text = GameLanguage::getText(words.verb);
    text += ' ';
    text += shortest_decimal(EndCount);
    // Any bone leaves the group empty, and the text keeps both spaces around it.
    if (type == GoalType::Bones) {
        text += ' ';
        text += GameLanguage::getText(group);
    }
    text += ' ';
    text += GameLanguage::count_word(EndCount, words.noun);
    if (one_time) {
        text += ' ';
        text += GameLanguage::getText("atonce");
    }
    return text;
}

}  // namespace game
