/*
 * Checks how objects in a World are placed, linked, found and kept. Most tests use the Hierarchy
 * fixture, whose parent is moved, turned and scaled all at once, so a step left out or done in the
 * wrong order gives a wrong number. The KeptPlacement test compares two equal trees instead of
 * fixed numbers, to catch stale world placements. The last test follows a static instance pointer
 * through a scene change, and so depends on when Awake and destruction happen.
 */
#include <gtest/gtest.h>

#include "engine/core/world.hpp"

namespace engine {
namespace {

// The tolerance absorbs float rounding from the sines and cosines of a turn, which rarely give
// exact whole numbers.
void expect_near(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Each test gets a new world. world must stay declared before parent, which refers to an object
// created in it.
struct Hierarchy : ::testing::Test {
    World world;
    GameObject& parent = world.create("parent");
    Hierarchy() {
        parent.transform().set_position({10, 5, 0});
        parent.transform().set_rotation(90);
        parent.transform().set_local_scale({2, 2, 1});
    }
};

TEST_F(Hierarchy, WorldPlacementComposesParentChain) {
    GameObject& child = world.create("child", &parent);
    child.transform().set_local_position({1, 0, 0});
    child.transform().set_local_rotation(30);
    expect_near(child.transform().position(), {10, 7, 0});  // (1,0) scaled by 2, turned 90°
    // Angles add down the chain: 90 from the parent and 30 from the child.
    EXPECT_NEAR(child.transform().rotation(), 120, 1e-4);
    expect_near(child.transform().lossy_scale(), {2, 2, 1});
    // The object's own world position maps back to its local origin, so the inverse has to undo
    // move, turn and scale together.
    expect_near(child.transform().inverse_transform_point(child.transform().position()), {0, 0, 0});
}

TEST_F(Hierarchy, ReparentKeepsWorldPlacementWhenAsked) {
    GameObject& loose = world.create("loose");
    loose.transform().set_position({3, 4, 1});
    loose.transform().set_rotation(45);
    // With true, the local values are recomputed to hold the world placement. The offset from the
    // parent is (-7, -1), turned back by 90° it is (-1, 7), and halved it is (-0.5, 3.5); the
    // local angle becomes 45 - 90 = -45.
    loose.set_parent(&parent, true);
    expect_near(loose.transform().position(), {3, 4, 1});
    EXPECT_NEAR(loose.transform().rotation(), 45, 1e-4);
    expect_near(loose.transform().lossy_scale(), {1, 1, 1});
    // Half size locally, so that the parent's scale of 2 brings it back to 1.
    expect_near(loose.transform().local_scale(), {0.5f, 0.5f, 1});
}

TEST_F(Hierarchy, ReparentKeepsLocalPlacementWhenAsked) {
    GameObject& loose = world.create("loose");
    loose.transform().set_position({1, 0, 0});
    // With false, the numbers stay and their meaning changes: (1, 0, 0) was a world position and
    // is now an offset, scaled to (2, 0), turned to (0, 2) and added to (10, 5).
    loose.set_parent(&parent, false);
    expect_near(loose.transform().local_position(), {1, 0, 0});
    expect_near(loose.transform().position(), {10, 7, 0});
}

TEST_F(Hierarchy, MirroredParentTurnsChildrenTheOtherWay) {
    GameObject& mirror = world.create("mirror");
    // A negative x scale flips the sense of rotation below it, so a child's local 30 reads as -30
    // in the world and its x of 2 lands at -2.
    mirror.transform().set_local_scale({-1, 1, 1});
    GameObject& child = world.create("child", &mirror);
    child.transform().set_local_rotation(30);
    child.transform().set_local_position({2, 0, 0});
    EXPECT_NEAR(child.transform().rotation(), -30, 1e-4);
    expect_near(child.transform().position(), {-2, 0, 0});
    // The setter has to flip the sign too: a world angle of -50 is stored as a local 50.
    child.transform().set_rotation(-50);
    EXPECT_NEAR(child.transform().local_rotation(), 50, 1e-4);
}

// The world placement is kept once read; every change above an object, made after the read, must
// show in it exactly as in the same tree never read before the change.
TEST(KeptPlacement, EveryChangeAboveAnObjectShowsInItsPlacement) {
    struct Case {
        const char* what;
        void (*change)(GameObject& top, GameObject& middle, GameObject& other);
    };
    // Each row changes something above the leaf and never the leaf itself, so a kept placement is
    // right only if the change reaches down through the tree.
    const Case cases[] = {
        {"top moved", [](GameObject& top, GameObject&, GameObject&) { top.transform().set_local_position({4, -2, 1}); }},
        {"top turned", [](GameObject& top, GameObject&, GameObject&) { top.transform().set_local_rotation(-70); }},
        {"top mirrored", [](GameObject& top, GameObject&, GameObject&) { top.transform().set_local_scale({-1, 2, 1}); }},
        {"middle put in world", [](GameObject&, GameObject& middle, GameObject&) { middle.transform().set_position({7, 7, 0}); }},
        {"middle turned in world", [](GameObject&, GameObject& middle, GameObject&) { middle.transform().set_rotation(33); }},
        {"middle moved under another", [](GameObject&, GameObject& middle, GameObject& other) { middle.set_parent(&other, false); }},
        {"middle to the root, kept in place", [](GameObject&, GameObject& middle, GameObject&) { middle.set_parent(nullptr, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Points into world, which is created anew for each case and outlives the comparisons
        // below.
        Transform* leaves[2] = {};
        World world;
        // Builds the same tree twice: round 0 leaves the leaf unread before the change and serves
        // as the reference, round 1 reads it first so that a placement is there to go stale.
        for (int read_first = 0; read_first < 2; ++read_first) {
            GameObject& top = world.create("top");
            top.transform().set_local_position({1, 2, 0});
            top.transform().set_local_rotation(20);
            top.transform().set_local_scale({1.5f, 1.5f, 1});
            GameObject& other = world.create("other");
            other.transform().set_local_position({-3, 0, 0});
            // Mirrored in y, so moving middle under this object changes the sense of rotation as
            // well as the position.
            other.transform().set_local_scale({1, -1, 1});
            GameObject& middle = world.create("middle", &top);
            middle.transform().set_local_position({0.5f, 0, 0});
            middle.transform().set_local_rotation(-15);
            GameObject& leaf = world.create("leaf", &middle);
            leaf.transform().set_local_position({0, 0.25f, 2});
            leaf.transform().set_local_rotation(40);
            if (read_first) {
                (void)leaf.transform().position();
                (void)leaf.transform().rotation();
                (void)leaf.transform().lossy_scale();
            }
            c.change(top, middle, other);
            leaves[read_first] = &leaf.transform();
        }
        // Exact equality is intended: both trees go through the same arithmetic on the same
        // inputs, so any difference comes from the early read.
        EXPECT_EQ(leaves[1]->position(), leaves[0]->position());
        EXPECT_EQ(leaves[1]->rotation(), leaves[0]->rotation());
        EXPECT_EQ(leaves[1]->lossy_scale(), leaves[0]->lossy_scale());
        EXPECT_EQ(leaves[1]->transform_point({1, 1, 0}), leaves[0]->transform_point({1, 1, 0}));
    }
}

TEST_F(Hierarchy, ChildrenKeepTheirOrderAndCanBeReordered) {
    GameObject& a = world.create("a", &parent);
    GameObject& b = world.create("b", &parent);
    GameObject& c = world.create("c", &parent);
    // Moving the last child to the front shifts the others without swapping them: a, b, c becomes
    // c, a, b.
    c.set_sibling_index(0);
    ASSERT_EQ(parent.child_count(), 3u);
    EXPECT_EQ(&parent.child(0), &c);
    EXPECT_EQ(&parent.child(1), &a);
    EXPECT_EQ(&parent.child(2), &b);
    a.set_parent(nullptr);
    EXPECT_EQ(parent.child_count(), 2u);
    EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(Hierarchy, CannotBecomeItsOwnDescendant) {
    GameObject& child = world.create("child", &parent);
    // The request is refused whole: parent stays a root and child keeps its parent, so no loop
    // arises for a walk up or down the tree to get stuck in.
    parent.set_parent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
}

TEST_F(Hierarchy, FindsObjectsByPath) {
    GameObject& body = world.create("Body", &parent);
    GameObject& head = world.create("Head", &body);
    head.set_active(false);  // inactive objects are still found by path
    // A path searched from an object starts at its children and leaves out its own name; one
    // searched from the world starts with the name of a root.
    EXPECT_EQ(parent.find("Body/Head"), &head);
    EXPECT_EQ(world.find("parent/Body/Head"), &head);
    // Every part must match: finding Body is not enough when it has no Tail.
    EXPECT_EQ(parent.find("Body/Tail"), nullptr);
    EXPECT_EQ(world.find("nobody"), nullptr);
}

struct Marker : Component {
    int id = 0;
};
struct OtherMarker : Component {};

TEST_F(Hierarchy, FindsComponentsOnSelfChildrenAndParents) {
    GameObject& mid = world.create("mid", &parent);
    GameObject& leaf = world.create("leaf", &mid);
    GameObject& hidden = world.create("hidden", &mid);
    parent.add_component<Marker>().id = 1;
    leaf.add_component<Marker>().id = 3;
    hidden.add_component<OtherMarker>();
    hidden.set_active(false);

    // The search upward starts at the object itself, so leaf finds its own marker 3 before the
    // parent's 1. mid has none and gets 1 from above.
    EXPECT_EQ(leaf.get_component_in_parent<Marker>()->id, 3);
    EXPECT_EQ(mid.get_component_in_parent<Marker>()->id, 1);
    EXPECT_EQ(mid.get_component_in_children<Marker>()->id, 3);
    // The search downward counts the starting object too: parent's own marker and leaf's make two.
    EXPECT_EQ(parent.get_components_in_children<Marker>().size(), 2u);
    // hidden is inactive, so it is passed over unless the argument asks for inactive objects as
    // well.
    EXPECT_EQ(mid.get_component_in_children<OtherMarker>(), nullptr);
    EXPECT_NE(mid.get_component_in_children<OtherMarker>(true), nullptr);
    EXPECT_EQ(world.find_objects_of_type<Marker>().size(), 2u);
    EXPECT_EQ(leaf.get_component<OtherMarker>(), nullptr);
}

// The pattern of the game's long-lived services: the first copy keeps itself, a later copy
// (from a reloaded scene) destroys itself.
struct KeptService : Component {
    // Shared by every world in the process, so it has to be cleared when its object goes, or a
    // later world would meet a dangling pointer.
    static inline KeptService* instance = nullptr;
    void Awake() override {
        if (instance && instance != this) {
            world().destroy(game_object());
            return;
        }
        instance = this;
        game_object().keep_across_loads();
    }
    void OnDestroy() override {
        // The check matters when a second copy is destroyed: it never became the instance and must
        // not clear the first one's pointer.
        if (instance == this) instance = nullptr;
    }
};

TEST(SceneLifetime, KeptObjectsSurviveASceneChangeAndASecondSingletonDestroysItself) {
    World world;
    GameObject& first = world.create("Services");
    first.add_component<KeptService>();
    GameObject& scenery = world.create("Scenery");
    // The plain reference is unusable once the object is destroyed; the Ref turns false instead
    // and can still be asked.
    Ref<GameObject> scenery_ref(scenery);

    world.clear_scene();
    EXPECT_FALSE(scenery_ref);
    ASSERT_EQ(world.root_count(), 1u);

    GameObject& second = world.create("Services");
    Ref<GameObject> second_ref(second);
    second.add_component<KeptService>();
    // The second copy calls destroy on its own object from Awake, so the result is checked only
    // after a frame has run.
    world.tick(1.0 / 60);
    EXPECT_FALSE(second_ref);
    EXPECT_EQ(world.root_count(), 1u);
    // Compares addresses because both objects are named Services; the count alone would not show
    // which one survived.
    EXPECT_EQ(&KeptService::instance->game_object(), &first);
}

}  // namespace
}  // namespace engine
