#pragma once
// The debug log: levelled lines to standard error and, once a folder is known, to a file there.
// Player-facing failures never surface; they land here instead.

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

namespace log {

// Lines below this level are dropped. Default: Info.
void set_level(LogLevel level);
LogLevel level();
// Also append every line to this file (created if missing). An empty path stops file logging.
void set_file(const std::filesystem::path& path);
// Keep the last lines in memory too, so tests can read what was logged.
void set_capture(bool on);
std::string captured();
void clear_captured();

void write(LogLevel level, std::string_view message);

// Builds the line from its pieces, streamed in order: log::warn("no effect named ", name).
template <class... Parts>
std::string concat(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

template <class... Parts>
void debug(const Parts&... parts) {
    if (level() <= LogLevel::Debug) write(LogLevel::Debug, concat(parts...));
}
template <class... Parts>
void info(const Parts&... parts) {
    if (level() <= LogLevel::Info) write(LogLevel::Info, concat(parts...));
}
template <class... Parts>
void warn(const Parts&... parts) {
    if (level() <= LogLevel::Warning) write(LogLevel::Warning, concat(parts...));
}
template <class... Parts>
void error(const Parts&... parts) {
    if (level() <= LogLevel::Error) write(LogLevel::Error, concat(parts...));
}

}  // namespace log
}  // namespace engine
