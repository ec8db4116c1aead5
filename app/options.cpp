/*
 * Turns the command line into an Options value or a single error sentence, and holds the help and
 * version text. The arguments are walked once from left to right: an option is split from a value
 * attached with "=", its branch checks and stores the value, and the first mistake ends the parse.
 * Rules about options that clash run after the walk, so they see the whole line and the order of
 * options does not matter. Nothing here prints or exits; main does that with the result.
 */
#include "app/options.hpp"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>

#include "engine/render/render_scale.hpp"

namespace app {
namespace {

// Reads the whole text as one number or gives nothing. std::from_chars skips no leading blanks and
// takes no plus sign, so " 7" and "+7" are refused, as is a number too large for the type.
template <class Number>
std::optional<Number> parse_number(const std::string& text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character it cannot use: "12x" yields 12 with
    // end at the "x". Comparing end with the end of the text turns that into a refusal.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<engine::LogLevel> parse_level(const std::string& text) {
    static const std::map<std::string, engine::LogLevel> kLevels{{"debug", engine::LogLevel::Debug},
                                                                 {"info", engine::LogLevel::Info},
                                                                 {"warning", engine::LogLevel::Warning},
                                                                 {"error", engine::LogLevel::Error},
                                                                 {"off", engine::LogLevel::Off}};
    // The match is exact and case-sensitive, so "Debug" and "warn" are not levels. The names are
    // spelled out again in the --log-level error and in the usage text, which have to change with
    // this table.
    auto found = kLevels.find(text);
    return found == kLevels.end() ? std::nullopt : std::optional(found->second);
}

// "3,2,0" → {3, 2, 0}: whole numbers from 0 up, separated by commas, none left out.
std::optional<std::vector<int>> parse_id_list(const std::string& text) {
    std::vector<int> ids;
    std::size_t from = 0;
    while (true) {
        // For "3,2,0" the commas are found at 1 and 3, so the pieces start at 0, 2 and 4; the last
        // search finds none and takes the rest of the text.
        const std::size_t comma = text.find(',', from);
        auto id = parse_number<int>(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        // An empty piece is not a number, so "", "3,,0" and "3," all end here. After a trailing
        // comma the start equals the text's length, which substr still accepts and answers with an
        // empty string.
        if (!id || *id < 0) return std::nullopt;
        ids.push_back(*id);
        if (comma == std::string::npos) return ids;
        from = comma + 1;
    }
}

}  // namespace

#ifndef TW_VERSION
// A build that sets TW_VERSION has to include the quotes, since the macro is joined to a
// std::string as a literal.
#define TW_VERSION "unknown"
#endif

// The line carries its own newline because main prints it with fputs, which adds none.
std::string version_line() { return std::string("tumblewreck ") + TW_VERSION + "\n"; }

// main prints this to stdout for --help and to stderr below an error message. The defaults and
// ranges are plain text that nothing checks against the parser, so a new or changed option needs
// an edit here as well as in parse_options.
std::string usage() {
    return "Usage: tumblewreck [options]\n"
           "\n"
           "Launch a ragdoll into a level of saws, bombs and bounce pads, and score every broken bone.\n"
           "\n"
           "Options (a value follows its option, as --seed 7 or --seed=7):\n"
           "  --help               show this text and exit\n"
           "  --version            print the game's version and exit\n"
           "  --seed N             seed all game randomness with N (default: from the clock)\n"
           "  --data-dir DIR       keep saved data and the log in DIR\n"
           "                       (default: saved data in $XDG_DATA_HOME/tumblewreck, else\n"
           "                       ~/.local/share/tumblewreck; the log in $XDG_STATE_HOME/tumblewreck,\n"
           "                       else ~/.local/state/tumblewreck)\n"
           "  --assets DIR         read packaged resources from DIR (default: ../share/tumblewreck next to\n"
           "                       the program, else the source tree's assets when run from a build)\n"
           "  --headless           run without a window; each frame is exactly 1/60 s of virtual time\n"
           "  --mute               open no sound device (sounds still keep their timing)\n"
           "  --frames N           quit after N frames (headless runs default to 600)\n"
           "  --seconds N          quit after N seconds (headless: of virtual time)\n"
           "  --screenshot PATH    write the last frame to PATH as PNG when quitting\n"
           "  --gallery            show every sprite, shape, widget and particle kind instead of the game\n"
           "  --log-level LEVEL    debug, info, warning, error or off (default: info)\n"
           "\n"
           "The game opens at the main menu. These open straight into a run instead, for designers and\n"
           "screenshots; they pass over the shop's locks and prices and spend nothing:\n"
           "  --map ID             play the map with this ID (default: 1)\n"
           "  --stickman ID        play this stickman (default: the saved choice)\n"
           "  --vehicle ID         ride this vehicle, 0 on foot (default: 0)\n"
           "  --props ID,ID,...    put these shop props into the map's prop slots, in slot order;\n"
           "                       0 leaves a slot empty (default: every slot empty)\n"
           "\n"
           "  --simulate           play whole runs headless through the game's own controls and print\n"
           "                       one JSON line per run (score, categories, coins, breaks, timing)\n"
           "  --force F            with --simulate: release the start button at fill F, 0 to 1 (default: 1)\n"
           "  --runs K             with --simulate: K runs on seeds N to N+K-1 (default: 1)\n"
           "  --autolaunch F       open straight into a run, hold the start button after 0.5 s and let go\n"
           "                       at fill F (screenshots, demos)\n"
           "  --size WxH           window size in points, headless frame size in pixels (default: 1280x720)\n"
           "  --render-scale S     draw the world at S times the window's resolution, 1, 0.75 or 0.5, and\n"
           "                       stretch it to the window (the interface stays sharp); for slow machines.\n"
           "                       Wins over the settings panel's render scale for this launch (default: the\n"
           "                       saved setting, else 1)\n"
           "  --ui-script FILE     play FILE's taps, keys, waits, shots and checks, then exit;\n"
           "                       exit 1 when an action finds nothing or a check fails (docs/ui-script.md)\n"
           "  --ui-tree            print the widgets on screen (after the script, if one is given) and exit\n"
           "  --time-source URL    ask this web address for the time of day (its Date header) at start-up;\n"
           "                       the daily gift waits for the answer (default: https://www.google.com\n"
           "                       in a window; headless runs, --simulate and UI scripts ask only with this)\n"
           "  --remote-config SRC  take the remote configuration (ad pacing, cross-promotion) from SRC, an\n"
           "                       http:// or https:// address or a JSON file, instead of the services'\n"
           "                       settings; the last good one is kept in the cache folder\n"
           "\n"
           "Keys:\n"
           "  Space                press the focused button, else the screen's main one; in a run,\n"
           "                       hold to charge the force bar and let go to launch\n"
           "  Return               the same as Space (so is Keypad Enter)\n"
           "  Keypad Enter         the same as Space\n"
           "  Escape               back one screen (in a run: pause; on the main menu: quit, once confirmed);\n"
           "                       leaves fullscreen when no screen takes it\n"
           "  Left                 the previous pose\n"
           "  Right                the next pose\n"
           "  Tab                  focus the next button on screen (reading order, wrapping round)\n"
           "  Shift+Tab            focus the previous button\n"
           "  Down                 focus the next button\n"
           "  Up                   focus the previous button\n"
           "  E                    eject from the vehicle\n"
           "  F11                  switch fullscreen on or off\n"
           "  Mouse                click or tap buttons; moving it hides the keyboard's focus\n"
           "\n"
           "Gamepad (plugged in or out at any time):\n"
           "  Pad A                the same as Space: press, confirm; in a run, hold to charge\n"
           "  Pad B                the same as Escape: back one screen\n"
           "  Pad X                eject from the vehicle\n"
           "  Pad Start            pause a run, and resume it\n"
           "  Pad Left             the previous pose (the d-pad)\n"
           "  Pad Right            the next pose\n"
           "  Pad Up               focus the previous button\n"
           "  Pad Down             focus the next button\n";
}

// Expects the arguments without the program's name, which main leaves out. When an option is
// repeated with another value, the later one replaces the earlier; an error returns at once and
// the options gathered so far are dropped.
std::variant<Options, OptionError> parse_options(const std::vector<std::string>& arguments) {
    Options options;
    // These remember that the option was typed, which the stored values alone do not show: --runs
    // 1 would look the same as the default.
    bool force_given = false, runs_given = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // "--opt=value" is the same as "--opt value"; a value after "=" may be empty or hold "=".
        std::string option = arguments[i];
        std::optional<std::string> attached;
        // Splits at the first "=" and only when the argument starts with "--". "--seed=7" becomes
        // option "--seed" with "7" attached, and "--data-dir=a=b" keeps "a=b" as its value.
        if (const std::size_t equals = option.find('='); option.rfind("--", 0) == 0 && equals != std::string::npos) {
            attached = option.substr(equals + 1);
            option.resize(equals);
        }
        bool took_value = false;
        // Hands over the attached value or else the next argument, moving i so that the loop does
        // not read it again as an option. A branch calls this once, as a second call would swallow
        // another argument. The next argument is taken whatever it looks like: "--seed --mute"
        // reports "--mute" as a bad seed.
        auto value = [&]() -> std::optional<std::string> {
            took_value = true;
            if (attached) return attached;
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        // Takes option by reference, after "=" and the value have been cut off, so the message
        // names the bare option.
        auto missing = [&] { return OptionError{option + " needs a value"}; };

        if (option == "--help" || option == "-h") {
            // The walk goes on after --help, and main looks for an error before it looks at this
            // flag, so a mistake elsewhere on the line is reported instead of the help.
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--mute") {
            options.mute = true;
        } else if (option == "--gallery") {
            options.gallery = true;
        } else if (option == "--seconds") {
            auto text = value();
            if (!text) return missing();
            auto seconds = parse_number<double>(*text);
            // from_chars also reads "nan" and "inf" as doubles. The negated comparison refuses
            // nan, for which each comparison is false, and the upper bound refuses inf.
            if (!seconds || !(*seconds > 0) || *seconds > 1e6)
                return OptionError{"--seconds needs a positive number of seconds, got '" + *text + "'"};
            options.seconds = *seconds;
        } else if (option == "--screenshot") {
            auto text = value();
            // An empty value, as in "--screenshot=", counts as missing because it names no file.
            if (!text || text->empty()) return missing();
            options.screenshot = std::filesystem::path(*text);
        } else if (option == "--seed") {
            auto text = value();
            if (!text) return missing();
            // Parsing straight into 32 unsigned bits enforces the range in the message: "-1" and
            // "4294967296" both fail without a further check.
            auto seed = parse_number<std::uint32_t>(*text);
            if (!seed) return OptionError{"--seed needs a whole number from 0 to 4294967295, got '" + *text + "'"};
            options.seed = *seed;
        } else if (option == "--frames") {
            auto text = value();
            if (!text) return missing();
            auto frames = parse_number<long>(*text);
            if (!frames || *frames <= 0) return OptionError{"--frames needs a positive whole number, got '" + *text + "'"};
            options.frames = *frames;
        } else if (option == "--data-dir" || option == "--assets") {
            // Both folders are only stored here. main checks the assets folder with
            // assets_folder_problem before it opens the save or the log.
            auto text = value();
            if (!text || text->empty()) return missing();
            (option == "--data-dir" ? options.data_dir : options.assets_dir) = std::filesystem::path(*text);
        } else if (option == "--log-level") {
            auto text = value();
            if (!text) return missing();
            auto level = parse_level(*text);
            if (!level) return OptionError{"--log-level needs debug, info, warning, error or off, got '" + *text + "'"};
            options.log_level = *level;
        } else if (option == "--map" || option == "--stickman" || option == "--vehicle" || option == "--runs") {
            auto text = value();
            if (!text) return missing();
            auto number = parse_number<int>(*text);
            // Vehicle 0 means going on foot, so it is a valid choice; the other three count from
            // 1.
            const int least = option == "--vehicle" ? 0 : 1;
            if (!number || *number < least)
                return OptionError{option + " needs a whole number from " + std::to_string(least) + " up, got '" + *text + "'"};
            if (option == "--map") options.map = *number;
            if (option == "--stickman") options.stickman = *number;
            if (option == "--vehicle") options.vehicle = *number;
            if (option == "--runs") options.runs = *number;
            if (option == "--runs") runs_given = true;
            // A choice of map, stickman or vehicle makes main load the game scene directly instead
            // of the loading screen. --runs shares the number check but belongs to --simulate, so
            // it leaves the flag alone.
            if (option != "--runs") options.straight_into_run = true;
        } else if (option == "--props") {
            auto text = value();
            if (!text) return missing();
            auto props = parse_id_list(*text);
            if (!props) return OptionError{"--props needs prop IDs from 0 up separated by commas, got '" + *text + "'"};
            // Position matters, since the IDs fill the map's slots in order: "0,3" leaves the
            // first slot empty and puts prop 3 into the second. Whether such props or slots exist
            // is not checked here.
            options.props = std::move(*props);
            options.straight_into_run = true;
        } else if (option == "--force" || option == "--autolaunch") {
            auto text = value();
            if (!text) return missing();
            char* end = nullptr;
            const float fill = std::strtof(text->c_str(), &end);
            // The empty check is needed because strtof reads nothing from "" and leaves end at the
            // start, which is also the end, so it would pass as 0. Text left over, as in "0.5x",
            // is refused, and nan fails the negated range test.
            if (text->empty() || end != text->c_str() + text->size() || !(fill >= 0 && fill <= 1))
                return OptionError{option + " needs a fill from 0 to 1, got '" + *text + "'"};
            if (option == "--force") {
                options.force = fill;
                force_given = true;
            } else {
                options.autolaunch = fill;
                // main adds AutoLaunch only on its path straight into a run, so without this flag
                // the fill would have no effect.
                options.straight_into_run = true;
            }
        } else if (option == "--size") {
            auto text = value();
            if (!text) return missing();
            // "1280x720" splits at index 4 into "1280" and "720". Without an "x" both sides stay
            // empty, and with a second one the height's text, such as "720x2", is no number;
            // either way the check below refuses it.
            const std::size_t x = text->find('x');
            auto width = x == std::string::npos ? std::nullopt : parse_number<int>(text->substr(0, x));
            auto height = x == std::string::npos ? std::nullopt : parse_number<int>(text->substr(x + 1));
            if (!width || !height || *width < 320 || *height < 240 || *width > 8192 || *height > 8192)
                return OptionError{"--size needs WIDTHxHEIGHT from 320x240 to 8192x8192, got '" + *text + "'"};
            options.width = *width;
            options.height = *height;
            // Lets main tell a size that was asked for from the default when it passes both this
            // size and the saved window to window_to_open.
            options.size_given = true;
        } else if (option == "--render-scale") {
            auto text = value();
            if (!text) return missing();
            auto scale = engine::parse_render_scale(*text);
            // The message and the usage text list the accepted scales by hand, so they change
            // together with engine::parse_render_scale.
            if (!scale) return OptionError{"--render-scale needs 1, 0.75 or 0.5, got '" + *text + "'"};
            options.render_scale = *scale;
        } else if (option == "--simulate") {
            options.simulate = true;
        } else if (option == "--ui-script") {
            auto text = value();
            if (!text || text->empty()) return missing();
            options.ui_script = std::filesystem::path(*text);
        } else if (option == "--time-source") {
            auto text = value();
            if (!text || text->empty()) return missing();
            if (text->rfind("http://", 0) != 0 && text->rfind("https://", 0) != 0)
                return OptionError{"--time-source needs an http:// or https:// address, got '" + *text + "'"};
            options.time_source = *text;
        } else if (option == "--remote-config") {
            auto text = value();
            if (!text || text->empty()) return missing();
            // A file, or the web; any other kind of address is refused here rather than opened.
            if (text->find("://") != std::string::npos && text->rfind("http://", 0) != 0 && text->rfind("https://", 0) != 0)
                return OptionError{"--remote-config needs a file or an http:// or https:// address, got '" + *text + "'"};
            // Kept as plain text because it may be a path or a web address. A path is not opened
            // here, so a file that does not exist still passes the parse.
            options.remote_config = *text;
        } else if (option == "--ui-tree") {
            options.ui_tree = true;
        } else {
            return OptionError{"unknown option '" + option + "'"};
        }
        // An option without a value never calls value(), so "--mute=1" is caught here. An attached
        // value does not move i, so arguments[i] is still the full text as it was typed.
        if (attached && !took_value) return OptionError{option + " takes no value, got '" + arguments[i] + "'"};
    }
    // Outside a simulation main has no use for either value, so they are refused rather than
    // silently ignored. With both given, the message names --force.
    if (!options.simulate && (force_given || runs_given))
        return OptionError{std::string(force_given ? "--force" : "--runs") + " only goes with --simulate"};
    // main returns from run_simulations before it creates the time source, so the address would
    // never be asked.
    if (options.simulate && options.time_source)
        return OptionError{"--simulate plays runs off the network; leave out --time-source"};
    if (options.simulate && options.remote_config)
        return OptionError{"--simulate plays runs without the services; leave out --remote-config"};
    // The simulations would return before main reaches the gallery, so the pair is refused instead
    // of one option quietly winning.
    if (options.simulate && options.gallery) return OptionError{"--simulate and --gallery do not go together"};
    if (options.ui_script || options.ui_tree) {
        // With both options given, the messages below name --ui-script.
        const char* mode = options.ui_script ? "--ui-script" : "--ui-tree";
        // The script decides when the game ends and what it pictures; the frame limits would fight it.
        if (options.simulate) return OptionError{std::string(mode) + " and --simulate do not go together"};
        // main leaves through play_ui_script before it builds the loop limits, so a frame or time
        // limit would never apply, and neither would --screenshot.
        if (options.frames || options.seconds)
            return OptionError{std::string(mode) + " runs until it is done; leave out " + (options.frames ? "--frames" : "--seconds")};
        if (options.screenshot) return OptionError{std::string(mode) + " takes its pictures with 'shot FILE'; leave out --screenshot"};
        if (options.autolaunch) return OptionError{std::string(mode) + " plays the keys itself; leave out --autolaunch"};
    }
    // The runs play seeds N to N+K-1; none may wrap round to 0.
    constexpr std::uint64_t kLastSeed = std::numeric_limits<std::uint32_t>::max();
    // The cast makes the sum 64 bits wide, so it can pass the last seed without wrapping. Seed
    // 4294967295 with one run ends exactly on the last seed and is accepted; with two runs it
    // would reach 4294967296 and is refused, and the message offers 4294967294 as the highest
    // start.
    if (options.seed && *options.seed + static_cast<std::uint64_t>(options.runs) - 1 > kLastSeed)
        return OptionError{"--seed " + std::to_string(*options.seed) + " with --runs " + std::to_string(options.runs) +
                           " would play seeds past " + std::to_string(kLastSeed) + "; start at " +
                           std::to_string(kLastSeed - static_cast<std::uint64_t>(options.runs) + 1) + " or lower"};
    return options;
}

}  // namespace app
