#pragma once
// A UI script (`--ui-script FILE`): one action a line, played through the same hit testing as the
// mouse and the same key routing as the window. The language is described in docs/ui-script.md.
//
//   tap Canvas/Hud/Launch/BtnStart      hold Space 1.2       expect-text "Total"
//   tap-text "Replay"                   press Escape         expect-coins 40
//   wait 2.5                            shot tally.png       quit
//
// The whole file is read and checked before anything runs: a line that is not an action is
// refused with its line number (the game then exits with 2).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

enum class ScriptStep { Tap, TapText, Hold, Press, Wait, Shot, ExpectText, ExpectCoins, ExpectObject, Quit };

struct ScriptAction {
    ScriptStep step = ScriptStep::Quit;
    // The widget's path (tap), the text (tap-text, expect-text), the key as SDL names it,
    // "Shift+" before it when Shift is held with it (hold, press), the PNG file (shot).
    std::string argument;
    double seconds = 0;  // hold, wait: game seconds, above 0
    long coins = 0;      // expect-coins
    int line = 0;        // in the file, from 1
    std::string source;  // the line as written, without its outer spaces
};

struct UiScript {
    std::string file;  // as given, for messages
    std::vector<ScriptAction> actions;
};

// What went wrong, and where: a line that is not an action, or (while running) an action that
// found nothing or an expectation that failed. Line 0: the file itself.
struct ScriptProblem {
    std::string file;
    int line = 0;
    std::string source;
    std::string message;

    // "demo.txt:7: no label on screen shows "Totl"" and, on a second line, the line itself.
    std::string describe() const;
};

std::variant<UiScript, ScriptProblem> parse_ui_script(std::string_view text, std::string file);
std::variant<UiScript, ScriptProblem> load_ui_script(const std::filesystem::path& file);

// "space" → "Space", "shift+tab" → "Shift+Tab": the key's own name; none for a name that is no key.
std::optional<std::string> key_name(std::string_view name);

// The line split into words; "quoted text" is one word (\" and \\ inside it), and a # outside
// quotes starts a comment. A problem message when a quote is left open or runs into a word.
std::variant<std::vector<std::string>, std::string> split_script_line(std::string_view line);

}  // namespace app
