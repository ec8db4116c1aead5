// Runs of the shipped content that once never came to rest (or hung), played as `tumblewreck
// --simulate` plays them (the same seeds, the same button): each must reach the end panel within
// 30 s of game time, with every position a number. Each was found by tools/soak.py; the comment
// says what kept the body moving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/simulate.hpp"
#include "engine/assets/resources.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"

namespace game {
namespace {

constexpr double kMostGameSeconds = 30;

struct StuckRun {
    const char* what;
    int map, vehicle, stickman;
    std::vector<int> props;
    float force;
    std::uint32_t seed;
};

class RunsEnd : public ::testing::TestWithParam<StuckRun> {};

TEST_P(RunsEnd, ReachTheEndPanelWithinHalfAMinute) {
    const StuckRun& c = GetParam();
    engine::MemoryPreferenceStore store;
    engine::install_preferences(&store);
    app::SimulationRun run;
    run.choice = app::RunChoice{c.map, c.stickman, c.vehicle, c.props};
    run.force = c.force;
    run.seed = c.seed;
    const app::SimulationResult result = app::simulate_run(run, store, engine::Resources::built_in_root());
    engine::install_preferences(nullptr);
    ASSERT_TRUE(result.started) << result.error;
    const auto line = nlohmann::json::parse(result.json);
    EXPECT_TRUE(line["completed"].get<bool>()) << c.what << ": still moving after 60 s: " << line["restless"].dump();
    EXPECT_LE(line["game_seconds"].get<double>(), kMostGameSeconds) << c.what;
    EXPECT_EQ(line["nan_positions"].get<int>(), 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Soak, RunsEnd,
    ::testing::Values(
        // The torso, torn from the head, lay on a plate of the roof lift and rode it up and down.
        StuckRun{"Skyline, sled, bombs in the slots", 11, 7, 1, {2, 2, 2}, 1, 1687},
        // Held by the scooter's grips, the body lay on the log belt, which set its feet and
        // arms going at 5 m/s every step while it went nowhere.
        StuckRun{"Sawmill, scooter", 5, 4, 1, {}, 1, 26682},
        // The truck stuck high on the lava slope's lip, spinning its wheels, its rider's legs
        // through its floor into the rock, shaken for ever.
        StuckRun{"Volcano, truck at half a bar", 10, 17, 7, {}, 0.5f, 7470},
        // The body lay against the end of the air duct's first belt, which set it going into
        // itself at 8 m/s every step.
        StuckRun{"Rooftops, skateboard, double saws in the slots", 4, 1, 3, {14, 14, 14}, 0.5f, 12385},
        // A torn body lay over the hinge end of the second spring lever, which re-armed under it
        // and tripped again every second.
        StuckRun{"Skyline, dirt bike, boosters in the slots", 11, 15, 10, {6, 6, 6}, 1, 23071},
        // The body lay rocking on the edge of a belt in a slot, and the belt carried it afresh
        // at every touch, once a second.
        StuckRun{"Factory, moto at half a bar, belts in the slots", 7, 14, 9, {12, 12, 12}, 0.5f, 5042664},
        // A chain in a slot caught an arm between two links; the body shook there for ever.
        StuckRun{"Skyline, bathtub, chain balls in the slots", 11, 8, 1, {9, 9, 9}, 1, 1015643},
        // An arrow stuck in a limb lying on the caldera floor was pressed into the rock.
        StuckRun{"Volcano, shopping cart, turrets in the slots", 10, 2, 5, {10, 10, 10}, 1, 29044},
        // A thigh caught in the face of tower D, pushed through it by the line and put back by
        // the anti-tunnelling every step: the body hung in the alley.
        StuckRun{"Skyline, skateboard, boosters in the slots", 11, 1, 4, {6, 6, 6}, 1, 10028265},
        // An arrow stuck in the cart's broken-off wheel, spinning at the engine's limit: with
        // stuck arrows that touched nothing, the two blew up to positions that were not numbers
        // and the run hung.
        StuckRun{"Harbor, shopping cart, pistons in the slots", 8, 2, 8, {11, 11, 11}, 1, 10011190},
        // A foot caught against the side of the lawn's bounce pad, kicked at every new touch.
        StuckRun{"Backyard, Vespa, spring levers in the slots", 1, 13, 2, {7, 7, 7}, 1, 20066954},
        // A leg of the body lying beside the pad in a slot on quay B rested on the pad, was
        // kicked up and fell back onto it every second.
        StuckRun{"Harbor, quad bike, bounce pads in the slots", 8, 10, 2, {4, 4, 4}, 1, 50016162},
        // An arrow stuck in a limb snapped out under a load and blew up to positions that were
        // not numbers: Box2D stopped the game on them.
        StuckRun{"Canyon, shopping cart, chain balls in the slots", 6, 2, 9, {9, 9, 9}, 1, 40011183},
        // The body lay in the lava pit against the saw in its slot, dragged into the housing and
        // cut every step.
        StuckRun{"Volcano, go kart at half a bar, saws in the slots", 10, 6, 4, {3, 3, 3}, 0.5f, 60040755},
        // An arrow welded to the cart's caster, a long arm on a body of almost no inertia: the
        // solver lost the weld and flung the two thirty metres in one step, then to positions
        // that were no numbers, and Box2D stopped the game. A joint stretched past ten metres
        // now breaks.
        StuckRun{"Volcano, shopping cart, chain balls in the slots", 10, 2, 5, {9, 9, 9}, 1, 70099037},
        // The same kind of lost weld: the cart's front wheel was pushed with a force that was no
        // number, and Box2D spun for ever.
        StuckRun{"Volcano, shopping cart, crates in the slots", 10, 2, 3, {1, 1, 1}, 1, 95004227}));

}  // namespace
}  // namespace game
