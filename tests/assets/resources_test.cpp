/*
 * Exercises name lookup against fixture files under one root folder. Reading, existence and text
 * loading have to agree for the same name, so the first test asks all three. Names that the path
 * check turns down, and names with nothing behind them, give an empty result and a log line.
 * LogCapture collects that line, so it has to be alive before the call it observes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/resources.hpp"
#include "log_capture.hpp"

namespace engine {
namespace {

using assets_test::LogCapture;
using ::testing::HasSubstr;

const std::string kRoot = std::string(TW_TEST_ASSETS_DIR) + "/assets";

struct Found {
    const char* path;
    const char* file;     // the file it resolves to
    const char* starts;   // what its text starts with
};

TEST(Resources, ResolvesJsonThenTxtThenTheExactName) {
    const Found cases[] = {
        {"Data/Both", "Data/Both.json", "{\"from\": \"json\"}"},  // .json wins over .txt
        {"Language/english", "Language/english.txt", "hello=Hello"},
        {"Data/notes.cfg", "Data/notes.cfg", "exact name"},
        {"Data/Map.json", "Data/Map.json", "// The level list"},
    };
    Resources resources(kRoot);
    for (const Found& c : cases) {
        SCOPED_TRACE(c.path);
        std::optional<Resources::Text> found = resources.read(c.path);
        // Stops the test here on a miss, since found is dereferenced below.
        ASSERT_TRUE(found);
        EXPECT_EQ(found->file, c.file);
        // rfind from position 0 can match only at index 0, so this is a starts-with test.
        EXPECT_EQ(found->text.rfind(c.starts, 0), 0u) << found->text;
        EXPECT_TRUE(resources.exists(c.path));
        EXPECT_EQ(resources.load_text(c.path), found->text);
    }
}

TEST(Resources, RefusesPathsThatCouldLeaveTheRootWithALoggedError) {
    const char* refused[] = {"",           "/etc/passwd", "Data//Map", "Data/",     "../assets/Data/Map",
                             "Data/../Data/Map", "..",    ".",         "./Data/Map", "Data\\Map",
                             "C:/Data/Map"};
    Resources resources(kRoot);
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        // A fresh capture for each path keeps an earlier path's error from satisfying this check.
        LogCapture log;
        EXPECT_TRUE(Resources::path_problem(path));
        EXPECT_FALSE(resources.load_text(path));
        EXPECT_FALSE(resources.exists(path));
        EXPECT_THAT(log.text(), HasSubstr("[error] resources: refusing \"" + std::string(path) + "\""));
    }
    // A dot inside a segment is accepted, unlike a segment that is just "." or "..".
    EXPECT_FALSE(Resources::path_problem("Level/Desert"));
    EXPECT_FALSE(Resources::path_problem("Props/Bomb.v2"));
}

TEST(Resources, MissingResourceGivesNothingAndAWarningNamingIt) {
    Resources resources(kRoot);
    LogCapture log;
    EXPECT_FALSE(resources.load_text("Props/Nothing"));
    EXPECT_FALSE(resources.exists("Props/Nothing"));
    EXPECT_THAT(log.text(), HasSubstr("[warning] resources: no resource \"Props/Nothing\""));
    // A folder of that name is not a resource.
    EXPECT_FALSE(resources.load_text("Props"));
}

TEST(Resources, RootCanBeChanged) {
    Resources resources;
    // The same object must find the name after set_root, so this first miss may not be remembered.
    EXPECT_FALSE(resources.exists("Data/Map"));
    resources.set_root(kRoot);
    EXPECT_TRUE(resources.exists("Data/Map"));
    EXPECT_FALSE(Resources::built_in_root().empty());
}

}  // namespace
}  // namespace engine
