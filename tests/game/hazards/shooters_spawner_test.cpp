// The spawner: nothing to drop, what it drops (where, turned how, how fast), and a reset that
// stops the drops and takes the dropped bodies away (also through the map).

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/hazards/spawner.hpp"
#include "game/level/map.hpp"
#include "shooters_fixture.hpp"

namespace game::testing {
namespace {

// Drives a spawner with short delays and checks each body it drops. Spawn() starts a timed
// sequence that adds bodies to _ListSpawn, and the tests step frame by frame and watch that list
// grow. This lets them see a body's place, turn and speed before physics changes them, and measure
// the waits between drops. The last test starts and resets the spawner through the Map above it.
// Positions are compared with this point, the centre of the zone.
const engine::Vec3 kAt{3, 20, 0};

// The spawner stays idle until Spawn() is called, so a test can still change its fields after this
// returns. A parent is needed only when a Map is to find it.
Spawner& make_spawner(ShootersWorld& shooters, int amount, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = shooters.world.create("Spawner", parent);
    object.transform().set_position(kAt);
    Spawner& spawner = object.add_component<Spawner>();
    // Full width and height, centred on the spawner: bodies appear within 3 m to each side and 1 m
    // up or down.
    spawner._zone = {6, 2};
    spawner._amount = amount;
    spawner._PrefabsSpawner = {shooters.ref("Props/Parts/Rock"), shooters.ref("Props/Parts/Barrel"),
                               shooters.ref("Props/Parts/Log")};
    spawner._minDelay = 0.1f;
    spawner._maxDelay = 0.3f;
    spawner._minStartSpeed = 2;
    spawner._maxStartSpeed = 5;
    return spawner;
}

// Covers the two empty cases apart, each in a new world: templates with an amount of 0, then an
// amount of 4 with no templates.
TEST(ShootersSpawner, DropsNothingWithNoAmountOrNoTemplates) {
    for (const bool empty_list : {false, true}) {
        ShootersWorld shooters;
        Spawner& spawner = make_spawner(shooters, empty_list ? 4 : 0);
        if (empty_list) spawner._PrefabsSpawner.clear();
        shooters.step();
        spawner.Spawn();
        shooters.run_for(2);
        EXPECT_TRUE(spawner._ListSpawn.empty());
        EXPECT_EQ(spawner.game_object().child_count(), 0u);
        EXPECT_FALSE(spawner._DoSpwawn.running()) << "the sequence ends";
    }
}

TEST(ShootersSpawner, DropsItsAmountInsideTheZoneTurnedWholeDegreesThrownDownInRange) {
    // A fixed seed makes the draws repeatable. With another one, twelve drops could miss one of
    // the three templates checked for below.
    ShootersWorld shooters(7);
    Spawner& spawner = make_spawner(shooters, 12);
    shooters.step();
    spawner.Spawn();
    std::set<std::string> kinds;
    std::size_t checked = 0;
    // Twelve drops need at most eleven waits of 0.3 s, a little over 3 s. The 600 frames, 10 s,
    // only keep a stalled spawner from looping forever.
    for (int frame = 0; frame < 600 && checked < 12; ++frame) {
        // A drop happens after Update, so no physics step has moved the newest body yet.
        for (; checked < spawner._ListSpawn.size(); ++checked) {
            engine::GameObject* body = spawner._ListSpawn[checked].get();
            ASSERT_NE(body, nullptr);
            kinds.insert(body->template_path());
            EXPECT_EQ(body->parent(), &spawner.game_object());
            const engine::Vec3 at = body->transform().position();
            EXPECT_LE(std::abs(at.x - kAt.x), 3.0f);
            EXPECT_LE(std::abs(at.y - kAt.y), 1.0f);
            const float degrees = body->transform().rotation();
            const float whole = std::round(degrees);
            EXPECT_NEAR(degrees, whole, 1e-3f);
            EXPECT_TRUE(whole >= 0 && whole <= 359) << degrees;
            const engine::Vec3 v = body->get_component<engine::Rigidbody>()->velocity();
            EXPECT_FLOAT_EQ(v.x, 0);
            EXPECT_GE(-v.y, 2.0f - 1e-4f);
            EXPECT_LE(-v.y, 5.0f + 1e-4f);
        }
        shooters.step();
    }
    EXPECT_EQ(checked, 12u);
    EXPECT_EQ(kinds.size(), 3u) << "every template comes up in twelve drops";
    // More than three times the longest wait, so a thirteenth drop would have shown up.
    shooters.run_for(1);
    EXPECT_EQ(spawner._ListSpawn.size(), 12u) << "no more than its amount";
    EXPECT_FALSE(spawner._DoSpwawn.running());
}

// Times each drop by the frame in which the list grew, and compares it with the one before.
TEST(ShootersSpawner, WaitsBetweenDropsWithinTheDelays) {
    ShootersWorld shooters(3);
    Spawner& spawner = make_spawner(shooters, 10);
    shooters.step();
    spawner.Spawn();
    double last = shooters.world.time().time();
    std::size_t seen = spawner._ListSpawn.size();
    ASSERT_EQ(seen, 1u) << "the first drop comes at once";
    while (spawner._ListSpawn.size() < 10 && shooters.world.time().time() < 10) {
        shooters.step();
        if (spawner._ListSpawn.size() == seen) continue;
        const double gap = shooters.world.time().time() - last;
        EXPECT_GE(gap, 0.1 - 1e-6);
        // A 0.3 s wait can end up to one frame late, at about 0.317 s. The extra half frame
        // absorbs rounding, for a limit of 0.325 s.
        EXPECT_LE(gap, 0.3 + 1.5 / 60.0);  // the wait ends on the first frame past it
        last = shooters.world.time().time();
        seen = spawner._ListSpawn.size();
    }
    EXPECT_EQ(seen, 10u);
}

TEST(ShootersSpawner, ResetStopsTheDropsAndTakesTheBodiesAway) {
    ShootersWorld shooters;
    engine::GameObject& level = shooters.world.create("Level");
    Map& map = level.add_component<Map>();
    Spawner& spawner = make_spawner(shooters, 20, &level);
    shooters.step();
    map.Spawner();
    // One second allows roughly 4 to 11 drops at these delays, so the reset lands in the middle of
    // the sequence of 20.
    shooters.run_for(1);
    // A copy, because the reset empties the spawner's own list. The refs read null once their
    // objects are destroyed.
    const std::vector<engine::Ref<engine::GameObject>> dropped = spawner._ListSpawn;
    ASSERT_GE(dropped.size(), 3u);
    ASSERT_LT(dropped.size(), 20u);

    map.MapReset();
    EXPECT_TRUE(spawner._ListSpawn.empty());
    EXPECT_FALSE(spawner._DoSpwawn.running());
    // The list is empty at once, but the bodies themselves are checked only after a frame has run.
    shooters.step();
    for (const auto& body : dropped) EXPECT_EQ(body.get(), nullptr);
    // Ten times the longest wait: a sequence that survived the reset would have dropped something
    // by now.
    shooters.run_for(3);
    EXPECT_TRUE(spawner._ListSpawn.empty());
    EXPECT_EQ(spawner.game_object().child_count(), 0u);

    // The next launch drops a full set again.
    map.Spawner();
    // Twenty drops need nineteen waits, at most about 6 s with frame rounding.
    shooters.run_for(8);
    EXPECT_EQ(spawner._ListSpawn.size(), 20u);
}

}  // namespace
}  // namespace game::testing
