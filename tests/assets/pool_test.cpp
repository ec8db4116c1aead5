// The object pool: reuse, taking copies back, and copies that die while out.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/object_pool.hpp"
#include "engine/core/world.hpp"
#include "log_capture.hpp"
#include "test_components.hpp"

namespace engine {
namespace {

using assets_test::Assets;
using assets_test::Counter;
using assets_test::LogCapture;
using ::testing::HasSubstr;

// Spawns copies of two templates through the pool and watches which objects come back. A copy is
// out after spawn and idle after recycle, when it is switched off and moved under pool.root(); the
// next spawn of that template takes an idle copy before a new one is made. Pointer comparisons and
// Counter's tally of awakes, enables and disables tell a reused object from a new one.
constexpr double kFrame = 1.0 / 60.0;
const char* const kSpark = "Props/Spark";
const char* const kCoin = "Props/Coin";

struct Pool : ::testing::Test {
    Assets assets;
    World world;
    // Has to be declared after assets and world: members are initialised in declaration order, and
    // install uses both.
    ObjectPool& pool = ObjectPool::install(world, assets.library);
    // The total is static and would otherwise carry over from earlier tests in the same process.
    Pool() { Counter::total_awakes = 0; }
};

TEST_F(Pool, SpawnReusesARecycledCopyWithOnEnableButNoSecondAwake) {
    GameObject& holder = world.create("Holder");
    // With the parent at x 100, a spawn position taken as local would put the spark at x 203
    // instead of 103.
    holder.transform().set_position({100, 0, 0});
    GameObject* first = pool.spawn(kSpark, {1, 2, 0});
    ASSERT_NE(first, nullptr);
    first->transform().set_rotation(77);  // game code turns it while out
    Counter& counter = *first->get_component<Counter>();
    pool.recycle(*first);
    EXPECT_FALSE(first->active_self());
    EXPECT_EQ(first->parent(), &pool.root());
    EXPECT_EQ(counter.disables, 1);

    GameObject* again = pool.spawn(kSpark, {103, 4, 0}, &holder);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->active_in_hierarchy());
    EXPECT_EQ(again->parent(), &holder);
    EXPECT_EQ(counter.awakes, 1);
    // One enable for each of the two spawns, against a single Awake for the object's whole life.
    EXPECT_EQ(counter.enables, 2);
    EXPECT_EQ(counter.position_at_enable, Vec3(103, 4, 0));  // placed before it woke
    EXPECT_NEAR(again->transform().rotation(), 10, 1e-4);    // back to the template's
    EXPECT_EQ(again->transform().local_scale(), Vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(pool.idle_count(kSpark), 0u);
    EXPECT_EQ(pool.out_count(kSpark), 1u);
}

TEST_F(Pool, SpawnMakesNewCopiesWhileNoneIsIdle) {
    GameObject* a = pool.spawn(kSpark, {0, 0, 0});
    GameObject* b = pool.spawn(kSpark, {5, 0, 0}, 45.0f);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(Counter::total_awakes, 2);
    EXPECT_EQ(b->template_path(), kSpark);
    // An angle passed to spawn replaces the template's 10.
    EXPECT_NEAR(b->transform().rotation(), 45, 1e-4);
    EXPECT_EQ(b->get_component<Counter>()->position_at_enable, Vec3(5, 0, 0));
    EXPECT_EQ(pool.spawn("Props/Nothing", {0, 0, 0}), nullptr);
}

TEST_F(Pool, RecycleAllTakesBackOnlyThatTemplatesCopies) {
    GameObject* s1 = pool.spawn(kSpark, {0, 0, 0});
    GameObject* s2 = pool.spawn(kSpark, {1, 0, 0});
    GameObject* coin = pool.spawn(kCoin, {2, 0, 0});
    pool.recycle(*s1);
    pool.recycle(*s1);  // twice is once
    // Here s1 is idle and s2 is out. Taking back s2 gives 2 idle and 0 out, while s1 is left as it
    // is, with disables still at 1.
    pool.recycle_all(*assets.library.load(kSpark));
    EXPECT_FALSE(s2->active_self());
    EXPECT_EQ(s2->parent(), &pool.root());
    EXPECT_EQ(s1->get_component<Counter>()->disables, 1);
    EXPECT_TRUE(coin->active_in_hierarchy());
    EXPECT_EQ(pool.idle_count(kSpark), 2u);
    EXPECT_EQ(pool.out_count(kSpark), 0u);
    EXPECT_EQ(pool.out_count(kCoin), 1u);
}

TEST_F(Pool, CopyDestroyedWhileOutIsForgotten) {
    GameObject* doomed = pool.spawn(kSpark, {0, 0, 0});
    GameObject* kept = pool.spawn(kSpark, {0, 0, 0});
    // The destroy stays pending until the tick, so doomed can still be passed to recycle on the
    // next line. After the tick it must not be read.
    world.destroy(*doomed);
    pool.recycle(*doomed);  // already on its way out: ignored
    world.tick(kFrame);
    EXPECT_EQ(pool.out_count(kSpark), 1u);
    EXPECT_EQ(pool.idle_count(kSpark), 0u);
    pool.recycle_all(kSpark);
    EXPECT_EQ(pool.idle_count(kSpark), 1u);
    EXPECT_EQ(pool.spawn(kSpark, {0, 0, 0}), kept);
    // kept was the one idle copy and is out again, so this spawn has to make a new object.
    GameObject* fresh = pool.spawn(kSpark, {0, 0, 0});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->get_component<Counter>()->awakes, 1);
}

TEST_F(Pool, IdleCopiesOutliveASceneChangeAndCopiesOutGoWithIt) {
    GameObject* idle = pool.spawn(kSpark, {0, 0, 0});
    pool.spawn(kSpark, {0, 0, 0});
    pool.recycle(*idle);
    // The idle copy sits under the pool's root, which is kept across loads. The copy that is out
    // belongs to the scene and goes with it.
    world.clear_scene();
    EXPECT_EQ(pool.idle_count(kSpark), 1u);
    EXPECT_EQ(pool.out_count(kSpark), 0u);
    EXPECT_EQ(pool.spawn(kSpark, {0, 0, 0}), idle);
}

TEST_F(Pool, PoolRootDestroyedIsMadeAgain) {
    GameObject* spark = pool.spawn(kSpark, {0, 0, 0});
    pool.recycle(*spark);
    // The idle spark dies with its parent, so the pointer spark dangles from here on and the idle
    // count must fall to 0. The new root needs the old one's settings: kept across loads and
    // inactive.
    world.destroy_immediate(pool.root());
    EXPECT_EQ(pool.idle_count(kSpark), 0u);
    GameObject* made = pool.spawn(kSpark, {0, 0, 0});
    ASSERT_NE(made, nullptr);
    pool.recycle(*made);
    EXPECT_TRUE(pool.root().kept_across_loads());
    EXPECT_FALSE(pool.root().active_self());
}

TEST_F(Pool, ObjectNotFromATemplateIsDestroyedInsteadOfPooled) {
    GameObject& loose = world.create("Loose");
    LogCapture log;
    pool.recycle(loose);
    // The destroy is pending and not yet done, which is why loose can still be read here.
    EXPECT_TRUE(loose.destroy_pending());
    EXPECT_THAT(log.text(), HasSubstr("'Loose' was not made from a template"));
}

}  // namespace
}  // namespace engine
