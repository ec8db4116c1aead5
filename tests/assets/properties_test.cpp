// Values behind setters (properties), the order fields are written in, the "Infinity" words,
// and other names for a registered type.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/assets/component_registry.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/core/world.hpp"
#include "log_capture.hpp"

namespace engine {
namespace {

using assets_test::LogCapture;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks how values from a template's text reach a component, either straight into a member or
// through a getter and setter. register_gauges describes the Gauge type to a registry, gauge_with
// wraps some fields in a template, parses it and makes a copy, and the tests read the resulting
// Gauge or the library's errors. Gauge's defaults and its log of setter calls show what the file
// changed and what it left alone. The last tests use registries of their own and look at
// registration itself.
enum class Needle { Still, Swinging };

// Several parts behind one property; the defaults are what a partial value in a file must keep.
struct Band {
    float low = 0.25f;
    float high = 0.75f;
    int ticks = 4;
};

// A dial whose values live behind setters that do work of their own, the way widgets do.
class Gauge : public Component {
public:
    // Filled by set_level and set_caption; the other setters do not log.
    std::vector<std::string> setters_called;  // in call order
    // Differs from the default caption, so an Awake that never ran and one that ran before the
    // setters give different texts.
    std::string caption_at_awake = "(not yet)";

    const std::string& caption() const { return caption_; }
    void set_caption(std::string caption) {
        caption_ = std::move(caption);
        setters_called.push_back("caption");
    }
    // 0..1: the setter clamps.
    float level() const { return level_; }
    void set_level(float level) {
        // For example 7 becomes 1, minus infinity becomes 0, and 0.1 stays as it is.
        level_ = level < 0 ? 0 : level > 1 ? 1 : level;
        setters_called.push_back("level");
    }
    const Band& band() const { return band_; }
    void set_band(const Band& band) { band_ = band; }
    Needle needle() const { return needle_; }
    void set_needle(Needle needle) { needle_ = needle; }
    GameObject* pointer() const { return pointer_.get(); }
    void point_at(GameObject* object) { pointer_ = object; }
    Vec3 reach() const { return reach_; }
    void set_reach(Vec3 reach) { reach_ = reach; }
    std::vector<Vec2> marks() const { return marks_; }
    void set_marks(std::vector<Vec2> marks) { marks_ = std::move(marks); }
    float limit = 1;  // a plain field next to the properties
    double long_limit = 1;
    Vec2 corner;
    // The 7 is what a two-number value such as [1, 2] must leave in place; the 3 in reach_ does
    // the same for a property.
    Vec3 offset{0, 0, 7};
    std::string serial;  // write-only: there is no getter

    void Awake() override { caption_at_awake = caption_; }

private:
    std::string caption_ = "dial";
    float level_ = 0.5f;
    Band band_;
    Needle needle_ = Needle::Still;
    Ref<GameObject> pointer_;
    Vec3 reach_{1, 2, 3};
    // Starts with one mark, so a list from the file that was appended instead of replacing it
    // would show as an extra element.
    std::vector<Vec2> marks_{{9, 9}};
};

void register_gauges(ComponentRegistry& registry) {
    // Gauge has properties of type Needle and Band, so both are registered as well. A registry
    // that lacks them reports the gap in problems().
    registry.add_enum<Needle>("Needle", {{"Still", Needle::Still}, {"Swinging", Needle::Swinging}});
    registry.add<Band>("Band").field("low", &Band::low).field("high", &Band::high).field("ticks", &Band::ticks);
    // The order of these calls is the order in which the setters run, and a test below relies on
    // level coming before caption. The lambdas for pointer convert between Gauge's plain pointer
    // and a Ref. serial has a setter alone, and the # it adds proves that the value went through
    // it.
    registry.add<Gauge>("Gauge")
        .property("level", &Gauge::level, &Gauge::set_level)
        .property("caption", &Gauge::caption, &Gauge::set_caption)
        .property("band", &Gauge::band, &Gauge::set_band)
        .property("needle", &Gauge::needle, &Gauge::set_needle)
        .property("pointer", [](const Gauge& g) { return Ref<GameObject>(g.pointer()); },
                  [](Gauge& g, Ref<GameObject> object) { g.point_at(object.get()); })
        .property("reach", &Gauge::reach, &Gauge::set_reach)
        .property("marks", &Gauge::marks, &Gauge::set_marks)
        .property("serial", [](Gauge& g, const std::string& serial) { g.serial = "#" + serial; })
        .field("limit", &Gauge::limit)
        .field("longLimit", &Gauge::long_limit)
        .field("corner", &Gauge::corner)
        .field("offset", &Gauge::offset);
}

struct Properties : ::testing::Test {
    ComponentRegistry registry;
    Resources resources{std::string(TW_TEST_ASSETS_DIR) + "/assets"};
    // Built from the two members above, so it has to be declared after them. The constructor body
    // registers the gauge types later than this, but before a test parses anything.
    TemplateLibrary library{resources, registry};
    World world;

    Properties() { register_gauges(registry); }

    // A copy of a gauge template with these fields; null when it does not load.
    Gauge* gauge_with(const std::string& fields) {
        // fields is pasted in unchanged, so it must be a complete JSON object with its braces. The
        // child Tip gives the pointer property an object to find.
        auto made = library.parse_template("Props/Gauge", R"({"name": "Dial", "components": [{"type": "Gauge", "fields": )" +
                                                               fields + R"(}], "children": [{"name": "Tip"}]})");
        if (!made) return nullptr;
        GameObject* copy = made->instantiate(world);
        // The copy lives in world, so the returned pointer stays good after made is gone.
        return copy ? copy->get_component<Gauge>() : nullptr;
    }
};

TEST_F(Properties, ValuesGoThroughTheSettersBeforeAwake) {
    Gauge* gauge = gauge_with(R"({"caption": "Pressure", "level": 7, "needle": "Swinging", "pointer": "Tip",
                                  "marks": [[1, 2], [3, 4]], "serial": "A7"})");
    ASSERT_NE(gauge, nullptr) << ::testing::PrintToString(library.last_errors());
    EXPECT_EQ(gauge->caption(), "Pressure");
    // Awake saw the file's text and not the default "dial", so the setters had run by then.
    EXPECT_EQ(gauge->caption_at_awake, "Pressure");
    EXPECT_FLOAT_EQ(gauge->level(), 1);  // the setter's own clamp ran
    EXPECT_EQ(gauge->needle(), Needle::Swinging);
    EXPECT_EQ(gauge->pointer(), gauge->game_object().find("Tip"));
    EXPECT_THAT(gauge->marks(), ElementsAre(Vec2(1, 2), Vec2(3, 4)));  // a list replaces the old one
    EXPECT_EQ(gauge->serial, "#A7");
}

TEST_F(Properties, PartialValuesKeepWhatTheFileLeavesOut) {
    Gauge* gauge = gauge_with(R"({"band": {"high": 0.9}, "reach": [5, 6], "offset": [1, 2]})");
    ASSERT_NE(gauge, nullptr) << ::testing::PrintToString(library.last_errors());
    // set_band takes a whole Band, so low and ticks have to come from the current value, 0.25 and
    // 4, with the file's high laid over it before the setter is called.
    EXPECT_FLOAT_EQ(gauge->band().low, 0.25f);
    EXPECT_FLOAT_EQ(gauge->band().high, 0.9f);
    EXPECT_EQ(gauge->band().ticks, 4);
    // [x, y] for a Vec3 keeps its z, behind a getter or in a field.
    EXPECT_EQ(gauge->reach(), Vec3(5, 6, 3));
    EXPECT_EQ(gauge->offset, Vec3(1, 2, 7));
    // Values the file leaves out are not touched: no setter runs for them.
    EXPECT_TRUE(gauge->setters_called.empty());
    EXPECT_EQ(gauge->caption(), "dial");
}

TEST_F(Properties, SettersRunInRegistrationOrderWhateverTheFileOrder) {
    // "level" is registered before "caption"; the file writes them the other way round.
    Gauge* gauge = gauge_with(R"({"caption": "x", "level": 0.1})");
    ASSERT_NE(gauge, nullptr);
    // A setter that builds on an earlier one can count on this order, however the file is sorted.
    EXPECT_THAT(gauge->setters_called, ElementsAre("level", "caption"));
}

TEST_F(Properties, WrongValuesNameTheFileAndThePath) {
    struct Case {
        const char* fields;
        const char* error;
    };
    const std::string at = "Props/Gauge.json: /components/0/fields/";
    // Each error is the path below fields/ followed by the reason. Nested parts extend the path:
    // band/ticks is a member of the struct, marks/1 the second element of the list, counted from
    // 0.
    const Case cases[] = {
        {R"({"level": "high"})", R"(level: expected a number, got "high")"},
        {R"({"caption": 3})", "caption: expected text, got 3"},
        {R"({"band": {"ticks": 2.5}})", "band/ticks: expected a whole number, got 2.5"},
        {R"({"band": {"width": 1}})", R"(band/width: Band has no field "width")"},
        {R"({"needle": "Spinning"})", R"(needle: expected a Needle: one of "Still", "Swinging" (or its number), got "Spinning")"},
        {R"({"pointer": "Nose"})", R"(pointer: no object at "Nose": the root has no child "Nose")"},
        {R"({"marks": [[1, 2], [3]]})", "marks/1: expected [x, y], got an array of 1"},
        {R"({"serial": false})", "serial: expected text, got false"},
        {R"({"levle": 1})", R"(levle: Gauge has no field "levle")"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.fields);
        LogCapture log;
        EXPECT_EQ(gauge_with(bad.fields), nullptr);
        // Looks for the line anywhere in the list, so further errors beside it do not fail the
        // test.
        EXPECT_THAT(library.last_errors(), Contains(at + bad.error));
    }
}

TEST_F(Properties, InfinityIsAWordForNumberFieldsOnly) {
    Gauge* gauge = gauge_with(R"({"limit": "Infinity", "longLimit": "-Infinity"})");
    ASSERT_NE(gauge, nullptr) << ::testing::PrintToString(library.last_errors());
    EXPECT_EQ(gauge->limit, std::numeric_limits<float>::infinity());
    EXPECT_EQ(gauge->long_limit, -std::numeric_limits<double>::infinity());
    // A property reads numbers the same way; its setter then has its say (the clamp).
    gauge = gauge_with(R"({"level": "-Infinity"})");
    ASSERT_NE(gauge, nullptr);
    // Minus infinity is below 0, so the clamp in set_level stores 0.
    EXPECT_FLOAT_EQ(gauge->level(), 0);

    LogCapture log;
    const std::string at = "Props/Gauge.json: /components/0/fields/";
    EXPECT_EQ(gauge_with(R"({"limit": "infinity"})"), nullptr);  // the word is spelt one way
    EXPECT_THAT(library.last_errors(), Contains(at + R"(limit: expected a number, got "infinity")"));
    // The parts of a vector do not take the word, although a lone number field like limit does.
    EXPECT_EQ(gauge_with(R"({"corner": ["Infinity", 0]})"), nullptr);
    EXPECT_THAT(library.last_errors(), Contains(at + R"(corner/0: expected a number, got "Infinity")"));
}

TEST(PropertyRegistry, PropertiesNeedTheirEnumsAndStructsRegisteredToo) {
    ComponentRegistry registry;
    // Band and Needle are not registered here. Adding Gauge still goes through, and the gaps come
    // up when problems() is asked, in the order of the properties.
    registry.add<Gauge>("Gauge")
        .property("band", &Gauge::band, &Gauge::set_band)
        .property("needle", &Gauge::needle, &Gauge::set_needle);
    EXPECT_THAT(registry.problems(), ElementsAre(HasSubstr("Gauge.band needs the struct"), HasSubstr("Gauge.needle needs the enum")));
}

TEST(PropertyRegistry, APropertyNameTakenTwiceIsRefused) {
    ComponentRegistry registry;
    LogCapture log;
    registry.add<Gauge>("Gauge").field("limit", &Gauge::limit).property("limit", &Gauge::level, &Gauge::set_level);
    // Properties and plain fields share one list and one set of names. The first to take a name
    // keeps it, so the count stays at 1.
    EXPECT_EQ(registry.find("Gauge")->fields.size(), 1u);
    EXPECT_THAT(log.text(), HasSubstr("Gauge already has a field \"limit\""));
}

TEST(PropertyRegistry, AnAliasNamesTheSameTypeAndKeepsItsName) {
    ComponentRegistry registry;
    register_gauges(registry);
    LogCapture log;
    // The first of these three calls takes effect. The other two are refused with a log line each,
    // and existing names keep their meaning.
    registry.add_alias("Dial", "Gauge");
    registry.add_alias("Meter", "Nothing");  // nothing to alias
    registry.add_alias("Gauge", "Dial");     // the name is taken
    // Both names lead to the same entry, so what was registered for Gauge also works under Dial.
    EXPECT_EQ(registry.find("Dial"), registry.find("Gauge"));
    EXPECT_EQ(registry.find("Meter"), nullptr);
    // Going back from the C++ type gives the name it was registered under, not the alias.
    EXPECT_EQ(registry.name_of(typeid(Gauge)), "Gauge");
    EXPECT_THAT(log.text(), HasSubstr("no type named \"Nothing\""));
    EXPECT_THAT(log.text(), HasSubstr("the name \"Gauge\" is already registered"));

    Resources resources{std::string(TW_TEST_ASSETS_DIR) + "/assets"};
    TemplateLibrary library{resources, registry};
    World world;
    // A file may write the alias as its component type; what it gets is an ordinary Gauge, found
    // by its C++ type below.
    auto made = library.parse_template("Props/Dial", R"({"name": "D", "components": [{"type": "Dial", "fields": {"caption": "c"}}]})");
    ASSERT_NE(made, nullptr);
    Gauge* gauge = made->instantiate(world)->get_component<Gauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->caption(), "c");
}

}  // namespace
}  // namespace engine
