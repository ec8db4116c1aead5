// Reading UI scripts: every action, quoting and comments, and the lines it refuses, by number.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <variant>

#include "app/ui_script.hpp"
#include "tests/support/temp_folder.hpp"

namespace app {
namespace {

// For scripts that should parse. A refusal is recorded as a failure without stopping the test, and
// an empty script comes back, so a caller has to check the number of actions before it reads one.
UiScript parsed(const std::string& text) {
    auto result = parse_ui_script(text, "demo.txt");
    if (auto* problem = std::get_if<ScriptProblem>(&result)) ADD_FAILURE() << problem->describe();
    return std::holds_alternative<UiScript>(result) ? std::get<UiScript>(result) : UiScript{};
}

// The opposite of parsed(): accepting the text is the failure, and the blank ScriptProblem
// returned then lets the caller's own checks run on.
ScriptProblem refused(const std::string& text) {
    auto result = parse_ui_script(text, "demo.txt");
    if (std::holds_alternative<UiScript>(result)) {
        ADD_FAILURE() << "accepted: " << text;
        return {};
    }
    return std::get<ScriptProblem>(result);
}

TEST(UiScriptParse, EveryActionReadsItsArguments) {
    struct Case {
        const char* line;
        ScriptStep step;
        const char* argument;
        // Zero for an action without a duration. For "wait 2.5" the number is here and the typed
        // text "2.5" is still the argument; "hold Space 1.2" has the key as its argument and only
        // the number here.
        double seconds;
        // Zero except for expect-coins, which also keeps its typed number as the argument.
        long coins;
    };
    for (const Case& c : {Case{"tap Canvas/Hud/Launch/BtnStart", ScriptStep::Tap, "Canvas/Hud/Launch/BtnStart", 0, 0},
                          Case{"tap \"Canvas/Shop Panel/Buy\"", ScriptStep::Tap, "Canvas/Shop Panel/Buy", 0, 0},
                          Case{"tap-text \"Replay\"", ScriptStep::TapText, "Replay", 0, 0},
                          Case{"tap-text Replay", ScriptStep::TapText, "Replay", 0, 0},
                          Case{"tap-text \"Say \\\"hi\\\" \\\\ bye\"", ScriptStep::TapText, "Say \"hi\" \\ bye", 0, 0},
                          Case{"tap-text \"Замок\"", ScriptStep::TapText, "Замок", 0, 0},
                          Case{"hold Space 1.2", ScriptStep::Hold, "Space", 1.2, 0},
                          Case{"hold space 0.5", ScriptStep::Hold, "Space", 0.5, 0},
                          Case{"press Escape", ScriptStep::Press, "Escape", 0, 0},
                          Case{"press e", ScriptStep::Press, "E", 0, 0},
                          Case{"press \"Keypad Enter\"", ScriptStep::Press, "Keypad Enter", 0, 0},
                          Case{"press shift+tab", ScriptStep::Press, "Shift+Tab", 0, 0},
                          Case{"wait 2.5", ScriptStep::Wait, "2.5", 2.5, 0},
                          Case{"shot shots/tally.png", ScriptStep::Shot, "shots/tally.png", 0, 0},
                          Case{"expect-text \"Total\"", ScriptStep::ExpectText, "Total", 0, 0},
                          Case{"expect-coins 40", ScriptStep::ExpectCoins, "40", 0, 40},
                          Case{"expect-object RunRoot/Backyard/Slot1/Bomb", ScriptStep::ExpectObject, "RunRoot/Backyard/Slot1/Bomb", 0, 0},
                          Case{"quit", ScriptStep::Quit, "", 0, 0}}) {
        UiScript script = parsed(c.line);
        // Has to stop the test on a wrong count, since front() on an empty list is undefined.
        ASSERT_EQ(script.actions.size(), 1u) << c.line;
        const ScriptAction& action = script.actions.front();
        EXPECT_EQ(action.step, c.step) << c.line;
        EXPECT_EQ(action.argument, c.argument) << c.line;
        EXPECT_DOUBLE_EQ(action.seconds, c.seconds) << c.line;
        EXPECT_EQ(action.coins, c.coins) << c.line;
        // The source stays as typed even where the argument is changed: "press e" gives the
        // argument "E" and the source "press e".
        EXPECT_EQ(action.source, c.line);
    }
}

TEST(UiScriptParse, BlankLinesAndCommentsAreSkippedAndLinesKeepTheirNumbers) {
    // The text mixes what editors leave behind: a UTF-8 byte order mark before the first comment,
    // CRLF and plain LF line ends, a line with only a tab, and a last line with no line end.
    const UiScript script = parsed("\xEF\xBB\xBF# a demo of the run\r\n"
                                   "\r\n"
                                   "   hold Space 1.2   # charge, then launch\r\n"
                                   "\t\n"
                                   "expect-text \"#1 # not a comment\"\n"
                                   "quit");
    ASSERT_EQ(script.actions.size(), 3u);
    EXPECT_EQ(script.file, "demo.txt");
    EXPECT_EQ(script.actions[0].line, 3);
    // The indent and the carriage return are cut from the source, but the comment at the end of
    // the line is kept.
    EXPECT_EQ(script.actions[0].source, "hold Space 1.2   # charge, then launch");
    EXPECT_EQ(script.actions[1].line, 5);
    // Inside quotes a # is plain text and starts no comment.
    EXPECT_EQ(script.actions[1].argument, "#1 # not a comment");
    EXPECT_EQ(script.actions[2].line, 6);
    // An empty text is a valid script with nothing to do, not a problem.
    EXPECT_TRUE(parsed("").actions.empty());
}

TEST(UiScriptParse, ABadLineIsRefusedWithItsNumberAndWhatIsWrong) {
    struct Case {
        const char* line;
        // A part of the message, not the whole, so the wording around it can change.
        const char* says;
    };
    // Durations have to be above zero and within a limit: 0, -1, nan and 1e9 are all refused.
    // Coins have to be whole and not negative. A quote may open only at the start of a word and
    // has to end it.
    for (const Case& c : {Case{"tapp Canvas/Btn", "unknown action 'tapp'"},
                          Case{"tap", "'tap' takes PATH"},
                          Case{"tap A B", "'tap' takes PATH"},
                          Case{"tap \"\"", "not an empty one"},
                          Case{"hold Space", "'hold' takes KEY SECONDS"},
                          Case{"hold Spcae 1", "'Spcae' is no key name"},
                          Case{"hold Space soon", "'soon' is no number of seconds"},
                          Case{"hold Space 0", "'0' is no number of seconds"},
                          Case{"wait -1", "'-1' is no number of seconds"},
                          Case{"wait 1e9", "'1e9' is no number of seconds"},
                          Case{"wait nan", "'nan' is no number of seconds"},
                          Case{"press Shift+", "is no key name"},
                          Case{"expect-coins 4.5", "'4.5' is no whole number of coins"},
                          Case{"expect-coins -3", "'-3' is no whole number of coins"},
                          Case{"quit now", "'quit' takes nothing"},
                          Case{"expect-text \"Total", "a quote is left open"},
                          Case{"expect-text \"To\"tal", "runs into the next word"},
                          Case{"expect-text To\"tal\"", "a quote starts inside a word"}}) {
        // Each bad line is put third, after a good line and a comment, so the expected number 3
        // also shows that comments are counted. The good line after it must not hide the problem.
        const ScriptProblem problem = refused(std::string("wait 1\n# fine so far\n") + c.line + "\nquit\n");
        EXPECT_EQ(problem.line, 3) << c.line;
        EXPECT_EQ(problem.source, c.line);
        EXPECT_NE(problem.message.find(c.says), std::string::npos) << c.line << " said: " << problem.message;
        const std::string told = problem.describe();
        // rfind with position 0 matches only at the very start, so this checks that the
        // description begins with the file and line.
        EXPECT_EQ(told.rfind("demo.txt:3: ", 0), 0u) << told;
        EXPECT_NE(told.find(std::string("3 | ") + c.line), std::string::npos) << told;
    }
}

TEST(UiScriptLoad, AFileThatCannotBeReadIsTheFilesProblem) {
    tw_test_support::TempFolder folder;
    // Two ways to fail: a path where nothing exists, and the folder itself, which exists but is no
    // text file.
    for (const std::filesystem::path& path : {folder.path() / "missing.txt", folder.path()}) {
        auto result = load_ui_script(path);
        ASSERT_TRUE(std::holds_alternative<ScriptProblem>(result)) << path;
        const ScriptProblem& problem = std::get<ScriptProblem>(result);
        // Script lines count from 1, so 0 says that the problem belongs to the file and not to one
        // of its lines.
        EXPECT_EQ(problem.line, 0);
        EXPECT_NE(problem.describe().find("cannot read the script"), std::string::npos) << problem.describe();
    }
    const std::filesystem::path good = folder.path() / "run.txt";
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the script is loaded.
    std::ofstream(good) << "hold Space 1.2\nwait 8\n";
    auto result = load_ui_script(good);
    ASSERT_TRUE(std::holds_alternative<UiScript>(result));
    EXPECT_EQ(std::get<UiScript>(result).actions.size(), 2u);
}

}  // namespace
}  // namespace app
