/*
 * Checks when a world calls its components back, by comparing a journal of calls with the exact
 * sequence expected. Recorders write the journal. Most tests attach them through add_recorder,
 * which sets the journal before Awake can run, then change activity or tick the world and read
 * what was added. Activation and deactivation act at once, while Start and the frame callbacks
 * need a tick. Later groups cover construction scopes, which hold callbacks back, the state a
 * parent's Awake sees, and the contact callbacks a type is recorded as overriding.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "recorder.hpp"

namespace engine {
namespace {

using testing::Journal;
using ::testing::ElementsAre;

// Serves as both frame length and fixed step, so one tick holds exactly one FixedUpdate and the
// expected journals stay predictable.
constexpr double kFrame = 1.0 / 60.0;

struct Lifecycle : ::testing::Test {
    Journal journal;  // outlives the world, which writes its last callbacks into it
    World world;
    Lifecycle() { world.time().set_fixed_delta(kFrame); }
};

// Awake and OnEnable are written while the recorder is being added, before the first tick. Start
// opens the first tick, ahead of FixedUpdate, and is missing from the second.
TEST_F(Lifecycle, RunsAwakeEnableStartThenFrameCallbacksInOrder) {
    GameObject& object = world.create("thing");
    testing::add_recorder(object, journal, "a");
    world.tick(kFrame);
    world.tick(kFrame);
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate",
                                     "a:FixedUpdate", "a:Update", "a:LateUpdate"));
}

TEST_F(Lifecycle, AwakeWaitsForTheObjectToBecomeActive) {
    GameObject& object = world.create("sleeper");
    object.set_active(false);
    // Added to an inactive object, so Awake is held back and the journal can be set first. On an
    // active object Awake would run inside add_component, while the journal is still null, and go
    // unrecorded.
    testing::Recorder& recorder = object.add_component<testing::Recorder>();
    recorder.journal = &journal;
    world.tick(kFrame);
    EXPECT_TRUE(journal.empty());
    object.set_active(true);
    // No tick lies between the activation and this check: set_active itself makes both calls.
    EXPECT_THAT(journal, ElementsAre("r:Awake", "r:OnEnable"));
}

TEST_F(Lifecycle, DisabledComponentIsAwakenedButNotEnabledOrStarted) {
    GameObject& object = world.create("thing");
    object.set_active(false);
    testing::Recorder& recorder = object.add_component<testing::Recorder>();
    recorder.journal = &journal;
    // Must come before the activation, so that the component is already disabled when its object
    // first becomes active. Awake depends on the object alone; OnEnable and Start also need the
    // component enabled.
    recorder.set_enabled(false);
    object.set_active(true);
    world.tick(kFrame);
    EXPECT_THAT(journal, ElementsAre("r:Awake"));
    recorder.set_enabled(true);
    world.tick(kFrame);
    // The journal was not cleared, so the single Awake at its head also shows that enabling does
    // not awaken the component again.
    EXPECT_THAT(journal, ElementsAre("r:Awake", "r:OnEnable", "r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"));
}

TEST_F(Lifecycle, StartRunsOnceAcrossDisableAndEnable) {
    GameObject& object = world.create("thing");
    testing::add_recorder(object, journal, "a");
    world.tick(kFrame);
    object.set_active(false);
    object.set_active(true);
    world.tick(kFrame);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Start"), 1);
    // One OnEnable comes from add_recorder and one from the switch back on. The single OnDisable
    // is from the switch off here, as add_recorder deactivates the object before the recorder
    // exists.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:OnEnable"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:OnDisable"), 1);
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Journal* journal = nullptr;
        // Limits the spawner to one child. Without it the second tick would create another and add
        // its Awake and OnEnable to the journal.
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            GameObject& child = world().create("late");
            testing::add_recorder(child, *journal, "late");
        }
    };
    GameObject& object = world.create("spawner");
    object.add_component<Spawner>().journal = &journal;
    world.tick(kFrame);
    // The child is awakened and enabled inside the spawner's Update, but gets neither Start nor
    // LateUpdate in the frame that created it.
    EXPECT_THAT(journal, ElementsAre("late:Awake", "late:OnEnable"));
    journal.clear();
    world.tick(kFrame);
    EXPECT_THAT(journal, ElementsAre("late:Start", "late:FixedUpdate", "late:Update", "late:LateUpdate"));
}

TEST_F(Lifecycle, DeactivationCascadesToChildrenAndBack) {
    GameObject& parent = world.create("parent");
    GameObject& child = world.create("child", &parent);
    GameObject& grandchild = world.create("grandchild", &child);
    testing::add_recorder(parent, journal, "p");
    testing::add_recorder(child, journal, "c");
    testing::add_recorder(grandchild, journal, "g");
    // Drops the Awake and OnEnable lines written during setup, so the next check sees the
    // deactivation alone.
    journal.clear();

    parent.set_active(false);
    EXPECT_THAT(journal, ElementsAre("p:OnDisable", "c:OnDisable", "g:OnDisable"));
    EXPECT_FALSE(grandchild.active_in_hierarchy());
    // Deactivating a parent leaves the child's own flag as it was. That flag decides who comes
    // back when the parent returns.
    EXPECT_TRUE(grandchild.active_self());

    journal.clear();
    // Writes nothing to the journal, since the component was already disabled through the parent.
    child.set_active(false);  // a child switched off under an inactive parent stays off on return
    parent.set_active(true);
    EXPECT_THAT(journal, ElementsAre("p:OnEnable"));
    EXPECT_FALSE(grandchild.active_in_hierarchy());
    child.set_active(true);
    // The first entry is left over from the parent's return. Switching the child on adds the other
    // two, parent before child.
    EXPECT_THAT(journal, ElementsAre("p:OnEnable", "c:OnEnable", "g:OnEnable"));
}

TEST_F(Lifecycle, InactiveObjectsGetNoFrameCallbacks) {
    GameObject& object = world.create("thing");
    testing::add_recorder(object, journal, "a");
    world.tick(kFrame);
    object.set_active(false);
    journal.clear();
    world.tick(kFrame);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Lifecycle, ApplicationPauseReachesEveryComponent) {
    GameObject& a = world.create("a");
    GameObject& b = world.create("b", &a);
    testing::add_recorder(a, journal, "a");
    testing::add_recorder(b, journal, "b");
    journal.clear();
    world.set_application_paused(true);
    world.set_application_paused(false);
    // The whole tree hears one change before the next begins, and no tick is needed.
    EXPECT_THAT(journal, ElementsAre("a:Pause", "b:Pause", "a:Resume", "b:Resume"));
}

TEST_F(Lifecycle, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Component {
        void Update() override { throw std::runtime_error("bad wheel"); }
    };
    // The capture belongs to the log, not to this world, so it is emptied before use and switched
    // off at the end to leave later tests unaffected.
    log::set_capture(true);
    log::clear_captured();
    world.create("broken").add_component<Faulty>();
    GameObject& fine = world.create("fine");
    testing::add_recorder(fine, journal, "f");
    world.tick(kFrame);
    // Looks for Update in particular: it is the phase in which the other component throws, so
    // FixedUpdate alone would not show that the phase went on.
    EXPECT_THAT(journal, ::testing::Contains("f:Update"));
    EXPECT_THAT(log::captured(), ::testing::HasSubstr("bad wheel"));
    log::set_capture(false);
}

TEST_F(Lifecycle, OnlyOverriddenFrameCallbacksAreDispatched) {
    struct Quiet : Component {};
    struct Busy : Component {
        void Update() override {}
    };
    world.create("q").add_component<Quiet>();
    world.create("b").add_component<Busy>();
    // Quiet overrides no callback and is not counted, while the empty override in Busy is enough.
    // What counts is that the type overrides Update, not what the body does.
    EXPECT_EQ(world.update_count(), 1u);
}

TEST_F(Lifecycle, WorldTearDownDisablesAndDestroysEverything) {
    // Declared outside the block because the world's destructor still writes OnDisable and
    // OnDestroy through the recorder's pointer.
    Journal outlived;
    {
        World short_lived;
        GameObject& object = short_lived.create("thing");
        testing::add_recorder(object, outlived, "a");
    }
    // There is no Start, as the world was never ticked.
    EXPECT_THAT(outlived, ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Construction scopes nest. Ending the inner one runs nothing while the outer is open; ending the
// outer releases both roots, in the order they were ended rather than created, so inner comes
// first.
TEST(Construction, HoldsCallbacksUntilTheOutermostEndsThenRunsEveryRootInOrder) {
    testing::Journal journal;
    World world;
    world.begin_construction();
    GameObject& outer = world.create("outer");
    // The object is active, yet Awake is held back by the open construction, which leaves time to
    // set the journal and tag.
    testing::Recorder& first = outer.add_component<testing::Recorder>();
    first.journal = &journal;
    first.tag = "outer";
    world.begin_construction();  // a template built while another is being built
    GameObject& inner = world.create("inner");
    testing::Recorder& second = inner.add_component<testing::Recorder>();
    second.journal = &journal;
    second.tag = "inner";
    world.end_construction(inner);
    EXPECT_TRUE(journal.empty());
    world.end_construction(outer);
    EXPECT_THAT(journal, ElementsAre("inner:Awake", "inner:OnEnable", "outer:Awake", "outer:OnEnable"));
}

TEST(Construction, InTickIsTrueOnlyDuringAFrame) {
    struct Probe : Component {
        bool seen = false;
        // Samples the flag from inside the frame, because outside tick() it reads false both
        // before and after.
        void Update() override { seen = world().in_tick(); }
    };
    World world;
    Probe& probe = world.create("probe").add_component<Probe>();
    EXPECT_FALSE(world.in_tick());
    world.tick(1.0 / 60);
    EXPECT_TRUE(probe.seen);
    EXPECT_FALSE(world.in_tick());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Activation must mark the whole subtree active before it calls Awake. If it marked and called
// object by object from the top, the parent's Awake would count 0 active children instead of 2.
TEST(Activation, AParentsAwakeSeesItsChildrenActive) {
    struct Counter : Component {
        std::size_t active_children_seen = 0;
        void Awake() override {
            for (std::size_t i = 0; i < game_object().child_count(); ++i)
                active_children_seen += game_object().child(i).active_in_hierarchy();
        }
    };
    World world;
    GameObject& parent = world.create("parent");
    parent.set_active(false);
    world.create("a", &parent);
    world.create("b", &parent);
    Counter& counter = parent.add_component<Counter>();
    parent.set_active(true);
    EXPECT_EQ(counter.active_children_seen, 2u);
}

// The physics reports contacts only to the components whose type overrides that callback, so a
// type's mask must see overrides made anywhere above it and nothing it does not override.
struct HearsStayOnly : Component {
    void OnCollisionStay(const Collision&) override {}
};
// Overrides nothing itself, so its mask must come from the base's override.
struct InheritsStay : HearsStayOnly {};
struct HearsTriggers : Component {
    void OnTriggerEnter(Collider&) override {}
    void OnTriggerExit(Collider&) override {}
};
// Overrides a frame callback only, which must not show up as a contact callback.
struct HearsNothing : Component {
    void Update() override {}
};

TEST(ContactCallbacks, EachTypeHearsExactlyWhatItOverrides) {
    World world;
    GameObject& object = world.create("listener");
    // The four components share one object, so a mask kept per object instead of per type would
    // mix their answers.
    const Component* stay = &object.add_component<HearsStayOnly>();
    const Component* inherited = &object.add_component<InheritsStay>();
    const Component* triggers = &object.add_component<HearsTriggers>();
    const Component* nothing = &object.add_component<HearsNothing>();
    struct Row {
        const Component* component;
        // Indexed by the kind passed to hears_contact: 0 is enter, 1 is stay and 2 is exit.
        // HearsTriggers, which overrides enter and exit, therefore has true, false, true in its
        // trigger row.
        bool collision[3];
        bool trigger[3];
    };
    const Row rows[] = {
        {stay, {false, true, false}, {false, false, false}},
        {inherited, {false, true, false}, {false, false, false}},
        {triggers, {false, false, false}, {true, false, true}},
        {nothing, {false, false, false}, {false, false, false}},
    };
    for (const Row& row : rows) {
        for (int kind = 0; kind < 3; ++kind) {
            EXPECT_EQ(row.component->hears_contact(false, kind), row.collision[kind]) << "collision kind " << kind;
            EXPECT_EQ(row.component->hears_contact(true, kind), row.trigger[kind]) << "trigger kind " << kind;
        }
    }
}

}  // namespace
}  // namespace engine
