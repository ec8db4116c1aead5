#include "app/options.hpp"

#include <charconv>
#include <functional>
#include <map>

namespace app {
namespace {

template <class Number>
std::optional<Number> parse_number(const std::string& text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<engine::LogLevel> parse_level(const std::string& text) {
    static const std::map<std::string, engine::LogLevel> kLevels{{"debug", engine::LogLevel::Debug},
                                                                 {"info", engine::LogLevel::Info},
                                                                 {"warning", engine::LogLevel::Warning},
                                                                 {"error", engine::LogLevel::Error},
                                                                 {"off", engine::LogLevel::Off}};
    auto found = kLevels.find(text);
    return found == kLevels.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

std::string usage() {
    return "Usage: tumblewreck [options]\n"
           "\n"
           "Launch a ragdoll into a level of saws, bombs and bounce pads, and score every broken bone.\n"
           "\n"
           "Options:\n"
           "  --help               show this text and exit\n"
           "  --seed N             seed all game randomness with N (default: from the clock)\n"
           "  --data-dir DIR       keep saved data and the log in DIR\n"
           "                       (default: $XDG_DATA_HOME/tumblewreck, else ~/.local/share/tumblewreck)\n"
           "  --assets DIR         read packaged resources from DIR (default: the built-in assets folder)\n"
           "  --headless           run without a window; each frame is exactly 1/60 s of virtual time\n"
           "  --mute               open no sound device (sounds still keep their timing)\n"
           "  --frames N           quit after N frames (headless runs default to 600)\n"
           "  --seconds N          quit after N seconds (headless: of virtual time)\n"
           "  --screenshot PATH    write the last frame to PATH as PNG when quitting\n"
           "  --gallery            show every sprite, shape, widget and particle kind instead of the game\n"
           "  --log-level LEVEL    debug, info, warning, error or off (default: info)\n";
}

std::variant<Options, OptionError> parse_options(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        auto missing = [&] { return OptionError{option + " needs a value"}; };

        if (option == "--help" || option == "-h") {
            options.help = true;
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
            if (!seconds || !(*seconds > 0) || *seconds > 1e6)
                return OptionError{"--seconds needs a positive number of seconds, got '" + *text + "'"};
            options.seconds = *seconds;
        } else if (option == "--screenshot") {
            auto text = value();
            if (!text || text->empty()) return missing();
            options.screenshot = std::filesystem::path(*text);
        } else if (option == "--seed") {
            auto text = value();
            if (!text) return missing();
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
            auto text = value();
            if (!text || text->empty()) return missing();
            (option == "--data-dir" ? options.data_dir : options.assets_dir) = std::filesystem::path(*text);
        } else if (option == "--log-level") {
            auto text = value();
            if (!text) return missing();
            auto level = parse_level(*text);
            if (!level) return OptionError{"--log-level needs debug, info, warning, error or off, got '" + *text + "'"};
            options.log_level = *level;
        } else {
            return OptionError{"unknown option '" + option + "'"};
        }
    }
    return options;
}

}  // namespace app
