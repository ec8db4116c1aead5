/*
 * Checks reading JSON at three levels: parse_json on bare text, load_json on a resource file, and
 * JsonView on the resulting tree. A view steps through keys and indexes and remembers its file and
 * place, so a value of the wrong kind can be reported with a JSON pointer while the caller goes on
 * with a fallback. A missing value takes the same fallback silently. Syntax errors yield no
 * document, along with a message and the pointer where parsing stopped. A log capture tells the
 * silent cases from the reported ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/json_view.hpp"
#include "engine/assets/resources.hpp"
#include "log_capture.hpp"

namespace engine {
namespace {

using assets_test::LogCapture;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(JsonView, ReadsTableValuesWithFallbacksForWhatIsMissing) {
    Resources resources(std::string(TW_TEST_ASSETS_DIR) + "/assets");
    std::optional<JsonDocument> map = load_json(resources, "Data/Map");
    ASSERT_TRUE(map);
    JsonView desert = map->view()["levels"][0];
    // Starts after the file is loaded, so the empty log checked at the end speaks for the reads
    // alone.
    LogCapture log;
    EXPECT_EQ(map->view()["levels"].size(), 2u);
    EXPECT_EQ(desert["name"].text(), "Desert");
    EXPECT_EQ(desert["stars"].integer(), 3);
    EXPECT_EQ(desert["time"].integer(), 90);  // spreadsheets write numbers as text
    EXPECT_DOUBLE_EQ(desert["gravity"].number(), -9.8);
    EXPECT_FALSE(desert["locked"].boolean(true));
    EXPECT_EQ(desert["stars"].text(), "3");
    EXPECT_EQ(desert["music"].text("none"), "none");
    // Index 7 is past the two levels; the step gives an empty view that can be stepped into again,
    // so a chain needs no check in the middle.
    EXPECT_EQ(map->view()["levels"][7]["stars"].integer(-1), -1);
    EXPECT_EQ(map->view()["nothing"]["deeper"].size(), 0u);
    EXPECT_FALSE(desert["music"].exists());
    EXPECT_EQ(log.text(), "");  // missing values are not errors
}

// The second level holds a wrong value for nearly every field; each read has to return the
// caller's fallback and log what was expected, what was found and what is used instead.
TEST(JsonView, WrongKindGivesTheFallbackAndAWarningWithFileAndPointer) {
    Resources resources(std::string(TW_TEST_ASSETS_DIR) + "/assets");
    std::optional<JsonDocument> map = load_json(resources, "Data/Map");
    ASSERT_TRUE(map);
    JsonView odd = map->view()["levels"][1];
    LogCapture log;
    EXPECT_EQ(odd["stars"].integer(1), 1);
    EXPECT_EQ(odd["time"].integer(4), 4);  // 2.5 is not whole
    EXPECT_DOUBLE_EQ(odd["gravity"].number(-1), -1);
    EXPECT_TRUE(odd["locked"].boolean(true));
    EXPECT_EQ(odd["name"].text(), "12");  // a number reads fine as text
    EXPECT_EQ(map->view()["levels"].text("x"), "x");
    const std::string text = log.text();
    EXPECT_THAT(text, HasSubstr("Data/Map.json: /levels/1/stars: expected a whole number, got \"many\"; using 1"));
    EXPECT_THAT(text, HasSubstr("Data/Map.json: /levels/1/time: expected a whole number, got 2.5; using 4"));
    EXPECT_THAT(text, HasSubstr("Data/Map.json: /levels/1/gravity: expected a number, got \"down\""));
    EXPECT_THAT(text, HasSubstr("Data/Map.json: /levels/1/locked: expected true or false, got \"no\"; using true"));
    EXPECT_THAT(text, HasSubstr("Data/Map.json: /levels: expected text, got an array of 2; using \"x\""));
    // The converse check: a conversion that is allowed must not leave a warning.
    EXPECT_THAT(text, Not(HasSubstr("/levels/1/name")));
}

// An int ends at 2147483647, so 3000000000 has to give the fallback, not a wrapped value. 7.0 has
// no fraction and passes as 7.
TEST(JsonView, IntegerOutsideIntRangeIsRefused) {
    Json doc = Json::parse(R"({"big": 3000000000, "neg": -3000000000, "whole": 7.0})");
    JsonView view(doc, "test.json");
    LogCapture log;
    EXPECT_EQ(view["big"].integer(5), 5);
    EXPECT_EQ(view["neg"].integer(5), 5);
    EXPECT_EQ(view["whole"].integer(), 7);
}

// A malformed text and the JSON pointer at which parsing is expected to stop.
struct Broken {
    const char* text;
    const char* pointer;
};

// The cut-off array [1, 2 reports index 2, the element that would come next. In a pointer, "/"
// inside a key is written ~1 and "~" is written ~0, so a/b and c~d become /a~1b/c~0d. An empty
// pointer means the root, as for trailing text or no text.
TEST(ParseJson, SyntaxErrorSaysWhereInTheTree) {
    const Broken cases[] = {
        {R"({"name": "A", "children": [{"name": "B",}]})", "/children/0"},
        {R"({"name": "A", "position": [1, 2)", "/position/2"},
        {R"({"a": {"b": [1, 2, tru]}})", "/a/b/2"},
        {R"({"a/b": {"c~d": nope}})", "/a~1b/c~0d"},
        {R"([1, 2] 3)", ""},
        {"", ""},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.text);
        JsonSyntaxError error;
        EXPECT_FALSE(parse_json(c.text, &error));
        EXPECT_EQ(error.pointer, c.pointer);
        EXPECT_THAT(error.message, HasSubstr("malformed JSON at line 1, column"));
    }
}

TEST(ParseJson, CommentsAreAllowed) {
    // The line comment ends at the newline, so the closing brace after it is still read.
    std::optional<Json> parsed = parse_json("/* scene */ {\"a\": 1 // one\n}");
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["a"], 1);
}

TEST(LoadJson, MalformedFileIsLoggedWithFileAndPointer) {
    Resources resources(std::string(TW_TEST_ASSETS_DIR) + "/assets");
    LogCapture log;
    // A path that brings its own extension is reported with it, whereas Data/Map above is reported
    // as Data/Map.json.
    EXPECT_FALSE(load_json(resources, "Data/Both.txt"));
    EXPECT_THAT(log.text(), HasSubstr("[error] Data/Both.txt: malformed JSON at line 1"));
}

}  // namespace
}  // namespace engine
