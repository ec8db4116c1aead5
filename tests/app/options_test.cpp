/*
 * Checks the command line parser from three sides: lines that must parse, lines that must be
 * refused, and the help and version texts. Accepted lines go through one helper that unwraps the
 * parsed options, while refused lines call the parser directly and look for a fragment of its
 * message. The larger sets of lines are tables of parameters, so a new case there is a new row.
 * The usage tests tie the help text to a list of options kept by hand here and to the default key
 * bindings.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/options.hpp"
#include "engine/platform/key_bindings.hpp"

namespace app {
namespace {

// Unwraps a line that is expected to parse. EXPECT is used because ASSERT cannot leave a function
// that returns a value. On a refused line the parser's message is reported first, then std::get
// throws std::bad_variant_access, so the test ends there instead of comparing made-up options.
Options parse_ok(std::vector<std::string> arguments) {
    auto parsed = parse_options(arguments);
    EXPECT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<OptionError>(parsed).message;
    return std::get<Options>(parsed);
}

TEST(Options, ReadEveryOption) {
    // The arguments start at the first option, with no program name before them. Flags such as
    // --headless stand between options with values, which shows that a flag does not swallow the
    // argument after it.
    Options options = parse_ok({"--seed", "42", "--data-dir", "/tmp/save", "--assets", "pack", "--headless",
                                "--frames", "90", "--log-level", "debug", "--mute",
                                "--seconds", "2.5", "--screenshot", "shot.png", "--gallery"});
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.data_dir, std::filesystem::path("/tmp/save"));
    EXPECT_EQ(options.assets_dir, std::filesystem::path("pack"));
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.mute);
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.screenshot, std::filesystem::path("shot.png"));
    EXPECT_TRUE(options.gallery);
    EXPECT_EQ(options.frames, 90);
    EXPECT_EQ(options.log_level, engine::LogLevel::Debug);
    // Left out, the seed is empty rather than 0, so a caller can tell "not given" from a real
    // seed.
    EXPECT_FALSE(parse_ok({}).seed.has_value());

    // --force and --runs are only accepted beside --simulate, so they have to be tried on the same
    // line as it.
    Options run = parse_ok({"--simulate", "--map", "3", "--stickman", "2", "--vehicle", "0", "--force", "0.5", "--runs", "4"});
    EXPECT_TRUE(run.simulate);
    EXPECT_EQ(run.map, 3);
    EXPECT_EQ(run.stickman, 2);
    EXPECT_EQ(run.vehicle, 0);
    // 0.5 has an exact binary form, so the float can be compared with EXPECT_EQ instead of a
    // tolerance.
    EXPECT_EQ(run.force, 0.5f);
    EXPECT_EQ(run.runs, 4);
    EXPECT_EQ(parse_ok({"--autolaunch", "1"}).autolaunch, 1.0f);
    // The list keeps the order it was typed in, and 0 is a valid entry: "3,0,14" gives {3, 0, 14}.
    // A single number without a comma is a list of one.
    EXPECT_EQ(parse_ok({"--props", "3,0,14"}).props, (std::vector<int>{3, 0, 14}));
    EXPECT_EQ(parse_ok({"--props", "2"}).props, (std::vector<int>{2}));
    Options sized = parse_ok({"--size", "1920x1080"});
    EXPECT_EQ(sized.width, 1920);
    EXPECT_EQ(sized.height, 1080);
    EXPECT_TRUE(sized.size_given) << "an asked size wins over the saved window";
    Options plain = parse_ok({});
    EXPECT_FALSE(plain.size_given);
    // Maps count from 1 and vehicles from 0, so these defaults are the lowest values the parser
    // accepts for each.
    EXPECT_EQ(plain.map, 1);
    EXPECT_FALSE(plain.stickman.has_value());
    EXPECT_EQ(plain.vehicle, 0);
    EXPECT_TRUE(plain.props.empty());
    EXPECT_TRUE(parse_ok({"--help"}).help);
    // A script may be combined with --headless and --seed; the refused lines further down cover
    // what it excludes, such as --frames, --screenshot and --simulate.
    Options scripted = parse_ok({"--ui-script", "demo.txt", "--ui-tree", "--headless", "--seed", "1"});
    EXPECT_EQ(scripted.ui_script, std::filesystem::path("demo.txt"));
    EXPECT_TRUE(scripted.ui_tree);
    EXPECT_FALSE(plain.ui_script.has_value());
    EXPECT_FALSE(plain.ui_tree);
    EXPECT_FALSE(plain.time_source.has_value());
    EXPECT_EQ(parse_ok({"--time-source", "http://127.0.0.1:8080/"}).time_source, "http://127.0.0.1:8080/");
    EXPECT_FALSE(plain.remote_config.has_value());
    EXPECT_EQ(parse_ok({"--remote-config", "https://cdn.example/config.json"}).remote_config, "https://cdn.example/config.json");
    // A value without a scheme is taken as it stands, as a file path, and the space inside it
    // survives because it arrives as one argument.
    EXPECT_EQ(parse_ok({"--remote-config", "configs/slow ads.json", "--headless"}).remote_config, "configs/slow ads.json");
}

// "--opt=value" reads as "--opt value", for every kind of value.
struct JoinedLine {
    // Both sides may mix the two forms, as the row with --frames and --assets does: each option is
    // joined on one side and spaced on the other.
    std::vector<std::string> joined;
    std::vector<std::string> apart;
};

class JoinedOptions : public ::testing::TestWithParam<JoinedLine> {};

// Only the fields compared here are checked. A row for an option whose field is missing from this
// list would pass without proving anything, so add the comparison together with the row.
TEST_P(JoinedOptions, ReadAsTheirSpacedForm) {
    const Options joined = parse_ok(GetParam().joined);
    const Options apart = parse_ok(GetParam().apart);
    EXPECT_EQ(joined.seed, apart.seed);
    EXPECT_EQ(joined.data_dir, apart.data_dir);
    EXPECT_EQ(joined.assets_dir, apart.assets_dir);
    EXPECT_EQ(joined.frames, apart.frames);
    EXPECT_EQ(joined.headless, apart.headless);
    EXPECT_EQ(joined.log_level, apart.log_level);
    EXPECT_EQ(joined.props, apart.props);
    EXPECT_EQ(joined.width, apart.width);
    EXPECT_EQ(joined.remote_config, apart.remote_config);
    EXPECT_EQ(joined.time_source, apart.time_source);
    EXPECT_EQ(joined.straight_into_run, apart.straight_into_run);
    EXPECT_EQ(joined.render_scale, apart.render_scale);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, JoinedOptions,
    ::testing::Values(JoinedLine{{"--seed=42"}, {"--seed", "42"}},
                      JoinedLine{{"--data-dir=/tmp/save", "--headless"}, {"--data-dir", "/tmp/save", "--headless"}},
                      JoinedLine{{"--frames=30", "--assets", "pack"}, {"--frames", "30", "--assets=pack"}},
                      JoinedLine{{"--log-level=debug", "--props=3,0,14"}, {"--log-level", "debug", "--props", "3,0,14"}},
                      JoinedLine{{"--size=1920x1080"}, {"--size", "1920x1080"}},
                      JoinedLine{{"--render-scale=0.75"}, {"--render-scale", "0.75"}},
                      // Only the first "=" splits: the rest belongs to the value.
                      JoinedLine{{"--remote-config=cfg/a=b.json"}, {"--remote-config", "cfg/a=b.json"}},
                      JoinedLine{{"--time-source=https://example.com/?q=1"}, {"--time-source", "https://example.com/?q=1"}}));

TEST(Options, VersionIsTheProjectsOwn) {
    EXPECT_TRUE(parse_ok({"--version"}).version);
    EXPECT_FALSE(parse_ok({}).version);
    const std::string line = version_line();
    // rfind with position 0 can only match at the very start, so this is a "starts with" test. It
    // must stop the test on failure, because the substr below throws when the line is shorter than
    // the 12 characters of the prefix. The 13 taken off the length are that prefix and the line
    // end: an 18-character line leaves 5, as in "1.2.3".
    ASSERT_EQ(line.rfind("tumblewreck ", 0), 0u) << line;
    // X.Y.Z and a line end, nothing else.
    const std::string number = line.substr(12, line.size() - 13);
    // The last character was cut from the number unseen, so it is checked here on the whole line.
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(std::count(number.begin(), number.end(), '.'), 2) << number;
    EXPECT_EQ(number.find_first_not_of("0123456789."), std::string::npos) << number;
}

struct BadLine {
    std::vector<std::string> arguments;
    // A fragment the message must contain, not the whole message, so wording around it may change
    // freely.
    std::string says;
};

class BadOptions : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadOptions, AreRefusedWithAClearMessage) {
    auto parsed = parse_options(GetParam().arguments);
    // ASSERT, because std::get below would throw if the line had parsed after all.
    ASSERT_TRUE(std::holds_alternative<OptionError>(parsed));
    EXPECT_NE(std::get<OptionError>(parsed).message.find(GetParam().says), std::string::npos)
        << std::get<OptionError>(parsed).message;
}

// Some rows differ by little. An "=" with nothing after it is an empty value and does not reach
// for the next argument: "--frames=" followed by "30" reports ''. An unknown option is named
// without its value, so "--fly=high" reports '--fly'. "nan" is refused for --force although every
// ordered comparison with it is false, so a check that only rejects values below 0 or above 1
// would let it through.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadOptions,
    ::testing::Values(BadLine{{"--fly"}, "unknown option '--fly'"}, BadLine{{"--seed"}, "--seed needs a value"},
                      BadLine{{"--seed", "-3"}, "whole number"}, BadLine{{"--seed", "12abc"}, "'12abc'"},
                      BadLine{{"--frames", "0"}, "positive"}, BadLine{{"--log-level", "loud"}, "'loud'"},
                      BadLine{{"--data-dir"}, "needs a value"}, BadLine{{"--seconds", "0"}, "positive"},
                      BadLine{{"--seconds", "soon"}, "'soon'"}, BadLine{{"--screenshot"}, "needs a value"},
                      BadLine{{"--map", "0"}, "from 1 up"}, BadLine{{"--vehicle", "-1"}, "from 0 up"},
                      BadLine{{"--stickman", "two"}, "'two'"}, BadLine{{"--simulate", "--force", "1.5"}, "0 to 1"},
                      BadLine{{"--simulate", "--force", "nan"}, "0 to 1"}, BadLine{{"--force", "0.5"}, "only goes with --simulate"},
                      BadLine{{"--runs", "2"}, "only goes with --simulate"}, BadLine{{"--simulate", "--runs", "0"}, "from 1 up"},
                      BadLine{{"--simulate", "--gallery"}, "do not go together"}, BadLine{{"--size", "big"}, "'big'"},
                      BadLine{{"--size", "100x100"}, "from 320x240"}, BadLine{{"--props", "3,,2"}, "'3,,2'"},
                      BadLine{{"--props", "3,-1"}, "from 0 up"}, BadLine{{"--props", "saw"}, "'saw'"},
                      BadLine{{"--props", "2,"}, "separated by commas"}, BadLine{{"--ui-script"}, "needs a value"},
                      BadLine{{"--ui-script", "a.txt", "--frames", "10"}, "leave out --frames"},
                      BadLine{{"--ui-tree", "--seconds", "2"}, "leave out --seconds"},
                      BadLine{{"--ui-script", "a.txt", "--screenshot", "a.png"}, "'shot FILE'"},
                      BadLine{{"--ui-script", "a.txt", "--autolaunch", "1"}, "leave out --autolaunch"},
                      BadLine{{"--ui-script", "a.txt", "--simulate"}, "do not go together"},
                      BadLine{{"--time-source"}, "needs a value"}, BadLine{{"--time-source", "www.google.com"}, "https://"},
                      BadLine{{"--simulate", "--time-source", "https://example.com"}, "leave out --time-source"},
                      BadLine{{"--remote-config"}, "needs a value"}, BadLine{{"--remote-config", "file:///etc/passwd"}, "http:// or https://"},
                      BadLine{{"--remote-config", "ftp://example.com/c.json"}, "'ftp://example.com/c.json'"},
                      BadLine{{"--simulate", "--remote-config", "c.json"}, "leave out --remote-config"},
                      BadLine{{"--headless=yes"}, "--headless takes no value, got '--headless=yes'"},
                      BadLine{{"--version=2"}, "takes no value"}, BadLine{{"--seed="}, "whole number"},
                      BadLine{{"--data-dir="}, "--data-dir needs a value"}, BadLine{{"--fly=high"}, "unknown option '--fly'"},
                      BadLine{{"--frames=", "30"}, "positive whole number, got ''"},
                      BadLine{{"--render-scale"}, "--render-scale needs a value"},
                      BadLine{{"--render-scale", "0.6"}, "--render-scale needs 1, 0.75 or 0.5, got '0.6'"},
                      BadLine{{"--render-scale", "2"}, "got '2'"}, BadLine{{"--render-scale", "0"}, "got '0'"},
                      BadLine{{"--render-scale=-0.5"}, "got '-0.5'"}, BadLine{{"--render-scale", "half"}, "got 'half'"},
                      BadLine{{"--render-scale", "0.75x"}, "got '0.75x'"}));

TEST(Options, RenderScaleTakesTheThreeScalesAsDecimalsOrPercentages) {
    struct Case {
        const char* text;
        float scale;
    };
    // 1, 0.75 and 0.5 are exact in a float, so a percentage must give the very same value as its
    // decimal: "75%" equals 0.75f.
    for (const Case& c : {Case{"1", 1}, Case{"1.0", 1}, Case{"100%", 1}, Case{"0.75", 0.75f}, Case{"75%", 0.75f},
                          Case{"0.5", 0.5f}, Case{"0.50", 0.5f}, Case{"50%", 0.5f}})
        EXPECT_EQ(parse_ok({"--render-scale", c.text}).render_scale, c.scale) << c.text;
    EXPECT_FALSE(parse_ok({}).render_scale.has_value()) << "without it the saved setting decides";
}

// The list is written out by hand, so a new option is only checked once it is added here.
TEST(Options, UsageListsEveryOption) {
    for (const char* option : {"--help", "--version", "--seed", "--data-dir", "--assets", "--headless", "--mute", "--frames", "--log-level",
                               "--seconds", "--screenshot", "--gallery", "--map", "--stickman", "--vehicle", "--simulate",
                               "--force", "--runs", "--autolaunch", "--size", "--props", "--ui-script", "--ui-tree", "--time-source", "--remote-config",
                               "--render-scale"})
        EXPECT_NE(usage().find(option), std::string::npos) << option;
}

TEST(Options, UsageSaysWhatEveryBoundKeyDoes) {
    const std::string text = usage();
    const std::size_t keys = text.find("Keys:\n");
    // Without the heading the search below would start at npos and fail for every key, hiding the
    // real cause.
    ASSERT_NE(keys, std::string::npos);
    const engine::KeyBindings table = engine::KeyBindings::defaults();
    // A key counts only at the start of a line, after two spaces and followed by one, so a short
    // key name is not found inside a longer one or in other text. The search starts at the
    // heading, whose own line end serves as the "\n" before the first key.
    for (const engine::KeyBindings::Binding& binding : table.bindings())
        EXPECT_NE(text.find("\n  " + binding.key + " ", keys), std::string::npos) << binding.key;
}

}  // namespace
}  // namespace app
