// Every way a template can be wrong, each reported with the file and the JSON pointer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "log_capture.hpp"
#include "test_components.hpp"

namespace engine {
namespace {

using assets_test::Assets;
using assets_test::LogCapture;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A template with one Kitchen component holding `fields`, and a small tree to point into.
std::string kitchen_with(const std::string& fields) {
    // The argument is pasted in unescaped, so it has to be the text of a whole JSON object, braces
    // included. The component is the first of the root, which puts every field error under
    // /components/0/fields/. Body has two children named Arm on purpose: "Body/Arm" is the
    // ambiguous path, while "Body/Head" resolves to an object that carries no component.
    return R"({"name": "Case", "components": [{"type": "Kitchen", "fields": )" + fields + R"(}],
               "children": [{"name": "Body", "children": [{"name": "Head"}, {"name": "Arm"}, {"name": "Arm"}]}]})";
}

// One faulty file and the message it must give. The text is a whole template, parsed from memory
// under the name Props/Case, so no file with that name has to exist.
struct BadTemplate {
    const char* what;
    std::string text;
    std::string error;  // one of the errors, whole; or its start when it ends in "..."
};

// Entries with a raw text build the whole template themselves, for faults outside a component's
// fields; the others go through kitchen_with and spoil one field. The pointer in the expected
// error goes down to the faulty value itself, so a bad second element of "counts" is reported at
// counts/1 and a bad field of the second row at rows/1/damage. An unknown key is reported at the
// key, but a missing one at the object that lacks it.
std::vector<BadTemplate> bad_templates() {
    // Shared start of the field errors: the template path with .json added, then the pointer to
    // the fields of kitchen_with's only component. Entries append the field name and the message.
    const std::string f = "Props/Case.json: /components/0/fields/";
    return {
        {"unknown component", R"({"name": "Case", "components": [{"type": "Sawz"}]})",
         R"(Props/Case.json: /components/0/type: no component type named "Sawz")"},
        {"struct as component", R"({"name": "Case", "components": [{"type": "DamageRow"}]})",
         "Props/Case.json: /components/0/type: DamageRow is a struct, not a component"},
        {"component without type", R"({"name": "Case", "components": [{"fields": {}}]})",
         R"(Props/Case.json: /components/0: a component needs a "type")"},
        {"unknown component key", R"({"name": "Case", "components": [{"type": "Blade", "enable": false}]})",
         R"(Props/Case.json: /components/0/enable: unknown key "enable" (a component has type, enabled, fields))"},
        {"unknown field", kitchen_with(R"({"spead": 1})"), f + R"(spead: Kitchen has no field "spead")"},
        {"bool", kitchen_with(R"({"flag": 1})"), f + "flag: expected true or false, got 1"},
        {"int with a fraction", kitchen_with(R"({"count": 2.5})"), f + "count: expected a whole number, got 2.5"},
        {"int as text", kitchen_with(R"({"count": "3"})"), f + R"(count: expected a whole number, got "3")"},
        {"int too big", kitchen_with(R"({"count": 3000000000})"),
         f + "count: expected a whole number in the int range, got 3000000000"},
        {"float", kitchen_with(R"({"speed": "abc"})"), f + R"(speed: expected a number, got "abc")"},
        {"double", kitchen_with(R"({"precise": true})"), f + "precise: expected a number, got true"},
        {"string", kitchen_with(R"({"label": 3})"), f + "label: expected text, got 3"},
        {"Vec2 size", kitchen_with(R"({"offset": [1]})"), f + "offset: expected [x, y], got an array of 1"},
        {"Vec2 kind", kitchen_with(R"({"offset": {"x": 1}})"), f + "offset: expected [x, y], got an object"},
        {"Vec3 element", kitchen_with(R"({"anchor": [1, "a", 2]})"), f + R"(anchor/1: expected a number, got "a")"},
        {"Vec3 size", kitchen_with(R"({"anchor": [1, 2, 3, 4]})"),
         f + "anchor: expected [x, y, z] or [x, y], got an array of 4"},
        {"Color channel", kitchen_with(R"({"tint": [1, 2, 0]})"), f + "tint/1: expected a channel from 0 to 1, got 2"},
        {"Color hex", kitchen_with(R"({"tint": "#12345"})"), f + "tint: expected a colour: ..."},
        {"Color hex digits", kitchen_with(R"({"tint": "#12345g"})"), f + "tint: expected a colour: ..."},
        {"enum name", kitchen_with(R"({"mode": "Spinn"})"),
         f + R"(mode: expected a SawMode: one of "Spin", "Swing", "Still" (or its number), got "Spinn")"},
        {"enum number", kitchen_with(R"({"mode": 5})"), f + "mode: expected a SawMode: ..."},
        {"list kind", kitchen_with(R"({"counts": 5})"), f + "counts: expected an array, got 5"},
        {"list element", kitchen_with(R"({"counts": [1, "x"]})"), f + R"(counts/1: expected a whole number, got "x")"},
        {"list of enums", kitchen_with(R"({"modes": ["Spin", "Fast"]})"), f + "modes/1: expected a SawMode: ..."},
        {"struct field", kitchen_with(R"({"row": {"spead": 1}})"), f + R"(row/spead: DamageRow has no field "spead")"},
        {"struct kind", kitchen_with(R"({"row": [1]})"), f + "row: expected an object of DamageRow fields, got an array of 1"},
        {"struct in a list", kitchen_with(R"({"rows": [{}, {"damage": "x"}]})"),
         f + R"(rows/1/damage: expected a whole number, got "x")"},
        {"object ref kind", kitchen_with(R"({"head": 5})"),
         f + R"(head: expected a path to an object of this file ("Body/Head"; "" for the root), got 5)"},
        {"object path", kitchen_with(R"({"head": "Body/Hed"})"),
         f + R"(head: no object at "Body/Hed": "Body" has no child "Hed")"},
        {"object path first step", kitchen_with(R"({"head": "Bod"})"),
         f + R"(head: no object at "Bod": the root has no child "Bod")"},
        {"ambiguous object path", kitchen_with(R"({"head": "Body/Arm"})"),
         f + R"(head: the path "Body/Arm" is ambiguous: "Body" has 2 children named "Arm")"},
        {"component ref to an object without one", kitchen_with(R"({"blade": "Body/Head"})"),
         f + R"(blade: the object at "Body/Head" has no Blade)"},
        {"object path inside a struct", kitchen_with(R"({"row": {"marker": "Nope"}})"),
         f + R"(row/marker: no object at "Nope": the root has no child "Nope")"},
        {"object path inside a list", kitchen_with(R"({"targets": ["Body", "Body//Head"]})"),
         f + R"(targets/1: the path "Body//Head" has an empty step)"},
        {"missing template", kitchen_with(R"({"spawn": "Props/Nope"})"),
         f + R"(spawn: no template "Props/Nope" in the resources)"},
        {"template path leaving the root", kitchen_with(R"({"spawn": "../Props/Bomb"})"),
         f + R"(spawn: bad template path "../Props/Bomb": ".." steps are not allowed)"},
        {"template ref kind", kitchen_with(R"({"spawn": 3})"), f + R"(spawn: expected a template path ("Props/Bomb"), got 3)"},
        {"sprite kind", kitchen_with(R"({"sprite": 5})"), f + "sprite: expected a sprite name, got 5"},
        {"sprite name", kitchen_with(R"({"sprite": " blade"})"),
         f + R"(sprite: sprite name " blade" starts or ends with a space)"},
        {"clip kind", kitchen_with(R"({"clip": ["a"]})"), f + "clip: expected a clip name, got an array of 1"},
        {"missing name", R"({"components": []})", R"(Props/Case.json: an object needs a "name")"},
        {"child without name", R"({"name": "Case", "children": [{"name": "A"}, {}]})",
         R"(Props/Case.json: /children/1: an object needs a "name")"},
        {"name with a slash", R"({"name": "Case", "children": [{"name": "A/B"}]})",
         R"(Props/Case.json: /children/0/name: the name "A/B" has a "/"; paths between objects use it)"},
        {"layer", R"({"name": "Case", "layer": 40})", "Props/Case.json: /layer: expected a layer from 0 to 31, got 40"},
        {"active", R"({"name": "Case", "active": "yes"})",
         R"(Props/Case.json: /active: expected true or false, got "yes")"},
        {"position", R"({"name": "Case", "position": 3})",
         "Props/Case.json: /position: expected [x, y, z] or [x, y], got 3"},
        {"unknown object key", R"({"name": "Case", "postion": [1, 2]})",
         R"(Props/Case.json: /postion: unknown key "postion" (an object has ...)"},
        {"children kind", R"({"name": "Case", "children": {"name": "A"}})",
         "Props/Case.json: /children: expected an array of objects, got an object"},
        {"not an object", R"([{"name": "Case"}])", R"(Props/Case.json: expected an object ({"name": ...}), got ...)"},
        {"malformed JSON", R"({"name": "Case", "children": [{"name": "B",}]})",
         "Props/Case.json: /children/0: malformed JSON at line 1, column ..."},
        {"malformed JSON deep", "{\"name\": \"Case\",\n \"components\": [{\"type\": \"Blade\", \"fields\": {\"_Damage\": 1.}}]}",
         "Props/Case.json: /components/0/fields/_Damage: malformed JSON at line 2, column ..."},
    };
}

// Every case gets its own library and log, so neither a remembered result nor a line from an
// earlier case can satisfy the check. The parse must give null, the expected message must be among
// the errors, and each error must also be found in the log behind "[error] ".
TEST(LoadErrors, EachNamesTheFileAndTheJsonPointer) {
    for (const BadTemplate& bad : bad_templates()) {
        SCOPED_TRACE(bad.what);
        Assets assets;
        LogCapture log;
        EXPECT_EQ(assets.library.parse_template("Props/Case", bad.text), nullptr);
        const std::vector<std::string>& errors = assets.library.last_errors();
        // A trailing "..." asks for a prefix match; the three dots are cut off before comparing,
        // so "tint: expected a colour: ..." matches any error that begins with the words up to the
        // colon and space. The size test keeps a bare "..." from becoming an empty prefix, which
        // any error would match.
        const bool prefix = bad.error.size() > 3 && bad.error.ends_with("...");
        // Contains lets a case produce further errors beside the expected one, so a failure here
        // means the message is absent or worded differently, not that there were too many.
        if (prefix) EXPECT_THAT(errors, Contains(StartsWith(bad.error.substr(0, bad.error.size() - 3)))) << log.text();
        else EXPECT_THAT(errors, Contains(bad.error)) << log.text();
        // And the same lines went to the log as errors.
        for (const std::string& error : errors) EXPECT_THAT(log.text(), HasSubstr("[error] " + error));
    }
}

// Objects nested `levels` deep, one child each.
std::string nested_objects(int levels) {
    // Writes all the openings first and then as many closings, in loops, so the helper itself can
    // build any depth without recursion. One level gives a single object with an empty children
    // array; the root counts as a level.
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "Level", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

// Tests both sides of the limit: 64 levels load, and a depth far beyond it gives null with one
// error instead of one per level.
TEST(LoadErrors, ObjectsNestingTooDeepAreRefusedWithoutRecursingIntoThem) {
    Assets assets;
    LogCapture log;
    EXPECT_NE(assets.library.parse_template("Props/Deep", nested_objects(64)), nullptr) << log.text();
    // Twenty thousand levels used to overflow the stack of the reader.
    EXPECT_EQ(assets.library.parse_template("Props/Case", nested_objects(20000)), nullptr);
    // The root is level 1 and needs no step, so 64 steps of /children/0 lead to the object at
    // level 65, the first one past the limit. ElementsAre demands that this is the only error,
    // which shows that nothing deeper was reported.
    std::string pointer;
    for (int i = 0; i < 64; ++i) pointer += "/children/0";
    EXPECT_THAT(assets.library.last_errors(),
                ElementsAre("Props/Case.json: " + pointer + ": the objects nest deeper than 64 levels"));
}

TEST(LoadErrors, EveryErrorOfAFileIsReportedNotJustTheFirst) {
    Assets assets;
    LogCapture log;
    // Flag and count are both of the wrong kind and give the two errors. The path "Nope" is wrong
    // as well, but it would be a third error and must not appear while the values themselves do
    // not read.
    EXPECT_EQ(assets.library.parse_template("Props/Case", kitchen_with(R"({"flag": 1, "count": "x", "head": "Nope"})")),
              nullptr);
    EXPECT_EQ(assets.library.last_errors().size(), 2u);  // references are checked once the rest reads cleanly
    // With every value of the right kind the references are checked, and both are reported: "Nope"
    // names no object, and "Body" names one that has no Blade.
    EXPECT_EQ(assets.library.parse_template("Props/Case", kitchen_with(R"({"head": "Nope", "blade": "Body"})")), nullptr);
    EXPECT_EQ(assets.library.last_errors().size(), 2u);
}

// Follows a failure through the library: the first load reads and logs it, instantiate then meets
// the remembered failure in silence, and forget makes the next load read and log it again.
TEST(LoadErrors, BrokenFileDoesNotLoadIsLoggedOnceAndTheGameGoesOn) {
    Assets assets;
    World world;
    LogCapture log;
    EXPECT_EQ(assets.library.load("Broken/UnknownField"), nullptr);
    EXPECT_THAT(log.text(), HasSubstr(R"([error] Broken/UnknownField.json: /children/0/components/0/fields/_Damag: )"
                                      R"(Blade has no field "_Damag")"));
    // Empties the capture so that the next comparison with "" sees only what instantiate logs.
    log::clear_captured();
    EXPECT_EQ(assets.library.instantiate("Broken/UnknownField", world), nullptr);
    EXPECT_EQ(log.text(), "");  // the failure is remembered, not read and logged again
    // A failed instantiate must not leave a partly built object in the world.
    EXPECT_EQ(world.root_count(), 0u);
    // Drops the remembered failure. Without this call the load below would still return null but
    // log nothing, and the last check would fail.
    assets.library.forget("Broken/UnknownField");
    EXPECT_EQ(assets.library.load("Broken/UnknownField"), nullptr);
    EXPECT_THAT(log.text(), HasSubstr("_Damag"));
}

// Unlike a broken file, a missing one has no JSON to point into, so the message names only the
// resource path.
TEST(LoadErrors, MissingTemplateIsNullWithAWarning) {
    Assets assets;
    LogCapture log;
    EXPECT_EQ(assets.library.load("Props/Nothing"), nullptr);
    EXPECT_THAT(log.text(), HasSubstr("no resource \"Props/Nothing\""));
}

TEST(LoadErrors, InstalledNameCheckRefusesUnknownAssets) {
    Assets assets;
    // The check answers with nullopt to accept a name, or with the reason for refusing it. The
    // reason ends up at the tail of the error, after the kind and the quoted name, as the last
    // expectation shows.
    assets.registry.set_name_check<SpriteRef>([](std::string_view name) -> std::optional<std::string> {
        if (name == "saw_blade") return std::nullopt;
        return "no sprite sheet has it";
    });
    LogCapture log;
    // The clip name "x" would be refused by this check, so the template loading proves that a
    // check installed for SpriteRef is not applied to clips.
    EXPECT_NE(assets.library.parse_template("Props/Case", kitchen_with(R"({"sprite": "saw_blade", "clip": "x"})")),
              nullptr);
    EXPECT_EQ(assets.library.parse_template("Props/Case", kitchen_with(R"({"sprite": "saw_blad"})")), nullptr);
    EXPECT_THAT(assets.library.last_errors(),
                Contains(R"(Props/Case.json: /components/0/fields/sprite: sprite "saw_blad": no sprite sheet has it)"));
}

}  // namespace
}  // namespace engine
