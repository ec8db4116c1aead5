// Opening a run straight from the command line: the chosen shop props go into the map's slots.
#include <gtest/gtest.h>

#include "game/level/prop.hpp"
#include "tests/game/run/run_fixture.hpp"

namespace game {
namespace {

using testing::RunFixture;

// Slots are filled by position, so the 0 in the middle must leave slot 1 empty rather than move
// the third prop forward. The slots variable refers to the controller's own list, not a copy, so
// the checks after the replay read what the list holds by then.
TEST(QuickRun, PutsTheGivenPropsIntoTheSlotsInOrderAndKeepsThemOnReplay) {
    RunFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    auto error = app::start_run(fixture.world, app::RunChoice{1, 1, 0, {1, 0, 1}});
    ASSERT_FALSE(error) << error->message;
    fixture.frames(1);
    const auto& slots = fixture.run()._PropHolder;
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_TRUE(slots[0]->_PropCurrent);
    EXPECT_FALSE(slots[1]->_PropCurrent) << "prop 0 leaves its slot empty";
    EXPECT_TRUE(slots[2]->_PropCurrent);

    fixture.run().ReplayGame();
    fixture.frames(1);
    EXPECT_TRUE(slots[0]->_PropCurrent && slots[2]->_PropCurrent) << "a new try puts the props back";
}

TEST(QuickRun, RefusesPropsItCannotPlace) {
    struct Case {
        std::vector<int> props;
        std::string says;
    };
    // Each case breaks one rule alone: four props of a known ID for three slots, then a single
    // prop that would fit but has an unknown ID.
    for (const Case& c : {Case{{1, 1, 1, 1}, "map 1 has 3 prop slots, 4 props were given"},
                          Case{{99}, "there is no prop with ID 99"}}) {
        RunFixture fixture;
        ASSERT_TRUE(fixture.loaded);
        auto error = app::start_run(fixture.world, app::RunChoice{1, 1, 0, c.props});
        ASSERT_TRUE(error);
        EXPECT_EQ(error->message, c.says);
        EXPECT_EQ(app::exit_code(*error), 2) << "a choice the tables do not have is the asker's mistake";
    }
}

}  // namespace
}  // namespace game
