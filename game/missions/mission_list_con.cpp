/*
 * Builds the table of candidate missions, rolling fresh targets from the given random stream on
 * every call. CreateNewMission picks one row and saves its values; the other rows are thrown away.
 */
#include "game/missions/mission_list_con.hpp"

#include "engine/core/random.hpp"

namespace game {

std::vector<MissionListCon> mission_candidates(engine::Random& random) {
    // Both ends are included: n(1, 10) gives 1 to 10, so the first row's target runs from 2000 to
    // 20000 in steps of 2000.
    const auto n = [&random](int low, int high) { return random.whole(low, high); };
    using G = GoalType;
    // Listed in this order, one draw per row, so a seed gives the same mission every time.
    std::vector<MissionListCon> rows;
    rows.reserve(21);
    rows.emplace_back(G::Score, true, 2000 * n(1, 10), "");
    rows.emplace_back(G::Score, false, 10000 * n(1, 10), "");
    rows.emplace_back(G::ScoreWithoutVehicle, true, 2000 * n(1, 10), "");
    rows.emplace_back(G::ScoreWithoutVehicle, false, 10000 * n(1, 10), "");
    rows.emplace_back(G::Air, true, n(2, 6), "");
    rows.emplace_back(G::Air, false, 5 * n(1, 5), "");
    rows.emplace_back(G::Flips, true, n(1, 5), "");
    rows.emplace_back(G::Flips, false, 3 * n(1, 10), "");
    rows.emplace_back(G::VehicleParts, true, n(1, 4), "");
    rows.emplace_back(G::VehicleParts, false, 10 * n(1, 9), "");
    rows.emplace_back(G::Velocity, true, 10 * n(1, 10) + 10, "");
    // Steps of 4 starting at 1: a draw of 1 gives 1, 2 gives 5 and 9 gives 33.
    rows.emplace_back(G::Bones, true, 4 * n(1, 9) - 3, "");
    rows.emplace_back(G::Bones, false, 20 * n(1, 10), "");
    rows.emplace_back(G::Bones, true, 2 * n(1, 5), "Leg");
    rows.emplace_back(G::Bones, false, 20 * n(1, 5), "Leg");
    rows.emplace_back(G::Bones, true, 2 * n(1, 5), "Arm");
    rows.emplace_back(G::Bones, false, 20 * n(1, 5), "Arm");
    // The range holds only 1, so this target is always 2.
    rows.emplace_back(G::Bones, true, 2 * n(1, 1), "Spine");
    rows.emplace_back(G::Bones, false, 20 * n(1, 5), "Spine");
    rows.emplace_back(G::Bones, true, 2 * n(1, 5), "Head");
    rows.emplace_back(G::Bones, false, 20 * n(1, 5), "Head");
    return rows;
}

}  // namespace game
