/*
 * Reads a UI script into a list of checked actions, or the first problem found. load_ui_script
 * fetches the bytes, parse_ui_script cuts them into lines, split_script_line cuts a line into
 * words, and parse_action checks the words against the table of actions and converts numbers and
 * key names. Errors travel up as plain messages until parse_ui_script adds the file, line number
 * and source, so the lower functions need not know where they are.
 */
#include "app/ui_script.hpp"

#include <SDL.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace app {
namespace {

// The upper bound for hold and wait alike: 86400 is accepted, 86401 is refused.
constexpr double kLongestWait = 24 * 60 * 60;  // game seconds

struct Shape {
    ScriptStep step;
    const char* arguments;  // for messages: what the action takes
    // Words after the action itself, so "hold Space 1.2" has 2.
    std::size_t count;
};

// Built on the first call and kept, so references to its shapes stay valid. A new action needs an
// entry here and a case in parse_action. The map sorts by name, which is also the order
// known_actions lists them in.
const std::map<std::string, Shape, std::less<>>& actions() {
    static const std::map<std::string, Shape, std::less<>> kActions{
        {"tap", {ScriptStep::Tap, "PATH", 1}},
        {"tap-text", {ScriptStep::TapText, "\"TEXT\"", 1}},
        {"hold", {ScriptStep::Hold, "KEY SECONDS", 2}},
        {"press", {ScriptStep::Press, "KEY", 1}},
        {"wait", {ScriptStep::Wait, "SECONDS", 1}},
        {"shot", {ScriptStep::Shot, "FILE", 1}},
        {"expect-text", {ScriptStep::ExpectText, "\"TEXT\"", 1}},
        {"expect-coins", {ScriptStep::ExpectCoins, "N", 1}},
        {"expect-object", {ScriptStep::ExpectObject, "PATH", 1}},
        {"quit", {ScriptStep::Quit, "", 0}},
    };
    return kActions;
}

std::string known_actions() {
    std::string list;
    for (const auto& [name, shape] : actions()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

// Narrows the view without copying. It also takes off the carriage return that Windows line
// endings leave. The casts matter because isspace is undefined for negative char values.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::optional<double> seconds_in(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be the number: "1.2" passes, while "1.2s" stops at the s and is refused.
    // from_chars also reads "inf", hence the isfinite test.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    if (!(value > 0) || value > kLongestWait) return std::nullopt;
    return value;
}

std::optional<long> coins_in(const std::string& text) {
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "4.5" stops at the point, "-1" is negative and a number too large for long sets the error;
    // all three are refused.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// One line that holds an action: the action, or what is wrong with it.
std::variant<ScriptAction, std::string> parse_action(const std::vector<std::string>& words) {
    // Needs at least one word; parse_ui_script skips empty lines before calling. The match is
    // case-sensitive, so "Tap" is unknown.
    auto found = actions().find(words.front());
    if (found == actions().end()) return "unknown action '" + words.front() + "' (the actions are " + known_actions() + ")";
    const Shape& shape = found->second;
    const std::string usage = std::string(words.front()) + (shape.count ? std::string(" ") + shape.arguments : "");
    // The indexing of words[1] and words[2] below relies on this check: "hold Space" has 1 of 2
    // arguments and never gets there.
    if (words.size() - 1 != shape.count)
        return shape.count ? "'" + words.front() + "' takes " + shape.arguments + ", as in: " + usage
                           : "'" + words.front() + "' takes nothing after it";
    ScriptAction action;
    action.step = shape.step;
    if (shape.count) action.argument = words[1];
    switch (shape.step) {
        case ScriptStep::Hold:
        case ScriptStep::Press: {
            auto key = key_name(words[1]);
            if (!key) return "'" + words[1] + "' is no key name (keys are named as Space, Return, Escape, Left, Tab, Shift+Tab, E, F11)";
            // Replaces the word as typed with SDL's spelling, so "space" and "SPACE" give the same
            // argument.
            action.argument = *key;
            if (shape.step == ScriptStep::Hold) {
                auto seconds = seconds_in(words[2]);
                if (!seconds) return "'" + words[2] + "' is no number of seconds above 0 (as in: hold Space 1.2)";
                action.seconds = *seconds;
            }
            break;
        }
        case ScriptStep::Wait: {
            auto seconds = seconds_in(words[1]);
            if (!seconds) return "'" + words[1] + "' is no number of seconds above 0 (as in: wait 2.5)";
            action.seconds = *seconds;
            break;
        }
        case ScriptStep::ExpectCoins: {
            auto coins = coins_in(words[1]);
            if (!coins) return "'" + words[1] + "' is no whole number of coins from 0 up";
            action.coins = *coins;
            break;
        }
        case ScriptStep::Tap:
        case ScriptStep::TapText:
        case ScriptStep::Shot:
        case ScriptStep::ExpectText:
        case ScriptStep::ExpectObject:
            // A pair of quotes with nothing between them is a word and passes the count check, so
            // emptiness has to be refused here.
            if (words[1].empty()) return "'" + words.front() + "' needs " + shape.arguments + ", not an empty one";
            break;
        case ScriptStep::Quit: break;
    }
    return action;
}

}  // namespace

std::string ScriptProblem::describe() const {
    if (line <= 0) return file + ": " + message;
    return file + ":" + std::to_string(line) + ": " + message + "\n  " + std::to_string(line) + " | " + source;
}

std::optional<std::string> key_name(std::string_view name) {
    std::string prefix;
    // Longer than 6, so a bare "shift+" is not cut down to an empty name, and the comparison stays
    // inside the view. Shift is the only modifier split off.
    if (name.size() > 6 && SDL_strncasecmp(name.data(), "shift+", 6) == 0) {
        prefix = "Shift+";
        name.remove_prefix(6);
    }
    // A string_view need not end in a zero byte, which SDL's lookup needs.
    const std::string key(name);
    const SDL_Keycode code = SDL_GetKeyFromName(key.c_str());
    if (code == SDLK_UNKNOWN) return std::nullopt;
    return prefix + SDL_GetKeyName(code);
}

std::variant<std::vector<std::string>, std::string> split_script_line(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (c == '#') {
            // Seen only where a word could start: "quit # done" ends after quit, but "shot
            // a#1.png" keeps the # in its file name.
            break;
        } else if (c == '"') {
            std::string word;
            bool closed = false;
            for (++at; at < line.size(); ++at) {
                // A backslash escapes only a quote or another backslash. In "say \"hi\"" each pair
                // gives one quote, while in "a\b" the backslash stays as text.
                if (line[at] == '\\' && at + 1 < line.size() && (line[at + 1] == '"' || line[at + 1] == '\\')) {
                    word += line[++at];
                } else if (line[at] == '"') {
                    closed = true;
                    ++at;
                    break;
                } else {
                    word += line[at];
                }
            }
            // Quoted text cannot run on to the next line, since the scan sees one line at a time.
            if (!closed) return std::string("a quote is left open");
            // A comment may touch the closing quote: "Total"#note passes, "Total"x does not.
            if (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])) && line[at] != '#')
                return std::string("a closing quote runs into the next word; put a space after it");
            words.push_back(std::move(word));
        } else {
            const std::size_t start = at;
            while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])) && line[at] != '"') ++at;
            // Refuses say"hi" instead of guessing whether one word or two were meant.
            if (at < line.size() && line[at] == '"') return std::string("a quote starts inside a word; quote the whole word");
            words.emplace_back(line.substr(start, at - start));
        }
    }
    return words;
}

std::variant<UiScript, ScriptProblem> parse_ui_script(std::string_view text, std::string file) {
    UiScript script;
    script.file = file;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark some editors write
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a newline, end is npos and substr takes the rest, so a last line without a line
        // break still counts.
        std::string_view raw = text.substr(0, end);
        // The npos case needs its own branch: npos + 1 wraps to 0 and would give back the same
        // text forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counts blank and comment lines too, so messages match the numbers an editor shows.
        ++number;
        const std::string_view source = trimmed(raw);
        auto problem = [&](std::string message) { return ScriptProblem{file, number, std::string(source), std::move(message)}; };
        auto split = split_script_line(source);
        if (auto* message = std::get_if<std::string>(&split)) return problem(*message);
        const auto& words = std::get<std::vector<std::string>>(split);
        if (words.empty()) continue;  // blank, or a comment
        auto parsed = parse_action(words);
        if (auto* message = std::get_if<std::string>(&parsed)) return problem(*message);
        ScriptAction action = std::get<ScriptAction>(std::move(parsed));
        action.line = number;
        action.source = std::string(source);
        script.actions.push_back(std::move(action));
    }
    return script;
}

std::variant<UiScript, ScriptProblem> load_ui_script(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ignored;
    // On some systems a folder opens as a stream and only fails when read, so it is tested for
    // separately.
    if (!in || std::filesystem::is_directory(file, ignored))
        return ScriptProblem{file.string(), 0, {}, std::string("cannot read the script: ") +
                                                        (in ? "it is a folder" : std::strerror(errno))};
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file is no read error: the text stays empty and parses to a script without actions.
    if (in.bad()) return ScriptProblem{file.string(), 0, {}, "cannot read the script"};
    return parse_ui_script(text.str(), file.string());
}

}  // namespace app
