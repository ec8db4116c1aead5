// Fields that are maps of names to values, and structs with a short form as well as the object
// of their members ("speed": 3 or [2, 4] or {"low": 2, "high": 4}).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/component_registry.hpp"
#include "engine/assets/field_readers.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// The -1 defaults lie outside the values most cases use, so a member the reader left alone is easy
// to spot.
struct Spread {
    float low = -1, high = -1;
};

// A number is both ends; [low, high] is the pair.
bool read_spread(const Json& json, LoadContext& context, Spread& out) {
    // One number goes into both ends: 3 gives low 3 and high 3.
    if (json.is_number()) return read_value(json, context, out.low) && read_value(json, context, out.high);
    // Text, objects and arrays of another length end here with one error for the whole value,
    // before any element is read.
    if (!json.is_array() || json.size() != 2) return expected(context, "a number or [low, high]", json);
    bool read = true;
    {
        // The step adds the index to the path that errors report for as long as it lives. The
        // inner scope ends it before the second step begins; otherwise an error in element 1 would
        // be placed under element 0.
        auto step = context.at(std::size_t{0});
        read = read_value(json[0], context, out.low);
    }
    auto step = context.at(std::size_t{1});
    // read_value stands before the && so the second element is read even when the first failed,
    // and errors in both are reported in one pass.
    return read_value(json[1], context, out.high) && read;
}

class Mixer : public Component {
public:
    // Starts with an entry so a test can tell replacing the map from merging into it.
    std::map<std::string, float> levels{{"old", 1}};
    std::map<std::string, std::vector<int>> groups;
    std::map<std::string, Ref<GameObject>> outputs;
    Spread spread;
    std::vector<Spread> spreads;
};

struct ShortForms : ::testing::Test {
    // The library is constructed with a still empty registry. The types are added here, before a
    // test body can parse anything.
    ShortForms() {
        registry.add<Spread>("Spread").field("low", &Spread::low).field("high", &Spread::high).short_form(&read_spread);
        registry.add<Mixer>("Mixer")
            .field("levels", &Mixer::levels)
            .field("groups", &Mixer::groups)
            .field("outputs", &Mixer::outputs)
            .field("spread", &Mixer::spread)
            .field("spreads", &Mixer::spreads);
    }
    // Wraps the given fields in a template with a child named Left, which gives references
    // something to resolve to. Null means the parse failed and last_errors() holds the reasons.
    std::shared_ptr<const Template> parse(const std::string& fields) {
        return library.parse_template(
            "Props/Mixer", R"({"name": "Mixer", "children": [{"name": "Left"}], "components": [{"type": "Mixer", "fields": )" +
                               fields + "}]}");
    }
    // Returns a reference, so a failed parse has to throw; the message carries the parse errors.
    // Each call puts another object into the same world.
    Mixer& build(const std::string& fields) {
        auto loaded = parse(fields);
        if (!loaded) throw std::runtime_error(::testing::PrintToString(library.last_errors()));
        return *loaded->instantiate(world)->get_component<Mixer>();
    }

    ComponentRegistry registry;
    Resources resources{std::string(TW_TEST_ASSETS_DIR) + "/assets"};
    TemplateLibrary library{resources, registry};
    World world;
};

TEST_F(ShortForms, MapsTakeAnyNamesAndReplaceTheDefault) {
    Mixer& mixer = build(R"({"levels": {"Torso/ArmL": 40, "Neck": -2.5}, "groups": {"a": [1, 2], "b": []},
                            "outputs": {"main": "Left", "none": null}})");
    // std::map keeps its keys sorted, so Neck comes first although it was written second. The
    // slash in Torso/ArmL is just part of the key, and the default "old" is gone.
    EXPECT_THAT(mixer.levels, ElementsAre(Pair("Neck", -2.5f), Pair("Torso/ArmL", 40.0f)));
    EXPECT_THAT(mixer.groups, ElementsAre(Pair("a", ElementsAre(1, 2)), Pair("b", ElementsAre())));
    EXPECT_EQ(mixer.outputs.at("main").get(), mixer.game_object().find("Left"));
    EXPECT_EQ(mixer.outputs.at("none").get(), nullptr);
    // An empty map that is written out also replaces the default; it is not treated as a field
    // left out.
    EXPECT_THAT(build(R"({"levels": {}})").levels, ElementsAre());
}

TEST_F(ShortForms, AStructReadsInItsShortFormOrAsAnObject) {
    struct Case {
        const char* json;
        float low, high;
    };
    // The last case gives only high, so low keeps its default of -1.
    const Case cases[] = {{"3", 3, 3}, {"[2, 4]", 2, 4}, {R"({"low": 2, "high": 4})", 2, 4}, {R"({"high": 5})", -1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Puts the same text in a single field and in a vector's first element, followed by a
        // plain 1, so one array mixes forms.
        const Mixer& mixer = build(std::string(R"({"spread": )") + c.json + R"(, "spreads": [)" + c.json + ", 1]}");
        EXPECT_FLOAT_EQ(mixer.spread.low, c.low);
        EXPECT_FLOAT_EQ(mixer.spread.high, c.high);
        ASSERT_EQ(mixer.spreads.size(), 2u);
        EXPECT_FLOAT_EQ(mixer.spreads[0].high, c.high);
        EXPECT_FLOAT_EQ(mixer.spreads[1].low, 1);
    }
}

TEST_F(ShortForms, WrongValuesNameTheirPlace) {
    // Each expected path leads from the component's index through the field to the map key or
    // array index at fault, as in levels/a or spread/1.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"levels": [1, 2]})", "/components/0/fields/levels: expected an object of names and values, got an array of 2"},
        {R"({"levels": {"a": "loud"}})", R"(/components/0/fields/levels/a: expected a number, got "loud")"},
        {R"({"outputs": {"main": "Right"}})", R"(/components/0/fields/outputs/main: no object at "Right")"},
        {R"({"spread": "wide"})", R"(/components/0/fields/spread: expected a number or [low, high], got "wide")"},
        {R"({"spread": [1, true]})", "/components/0/fields/spread/1: expected a number, got true"},
        {R"({"spreads": [1, {"middle": 2}]})", R"(/components/0/fields/spreads/1/middle: Spread has no field "middle")"},
    };
    for (const auto& [fields, error] : cases) {
        SCOPED_TRACE(fields);
        EXPECT_EQ(parse(fields), nullptr);
        // Exactly one error: a wrong inner value must not be reported again by the map, struct or
        // vector around it.
        ASSERT_EQ(library.last_errors().size(), 1u) << ::testing::PrintToString(library.last_errors());
        EXPECT_THAT(library.last_errors()[0], HasSubstr(std::string("Props/Mixer.json: ") + error));
    }
}

TEST_F(ShortForms, MapsNeedTheirValueTypesRegistered) {
    struct Unregistered {
        int x = 0;
    };
    struct Holder : Component {
        std::map<std::string, Unregistered> table;
    };
    // Adding the field is accepted although its value type is unknown; the gap shows up only when
    // problems() is asked.
    registry.add<Holder>("Holder").field("table", &Holder::table);
    EXPECT_THAT(registry.problems(), ElementsAre(HasSubstr("Holder.table needs the struct")));
}

}  // namespace
}  // namespace engine
