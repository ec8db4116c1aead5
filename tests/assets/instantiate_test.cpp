// Building copies of templates: separate copies, callbacks after construction, placement.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/template.hpp"
#include "engine/core/world.hpp"
#include "test_components.hpp"

namespace engine {
namespace {

using assets_test::Assets;
using assets_test::Kitchen;
using assets_test::Watcher;
using ::testing::ElementsAre;

// Rotations go through sine and cosine, so positions are compared to within 1e-4 instead of
// exactly.
void expect_near(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Watcher reports its callbacks through a static pointer, so the journal has to be hooked up
// before a copy is built.
struct Instantiate : ::testing::Test {
    Assets assets;
    World world;
    std::vector<std::string> journal;
    Instantiate() { Watcher::journal = &journal; }
    // The destructor body runs before the members are destroyed, so the static pointer is already
    // null when the journal and then the world go away.
    ~Instantiate() override { Watcher::journal = nullptr; }
};

// Two copies of one template stand side by side; a reference resolved against the template, or
// against the first copy, would show up in the second.
TEST_F(Instantiate, ReferencesPointIntoTheirOwnCopy) {
    GameObject* a = assets.library.instantiate("Props/Kitchen", world);
    GameObject* b = assets.library.instantiate("Props/Kitchen", world);
    ASSERT_TRUE(a && b);
    Kitchen* ka = a->get_component<Kitchen>();
    Kitchen* kb = b->get_component<Kitchen>();
    EXPECT_EQ(ka->head.get(), a->find("Body/Head"));
    EXPECT_EQ(kb->head.get(), b->find("Body/Head"));
    EXPECT_NE(ka->head.get(), kb->head.get());
    // The blade sits at Body/Blade, so two steps up from it is the root of its own copy.
    EXPECT_EQ(kb->blade->game_object().parent()->parent(), b);
    EXPECT_EQ(kb->row.marker.get(), b->find("Body"));
    EXPECT_EQ(kb->any.get(), kb);
    // Taking one copy away leaves the other's references whole.
    world.destroy_immediate(*a);
    EXPECT_EQ(kb->head.get(), b->find("Body/Head"));
    EXPECT_EQ(kb->rows[1].marker.get(), b->find("Body/Head"));
}

// The journal's order is the contract: each component's Awake comes directly before its OnEnable,
// and the root comes before its children.
TEST_F(Instantiate, AwakeAndOnEnableRunAfterTheWholeCopyIsInPlace) {
    GameObject* copy = assets.library.instantiate("Props/Watched", world);
    ASSERT_NE(copy, nullptr);
    // The root's Awake already sees the last object of the file, its fields and the template
    // path; a disabled component is awoken but not enabled; an inactive object waits.
    EXPECT_THAT(journal, ElementsAre("root:Awake target=Deep blade=33 template=Props/Watched", "root:OnEnable",
                                     "early:Awake target=Watched blade=none template=Props/Watched", "early:OnEnable",
                                     "late:Awake target=none blade=33 template=Props/Watched", "late:OnEnable",
                                     "off:Awake target=none blade=none template=Props/Watched"));
    // Cleared so that the next check sees only what activating the object sets off.
    journal.clear();
    copy->find("Late/Asleep")->set_active(true);
    EXPECT_THAT(journal, ElementsAre("asleep:Awake target=none blade=none template=Props/Watched", "asleep:OnEnable"));
}

// The copy's own flags are unchanged here; the inactive shelf above it is enough to hold back
// Awake as well as OnEnable.
TEST_F(Instantiate, UnderAnInactiveParentCallbacksWaitForActivation) {
    GameObject& shelf = world.create("Shelf");
    shelf.set_active(false);
    GameObject* copy = assets.library.instantiate("Props/Watched", world, &shelf);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(journal.empty());
    shelf.set_active(true);
    EXPECT_EQ(journal.front(), "root:Awake target=Deep blade=33 template=Props/Watched");
}

// The file's position stays local, at (100, 100), although the parent is moved and turned. The
// rotations add up: the parent's 90 and the file's 45 give 135.
TEST_F(Instantiate, KeepsTheFilePlacementRelativeToTheParent) {
    GameObject& parent = world.create("Parent");
    parent.transform().set_position({10, 0, 0});
    parent.transform().set_rotation(90);
    GameObject* arm = assets.library.instantiate("Props/Arm", world, &parent);
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->parent(), &parent);
    expect_near(arm->transform().local_position(), {100, 100, 0});
    EXPECT_NEAR(arm->transform().rotation(), 135, 1e-4);
}

// Here the given place is in world space, so the local values have to undo the parent: a world
// rotation of 30 under a parent at 90 is stored as -60.
TEST_F(Instantiate, AtAWorldPlaceUnderARotatedParent) {
    GameObject& parent = world.create("Parent");
    parent.transform().set_position({10, 0, 0});
    parent.transform().set_rotation(90);
    parent.transform().set_local_scale({2, 2, 1});
    std::shared_ptr<const Template> arm = assets.library.load("Props/Arm");
    ASSERT_NE(arm, nullptr);
    GameObject* copy = arm->instantiate_at(world, {12, 3, 0}, 30, &parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &parent);
    expect_near(copy->transform().position(), {12, 3, 0});
    EXPECT_NEAR(copy->transform().rotation(), 30, 1e-4);
    EXPECT_NEAR(copy->transform().local_rotation(), -60, 1e-4);
    // The hand keeps its place on the arm: 2 along the arm's x, doubled by the parent's scale.
    const float c = std::cos(30 * kDegToRad), s = std::sin(30 * kDegToRad);
    // The offset is 2 * 2 = 4 along a direction of 30 degrees, so the hand ends up near (15.46,
    // 5). Its own rotation of 10 adds to the arm's 30, giving 40.
    expect_near(copy->find("Hand")->transform().position(), {12 + 4 * c, 3 + 4 * s, 0});
    EXPECT_NEAR(copy->find("Hand")->transform().rotation(), 40, 1e-4);
}

TEST_F(Instantiate, AtAWorldPlaceWithoutParent) {
    GameObject* copy = assets.library.load("Props/Arm")->instantiate_at(world, {-5, 2, 1}, -90);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), nullptr);
    expect_near(copy->transform().position(), {-5, 2, 1});
    // With no parent there is no scaling: 2 along x, turned by -90, becomes (0, -2), so y goes
    // from 2 to 0 and z stays 1.
    expect_near(copy->find("Hand")->transform().position(), {-5, 0, 1});
}

}  // namespace
}  // namespace engine
