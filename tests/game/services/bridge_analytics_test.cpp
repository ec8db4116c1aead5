// The facade's analytics: each Parameter becomes the one value it was given, or is left out;
// events and user properties wait for nothing and are dropped until the configuration's read.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "services_fixture.hpp"

namespace game {
namespace {

using Value = std::variant<std::string, std::int64_t, double>;

// Follows analytics calls from the facade, and from the bridge helpers that find it through the
// world, to a log that records what was sent. ischeckFirebase is the gate: calls made while it is
// false leave no trace, so tests about content raise it first. The preference store is installed
// before the facade is made, and taken out again when the fixture ends.
struct FacadeAnalytics : ::testing::Test {
    engine::MemoryPreferenceStore store;
    engine::World world;
    testing::AnalyticsLog analytics;
    BridgeController* facade = nullptr;

    FacadeAnalytics() {
        engine::install_preferences(&store);
        world.install_instance<AnalyticsService>(analytics);
        facade = &world.create("BridgeController").add_component<BridgeController>();
    }
    ~FacadeAnalytics() override { engine::install_preferences(nullptr); }
};

TEST_F(FacadeAnalytics, ParametersKeepTheOneValueTheyWereGivenInOrder) {
    struct Case {
        Parameter given;
        // When this is false the parameter must be missing from the event, and value is not looked
        // at.
        bool sent;
        Value value;
    };
    // An empty text and a number of exactly -1, whole or real, count as no value. The neighbours
    // show how narrow that is: 0 and -2 are sent, and so is "-1" given as text.
    const std::vector<Case> cases = {
        {Parameter("inter", "NoFill"), true, std::string("NoFill")},
        {Parameter("count", 7), true, std::int64_t{7}},
        {Parameter("zero", 0), true, std::int64_t{0}},
        {Parameter("value", 0.0125), true, 0.0125},
        {Parameter("empty", ""), false, {}},
        {Parameter("minus_one", -1), false, {}},
        {Parameter("minus_one_real", -1.0), false, {}},
        {Parameter("minus_two", -2), true, std::int64_t{-2}},
        {Parameter("text_minus_one", "-1"), true, std::string("-1")},
    };
    facade->ischeckFirebase = true;
    std::vector<Parameter> given;
    for (const Case& c : cases) given.push_back(c.given);
    facade->TrackingDataGame("ad_inter_fail", given);
    ASSERT_EQ(analytics.events.size(), 1u);
    const auto& sent = analytics.events[0].parameters;
    // Walks the sent list while the loop walks the given one, moving on only for cases that are
    // sent. Of the nine given, three are left out, so it ends at 6, which must also be the size of
    // the sent list.
    std::size_t next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.key);
        if (!c.sent) continue;
        // An assertion, so a list that is too short stops the test before it is indexed past its
        // end.
        ASSERT_LT(next, sent.size());
        EXPECT_EQ(sent[next].name, c.given.key);
        EXPECT_EQ(sent[next].value, c.value);
        ++next;
    }
    EXPECT_EQ(next, sent.size()) << "the parameters with no value are left out";
}

TEST_F(FacadeAnalytics, TheTextWinsOverANumberGivenBesideIt) {
    facade->ischeckFirebase = true;
    Parameter both("p", "text");
    // The constructor filled in the text alone; the numbers are added by hand to give one
    // parameter several values. The order of choice is text, then the whole number, then the real
    // one: the first parameter sends "text" and the second sends 4, not 2.5.
    both.int_value = 3;
    both.float_value = 2.5;
    Parameter number("q", 4);
    number.float_value = 2.5;
    facade->TrackingDataGame("e", {both, number});
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].parameters[0].value, Value(std::string("text")));
    EXPECT_EQ(analytics.events[0].parameters[1].value, Value(std::int64_t{4}));
}

TEST_F(FacadeAnalytics, NothingGoesOutBeforeTheConfigurationsRead) {
    // Both ways in are tried, the facade's own methods and the bridge helpers, so neither can slip
    // past the gate.
    facade->TrackingDataGame("ad_inter_load");
    facade->TrackingDataGame("ad_inter_fail", {Parameter("inter", "NoFill")});
    facade->UserPropertyData("level", 1);
    bridge::track(world, "session_play_1");
    bridge::user_property(world, "level", 1);
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_TRUE(analytics.properties.empty());

    facade->ischeckFirebase = true;
    facade->TrackingDataGame("ad_inter_load");
    bridge::user_property(world, "level", 1);
    bridge::user_property(world, "level", -12);
    // One event, although others were tracked earlier: calls made before the gate opened are lost,
    // not queued and sent late.
    EXPECT_EQ(analytics.names(), std::vector<std::string>{"ad_inter_load"});
    EXPECT_TRUE(analytics.events[0].parameters.empty());
    EXPECT_EQ(analytics.properties, (std::vector<std::pair<std::string, std::string>>{{"level", "1"}, {"level", "-12"}}));
}

}  // namespace
}  // namespace game
