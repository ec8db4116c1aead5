/*
 * Checks how World::destroy removes objects and components. The call only marks its target; the
 * removal, with OnDisable and OnDestroy, comes at the end of a tick, or later if a delay was
 * given. The tests therefore take a Ref, call destroy, tick, and then ask the Ref or the world
 * what is left. Plain references to a target must not be used after the tick that removes it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "recorder.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
constexpr double kFrame = 1.0 / 60.0;

TEST(Destroy, IsDeferredToTheEndOfTheFrameAndHandlesReadAsNone) {
    testing::Journal journal;
    World world;
    // With the fixed step equal to the frame time, a tick runs one FixedUpdate, which the exact
    // journal below depends on.
    world.time().set_fixed_delta(kFrame);
    GameObject& object = world.create("crate");
    GameObject& child = world.create("lid", &object);
    testing::Recorder& recorder = testing::add_recorder(object, journal, "crate");
    testing::add_recorder(child, journal, "lid");
    Ref<GameObject> object_ref(object), child_ref(child);
    Ref<testing::Recorder> recorder_ref(recorder);

    world.destroy(object);
    EXPECT_TRUE(object_ref);  // still there for the rest of the frame
    EXPECT_TRUE(object.destroy_pending());
    // Drops the Awake and OnEnable lines written during setup.
    journal.clear();
    world.tick(kFrame);
    EXPECT_FALSE(object_ref);
    EXPECT_FALSE(child_ref);
    EXPECT_FALSE(recorder_ref);
    EXPECT_TRUE(object_ref == nullptr);
    // The frame still ran for them; then both were taken down, parents first.
    EXPECT_THAT(journal, ElementsAre("crate:Start", "lid:Start", "crate:FixedUpdate", "lid:FixedUpdate",
                                     "crate:Update", "lid:Update", "crate:LateUpdate", "lid:LateUpdate",
                                     "crate:OnDisable", "lid:OnDisable", "crate:OnDestroy", "lid:OnDestroy"));
    EXPECT_EQ(world.root_count(), 0u);
}

TEST(Destroy, DestroyingTwiceIsHarmless) {
    World world;
    GameObject& object = world.create("crate");
    world.destroy(object);
    // The object is still alive here, since nothing is removed before the tick, so the reference
    // is good for a second call.
    world.destroy(object);
    world.tick(kFrame);
    EXPECT_EQ(world.root_count(), 0u);
}

TEST(Destroy, AComponentAloneLeavesItsObject) {
    testing::Journal journal;
    World world;
    GameObject& object = world.create("crate");
    testing::Recorder& recorder = testing::add_recorder(object, journal, "r");
    Ref<testing::Recorder> ref(recorder);
    world.destroy(recorder);
    // Lookup stops returning the component as soon as its destruction is requested, before any
    // tick.
    EXPECT_EQ(object.get_component<testing::Recorder>(), nullptr);
    world.tick(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.component_count(), 0u);
    // There is no Start here: a component destroyed alone before its first frame skips it, unlike
    // the whole object in the first test.
    EXPECT_THAT(journal, ElementsAre("r:Awake", "r:OnEnable", "r:OnDisable", "r:OnDestroy"));
}

TEST(Destroy, AfterADelayOfGameTime) {
    World world;
    world.time().set_fixed_delta(kFrame);
    GameObject& object = world.create("smoke");
    Ref<GameObject> ref(object);
    world.destroy(object, 0.5);
    // Half a second is 30 frames; 29 of them reach only about 0.483 s.
    for (int frame = 0; frame < 29; ++frame) world.tick(kFrame);
    EXPECT_TRUE(ref);
    world.tick(kFrame);
    // Adding 1/60 thirty times may land just short of 0.5, so a 31st tick takes the clock clearly
    // past it.
    world.tick(kFrame);
    EXPECT_FALSE(ref);
}

TEST(Destroy, OnDestroyMayDestroyOthers) {
    struct Chain : Component {
        Ref<GameObject> next;
        void OnDestroy() override {
            // The Ref yields null if the other object has already gone, so the order of removal
            // does not matter.
            if (GameObject* other = next.get()) world().destroy(*other);
        }
    };
    World world;
    GameObject& first = world.create("first");
    GameObject& second = world.create("second");
    first.add_component<Chain>().next = Ref<GameObject>(second);
    world.destroy(first);
    world.tick(kFrame);
    // One tick is enough: an object marked from inside OnDestroy is removed in the same pass and
    // does not wait for the next frame.
    EXPECT_EQ(world.root_count(), 0u);
}

}  // namespace
}  // namespace engine
