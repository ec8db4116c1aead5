// Variants of a template: a node that nests a template changes objects of its copy through
// "overrides" (fields of their components, their own values, extra components and children),
// the template itself and its other copies unchanged; bad overrides name the file and pointer.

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
using assets_test::Blade;
using assets_test::Kitchen;
using assets_test::LogCapture;
using assets_test::SharpBlade;
using assets_test::Watcher;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// Builds copies whose nesting node carries overrides and checks that the changes land in that copy
// and nowhere else. Values pass through layers: the lamp's own file, then the overrides of the
// desk lamp that nests it, then those of a file that nests the desk lamp, and the last layer to
// set a value wins. Good cases read the objects built in world; bad cases expect null from the
// parser and then read last_errors().
struct Overrides : ::testing::Test {
    Assets assets;
    World world;

    GameObject& make(const char* path) {
        GameObject* made = assets.library.instantiate(path, world);
        // Thrown and not asserted, because make returns a reference and ASSERT macros need a void
        // function. The library's errors become the failure message.
        if (!made) throw std::runtime_error(::testing::PrintToString(assets.library.last_errors()));
        return *made;
    }
};

TEST_F(Overrides, AVariantChangesOnlyWhatItSaysAndLeavesTheTemplateAlone) {
    GameObject& desk = make("Nested/DeskLamp");
    EXPECT_EQ(desk.name(), "Desk");
    EXPECT_EQ(desk.transform().local_position(), Vec3(5, 6, 0));
    EXPECT_FLOAT_EQ(desk.transform().local_rotation(), 10);  // the lamp's, not overridden
    const Kitchen& kitchen = *desk.get_component<Kitchen>();
    EXPECT_EQ(kitchen.label, "desk");
    EXPECT_EQ(kitchen.count, 3);
    EXPECT_EQ(kitchen.head.get(), desk.find("Cord"));  // the variant's reference, into its own copy
    GameObject& bulb = *desk.find("Bulb");
    EXPECT_EQ(kitchen.blade.get(), bulb.get_component<SharpBlade>());  // the lamp's values stay
    EXPECT_EQ(kitchen.row.marker.get(), &bulb);
    EXPECT_EQ(kitchen.spawn.path(), "Props/Bomb");
    // The damage is 5 in the lamp's file and 9 after the override, on the same component that
    // kitchen.blade points at, so a reference to an overridden component still holds.
    EXPECT_FLOAT_EQ(bulb.get_component<SharpBlade>()->_Damage, 9);
    EXPECT_FALSE(bulb.active_self());
    // Glow, like the Blade on Cord further down, is not in the lamp but added by the variant. Both
    // are asserted to exist before they are read.
    ASSERT_NE(desk.find("Bulb/Glow"), nullptr);
    EXPECT_EQ(desk.find("Bulb/Glow")->get_component<Watcher>()->target.get(), &bulb);
    ASSERT_NE(desk.find("Cord")->get_component<Blade>(), nullptr);
    EXPECT_FLOAT_EQ(desk.find("Cord")->get_component<Blade>()->_Damage, 2);

    // The lamp, copied afterwards, is as its own file has it.
    GameObject& lamp = make("Nested/Lamp");
    // The order matters: the lamp is made after the desk by the same library, so an override
    // written into the shared template instead of the copy would show here, as label "desk" or
    // count 3.
    EXPECT_EQ(lamp.get_component<Kitchen>()->label, "lamp");
    EXPECT_EQ(lamp.get_component<Kitchen>()->count, 0);
    EXPECT_EQ(lamp.get_component<Kitchen>()->head.get(), lamp.find("Bulb"));
    EXPECT_FLOAT_EQ(lamp.find("Bulb")->get_component<SharpBlade>()->_Damage, 5);
    EXPECT_TRUE(lamp.find("Bulb")->active_self());
    EXPECT_EQ(lamp.find("Bulb/Glow"), nullptr);
    EXPECT_EQ(lamp.find("Cord")->get_component<Blade>(), nullptr);
}

// A variant nested again: the outer file's overrides come last and win, the inner variant's
// references still point into the copy, and the outer file reaches what the variant added.
TEST_F(Overrides, OverridesStackWhenAVariantIsNestedAgain) {
    // The key "" stands for the root of the copy, here the desk itself, and "Bulb" for a path
    // inside it. Within one entry, component types such as Kitchen sit next to the object's own
    // values and lists, such as "active" and "children". Spare nests the same variant without
    // overrides and is the comparison for Desk.
    const char* office = R"({
      "name": "Office",
      "components": [{"type": "Kitchen", "fields": {"head": "Desk/Bulb/Glow", "blade": "Desk/Bulb"}}],
      "children": [{"template": "Nested/DeskLamp", "position": [1, 1],
                    "overrides": {"": {"Kitchen": {"count": 4}, "children": [{"template": "Nested/Lamp", "name": "Mini"}]},
                                  "Bulb": {"SharpBlade": {"_Damage": 11}, "active": true}}},
                   {"template": "Nested/DeskLamp", "name": "Spare"}]
    })";
    auto made = assets.library.parse_template("Nested/Office", office);
    ASSERT_NE(made, nullptr) << ::testing::PrintToString(assets.library.last_errors());
    for (int copy = 0; copy < 2; ++copy) {  // each copy of the office gets objects of its own
        SCOPED_TRACE(copy);
        // Both offices stay in world side by side, so the second round would notice a reference
        // still bound to objects of the first.
        GameObject& room = *made->instantiate(world);
        GameObject& desk = *room.find("Desk");
        EXPECT_EQ(desk.transform().local_position(), Vec3(1, 1, 0));  // the node's own placement
        EXPECT_EQ(desk.get_component<Kitchen>()->label, "desk");
        // count goes from 0 in the lamp to 3 in the variant to 4 here, while label keeps the
        // variant's "desk" because the office does not mention it: overrides merge field by field,
        // not component by component.
        EXPECT_EQ(desk.get_component<Kitchen>()->count, 4);
        EXPECT_EQ(desk.get_component<Kitchen>()->head.get(), desk.find("Cord"));
        EXPECT_FLOAT_EQ(desk.find("Bulb")->get_component<SharpBlade>()->_Damage, 11);
        EXPECT_TRUE(desk.find("Bulb")->active_self());
        // Glow comes from the variant, so the office's own paths have to be resolved after the
        // nested overrides have been applied.
        EXPECT_EQ(room.get_component<Kitchen>()->head.get(), desk.find("Bulb/Glow"));
        // A lamp added by an override is a copy of its own.
        GameObject& mini = *desk.find("Mini");
        // Mini and the desk around it both have a Bulb. Mini's head must find its own, with the
        // lamp's damage of 5 and not the desk's 11.
        EXPECT_EQ(mini.get_component<Kitchen>()->head.get(), mini.find("Bulb"));
        EXPECT_FLOAT_EQ(mini.find("Bulb")->get_component<SharpBlade>()->_Damage, 5);
        EXPECT_EQ(room.get_component<Kitchen>()->blade.get(), desk.find("Bulb")->get_component<SharpBlade>());
        GameObject& spare = *room.find("Spare");
        // 3 and, below, 9 are the variant's numbers: what the office sets on Desk does not reach
        // another copy of the same variant.
        EXPECT_EQ(spare.get_component<Kitchen>()->count, 3);
        EXPECT_EQ(spare.get_component<Kitchen>()->head.get(), spare.find("Cord"));
        EXPECT_FLOAT_EQ(spare.find("Bulb")->get_component<SharpBlade>()->_Damage, 9);
    }
}

struct BadOverride {
    const char* what;
    const char* text;
    std::string error;  // ends in "..." to match a prefix
};

TEST_F(Overrides, BadOverridesNameTheFileAndPointerAndLoadNothing) {
    // The pointers follow JSON Pointer rules. A slash inside a key is written ~1, so the key
    // "Bulb/Wick" becomes Bulb~1Wick, and the empty key of the root leaves two slashes in a row,
    // as in /overrides//Kitchen/count. In the case with two Kitchens, one is the lamp's and one
    // the node's, so the node's extra components already count when an override looks for its
    // target.
    const BadOverride cases[] = {
        {"no such object", R"({"template": "Nested/Lamp", "overrides": {"Bulb/Wick": {}}})",
         R"(Nested/Bad.json: /overrides/Bulb~1Wick: in the copy of "Nested/Lamp": no object at "Bulb/Wick": "Bulb" has no child "Wick")"},
        {"not a type", R"({"template": "Nested/Lamp", "overrides": {"Bulb": {"Sharp": {}}}})",
         R"(Nested/Bad.json: /overrides/Bulb/Sharp: "Sharp" is not a component type (an override sets ...)"},
        {"a type the object lacks", R"({"template": "Nested/Lamp", "overrides": {"Cord": {"Blade": {"_Damage": 1}}}})",
         R"(Nested/Bad.json: /overrides/Cord/Blade: "Cord" has no Blade)"},
        {"unknown field", R"({"template": "Nested/Lamp", "overrides": {"Bulb": {"SharpBlade": {"_Damag": 1}}}})",
         R"(Nested/Bad.json: /overrides/Bulb/SharpBlade/_Damag: SharpBlade has no field "_Damag")"},
        {"bad value", R"({"template": "Nested/Lamp", "overrides": {"": {"Kitchen": {"count": "many"}}}})",
         R"(Nested/Bad.json: /overrides//Kitchen/count: expected ...)"},
        {"bad reference", R"({"template": "Nested/Lamp", "overrides": {"": {"Kitchen": {"head": "Wick"}}}})",
         R"(Nested/Bad.json: /overrides//Kitchen/head: no object at "Wick": the root has no child "Wick")"},
        {"layer", R"({"template": "Nested/Lamp", "overrides": {"Bulb": {"layer": 40}}})",
         R"(Nested/Bad.json: /overrides/Bulb/layer: expected a layer from 0 to 31, got 40)"},
        {"two of the type", R"({"template": "Nested/Lamp", "components": [{"type": "Kitchen"}], "overrides": {"": {"Kitchen": {"count": 1}}}})",
         R"(Nested/Bad.json: /overrides//Kitchen: "Lamp" has 2 Kitchen components; an override needs it to have exactly one)"},
        {"not an object", R"({"template": "Nested/Lamp", "overrides": ["Bulb"]})",
         R"(Nested/Bad.json: /overrides: expected an object of paths inside the copy ...)"},
        {"no template", R"({"name": "Plain", "overrides": {"": {}}})",
         R"(Nested/Bad.json: /overrides: only a copy of a template has overrides: this object names no "template")"},
    };
    for (const BadOverride& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the count below cannot include the same text logged by
        // an earlier one.
        LogCapture log;
        EXPECT_EQ(assets.library.parse_template("Nested/Bad", c.text), nullptr);
        const std::vector<std::string>& errors = assets.library.last_errors();
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        // Drops the three dots and compares the rest as a prefix, so "expected ..." leaves the
        // wording after "expected " open. An entry without the dots must match in full.
        if (c.error.ends_with("...")) EXPECT_THAT(errors[0], StartsWith(c.error.substr(0, c.error.size() - 3)));
        else EXPECT_EQ(errors[0], c.error);
        EXPECT_EQ(log.count(errors[0]), 1) << "logged as it is kept";
    }
    // A file nesting a variant that fails reports both files' lines.
    EXPECT_EQ(assets.library.parse_template("Nested/Outer", R"({"name": "Outer", "children": [{"template": "Broken/BadOverride"}]})"),
              nullptr);
    // The outer file's line comes first, then the variant's, whose pointer is counted from the
    // root of the variant's own file.
    EXPECT_THAT(assets.library.last_errors(),
                ElementsAre(R"(Nested/Outer.json: /children/0/template: the template "Broken/BadOverride" does not load)",
                            R"(Broken/BadOverride.json: /overrides/Bulb/SharpBlade/_Damage: expected a number, got "sharp")"));
}

}  // namespace
}  // namespace engine
