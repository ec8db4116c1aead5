// Templates nested in object trees: a node written {"template": "Nested/Lamp", ...} becomes a copy
// of the lamp, placed and extended by the node, its references kept inside the copy; cycles and
// missing templates do not load.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "log_capture.hpp"
#include "test_components.hpp"

namespace engine {
namespace {

using assets_test::Assets;
using assets_test::Kitchen;
using assets_test::LogCapture;
using assets_test::SharpBlade;
using assets_test::Watcher;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds templates that nest other templates and compares the resulting objects with what the
// outer and the nested file say. The good cases go through room() or a scene, which put copies
// into world, and then look objects up by path. The bad cases expect a null result and read
// last_errors() straight after the failed call. The objects live in world, so the tests hold plain
// pointers and free nothing.
struct Nested : ::testing::Test {
    Assets assets;
    World world;

    GameObject& room() {
        GameObject* made = assets.library.instantiate("Nested/Room", world);
        // ASSERT macros need a function that returns void, so a failed load is thrown instead.
        // gtest turns the exception into a failure of the running test and shows the library's
        // errors with it.
        if (!made) throw std::runtime_error(::testing::PrintToString(assets.library.last_errors()));
        return *made;
    }
    static std::vector<std::string> child_names(const GameObject& object) {
        std::vector<std::string> names;
        // Direct children only, in sibling order, so ElementsAre checks the order as well as the
        // names.
        for (std::size_t i = 0; i < object.child_count(); ++i) names.push_back(object.child(i).name());
        return names;
    }
};

// Expected placement of one lamp, in values local to the room; path is also the text of the trace.
struct PlacementCase {
    const char* path;
    int layer;
    bool active;
    Vec3 position;
    float rotation;
    Vec3 scale;
};

TEST_F(Nested, TheNodeOverridesOnlyThePlacementItGives) {
    GameObject& made = room();
    EXPECT_THAT(child_names(made), ElementsAre("Left", "Right", "Lamp"));
    const PlacementCase cases[] = {
        {"Left", 9, false, {-3, 0, 1}, 45, {1, 1, 1}},  // every value given
        {"Right", 4, true, {1, 2, 0}, 10, {2, 2, 1}},   // only the name: the rest is the lamp's
        {"Lamp", 4, true, {1, 2, 0}, 10, {2, 2, 1}},    // nothing: the lamp's own name too
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.path);
        const GameObject* lamp = made.find(c.path);
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->layer(), c.layer);
        EXPECT_EQ(lamp->active_self(), c.active);
        // Vectors are compared exactly, the rotation with gtest's small float tolerance. For Right
        // the expected values are the same as for Lamp, because a new name alone must not reset
        // the position to zero or the scale to one.
        EXPECT_EQ(lamp->transform().local_position(), c.position);
        EXPECT_FLOAT_EQ(lamp->transform().local_rotation(), c.rotation);
        EXPECT_EQ(lamp->transform().local_scale(), c.scale);
        EXPECT_EQ(lamp->get_component<Kitchen>()->label, "lamp");
    }
}

TEST_F(Nested, ExtraComponentsAndChildrenComeAfterTheTemplates) {
    GameObject& made = room();
    GameObject& left = *made.find("Left");
    EXPECT_THAT(child_names(left), ElementsAre("Bulb", "Cord", "Switch"));
    EXPECT_THAT(child_names(*made.find("Right")), ElementsAre("Bulb", "Cord"));
    // The two entries are the template's Kitchen and the node's Watcher. This has to stay an
    // assertion ahead of the lines below, which read [0] and [1].
    ASSERT_EQ(left.get_components<Component>().size(), 2u);
    EXPECT_NE(dynamic_cast<Kitchen*>(left.get_components<Component>()[0]), nullptr);
    // The extra component is the outer file's: its paths start at the room.
    Watcher* watcher = dynamic_cast<Watcher*>(left.get_components<Component>()[1]);
    ASSERT_NE(watcher, nullptr);
    // From the room, Left/Switch is the Switch under this lamp. Resolved from the lamp itself the
    // path would fail, since the lamp has no child called Left.
    EXPECT_EQ(watcher->target.get(), made.find("Left/Switch"));
    EXPECT_EQ(watcher->blade.get(), made.find("Left/Bulb")->get_component<SharpBlade>());
    // Right copies the same template, so a Watcher here would mean that Left's addition had leaked
    // into it.
    EXPECT_EQ(made.find("Right")->get_component<Watcher>(), nullptr);
}

TEST_F(Nested, ReferencesInsideEachCopyStayInThatCopy) {
    GameObject& made = room();
    for (const char* path : {"Left", "Right", "Lamp"}) {
        SCOPED_TRACE(path);
        GameObject& lamp = *made.find(path);
        const Kitchen& kitchen = *lamp.get_component<Kitchen>();
        // Looked up from this lamp and not from the room, so a reference that landed in a sibling
        // copy's Bulb compares unequal.
        GameObject* bulb = lamp.find("Bulb");
        EXPECT_EQ(kitchen.head.get(), bulb);
        EXPECT_EQ(kitchen.blade.get(), bulb->get_component<SharpBlade>());
        EXPECT_EQ(kitchen.row.marker.get(), bulb);
        EXPECT_EQ(kitchen.any.get(), &kitchen);  // "" is the lamp's root, not the room's
        ASSERT_NE(kitchen.spawn.get(), nullptr);
        EXPECT_EQ(kitchen.spawn.path(), "Props/Bomb");
    }
}

TEST_F(Nested, TheOuterFileReachesIntoTheCopiesByPath) {
    GameObject& made = room();
    const Kitchen& kitchen = *made.get_component<Kitchen>();
    EXPECT_EQ(kitchen.label, "room");
    // The first step of the path picks the copy. head goes into Left and blade into Right, so
    // resolving both into the same lamp would fail one of these two lines.
    EXPECT_EQ(kitchen.head.get(), made.find("Left/Bulb"));
    EXPECT_EQ(kitchen.blade.get(), made.find("Right/Bulb")->get_component<SharpBlade>());
    ASSERT_EQ(kitchen.targets.size(), 4u);
    EXPECT_EQ(kitchen.targets[0].get(), made.find("Left"));
    EXPECT_EQ(kitchen.targets[1].get(), made.find("Right/Cord"));
    // Switch exists because the Left node adds it, so the outer file's paths have to be resolved
    // against the finished tree, with the extra children in place.
    EXPECT_EQ(kitchen.targets[2].get(), made.find("Left/Switch"));
    EXPECT_EQ(kitchen.targets[3].get(), made.find("Lamp"));
    // Templates the copies refer to are warmed with the file's own.
    EXPECT_THAT(assets.library.load("Nested/Room")->tree().templates(), Contains("Props/Bomb"));
}

TEST_F(Nested, TemplatesNestInScenesAndInsideOneAnother) {
    auto scene = assets.library.load_scene("Scenes/Nested");
    ASSERT_NE(scene, nullptr) << ::testing::PrintToString(assets.library.last_errors());
    std::vector<GameObject*> roots = scene->build(world);
    ASSERT_EQ(roots.size(), 2u);
    GameObject& house = *roots[0];
    EXPECT_EQ(house.name(), "House");
    EXPECT_EQ(house.transform().position(), Vec3(10, 0, 0));
    // A lamp in the room in the scene still points at its own bulb.
    for (const char* path : {"Left", "Right", "Lamp"}) {
        SCOPED_TRACE(path);
        GameObject& lamp = *house.find(path);
        EXPECT_EQ(lamp.get_component<Kitchen>()->head.get(), lamp.find("Bulb"));
    }
    EXPECT_EQ(house.get_component<Kitchen>()->head.get(), house.find("Left/Bulb"));
    const Kitchen& owner = *roots[1]->get_component<Kitchen>();
    // This reference crosses from one root into another and then through two levels of nesting,
    // the house and the lamp inside it.
    EXPECT_EQ(owner.head.get(), house.find("Left/Bulb"));
    EXPECT_EQ(owner.blade.get(), house.find("Lamp/Bulb")->get_component<SharpBlade>());

    // A second copy of the scene has references of its own.
    std::vector<GameObject*> again = scene->build(world);
    // The first copy is still in world under the same names, so a lookup by name across the world
    // could return its bulb. Comparing with again[0] and then with house rules that out.
    EXPECT_EQ(again[1]->get_component<Kitchen>()->head.get(), again[0]->find("Left/Bulb"));
    EXPECT_NE(again[0]->find("Left/Bulb"), house.find("Left/Bulb"));
}

TEST_F(Nested, ACycleDoesNotLoadAndNamesTheChain) {
    LogCapture log;
    // CycleA nests CycleB, which nests CycleA again two levels down, at /children/0/children/0.
    // The outer file's line comes first, then the inner file's, and the chain begins and ends with
    // the path that closes the loop.
    EXPECT_EQ(assets.library.load("Nested/CycleA"), nullptr);
    EXPECT_THAT(assets.library.last_errors(),
                ElementsAre(R"(Nested/CycleA.json: /children/0/template: the template "Nested/CycleB" does not load)",
                            "Nested/CycleB.json: /children/0/children/0/template: the templates nest in a cycle: "
                            "Nested/CycleA -> Nested/CycleB -> Nested/CycleA"));
    EXPECT_EQ(log.count("nest in a cycle"), 1);  // the inner file's errors are logged with the outer's, once

    EXPECT_EQ(assets.library.load("Nested/Self"), nullptr);
    EXPECT_THAT(assets.library.last_errors(),
                ElementsAre("Nested/Self.json: /children/0/template: the templates nest in a cycle: "
                            "Nested/Self -> Nested/Self"));
}

struct BadNesting {
    const char* text;
    std::vector<std::string> errors;
};

TEST_F(Nested, BadNestingNamesTheFileAndPointer) {
    // Pointers count from 0 and end at the value at fault: a template two levels down is
    // /children/0/children/0/template, one on the root node is /template. A missing name has no
    // value to point at, so the last case ends at the object itself.
    const BadNesting cases[] = {
        {R"({"name": "Bad", "children": [{"name": "Slot", "children": [{"template": "Nested/Nope"}]}]})",
         {R"(Nested/Bad.json: /children/0/children/0/template: no template "Nested/Nope" in the resources)"}},
        {R"({"template": "Nested/Nope"})", {R"(Nested/Bad.json: /template: no template "Nested/Nope" in the resources)"}},
        {R"({"name": "Bad", "children": [{"template": 3}]})",
         {R"(Nested/Bad.json: /children/0/template: expected a template path ("Effects/Blood"), got 3)"}},
        {R"({"name": "Bad", "children": [{"template": "../Props/Bomb"}]})",
         {R"(Nested/Bad.json: /children/0/template: bad template path "../Props/Bomb": )"}},
        // A nested template that fails for its own reasons: both files' lines.
        {R"({"name": "Bad", "children": [{"template": "Broken/UnknownField"}]})",
         {R"(Nested/Bad.json: /children/0/template: the template "Broken/UnknownField" does not load)",
          R"(Broken/UnknownField.json: /children/0/components/0/fields/_Damag: Blade has no field "_Damag")"}},
        // Paths into a copy are checked like any other.
        {R"({"name": "Bad", "components": [{"type": "Kitchen", "fields": {"head": "L/Wick"}}],
             "children": [{"template": "Nested/Lamp", "name": "L"}]})",
         {R"(Nested/Bad.json: /components/0/fields/head: no object at "L/Wick": "L" has no child "Wick")"}},
        {R"({"name": "Bad", "children": [{"position": [1, 2]}]})",
         {R"(Nested/Bad.json: /children/0: an object needs a "name")"}},
    };
    for (const BadNesting& c : cases) {
        SCOPED_TRACE(c.text);
        // The text is parsed under the path Nested/Bad, and that is where the Nested/Bad.json at
        // the start of the errors comes from.
        EXPECT_EQ(assets.library.parse_template("Nested/Bad", c.text), nullptr);
        const std::vector<std::string>& errors = assets.library.last_errors();
        ASSERT_EQ(errors.size(), c.errors.size()) << ::testing::PrintToString(errors);
        // HasSubstr lets an entry stop early: the one for ../Props/Bomb ends after the colon and
        // leaves the reason open. The size check above keeps the shared index inside both lists.
        for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_THAT(errors[i], HasSubstr(c.errors[i]));
    }
    // A scene lists its roots under "objects", so the pointer starts with /objects/0 where a
    // template would have /children/0.
    EXPECT_EQ(assets.library.parse_scene("Scenes/Bad", R"({"objects": [{"template": "Nested/Nope"}]})"), nullptr);
    EXPECT_THAT(assets.library.last_errors(),
                ElementsAre(R"(Scenes/Bad.json: /objects/0/template: no template "Nested/Nope" in the resources)"));
}

}  // namespace
}  // namespace engine
