#pragma once
// The debug log: levelled lines to standard error and, once a folder is known, to a file there,
// where each line starts with its local time to the millisecond ("2027-01-03T06:04:59.123 [info] ...").
// Player-facing failures never surface; they land here instead.
//
// Every piece a line is built from is capped at kMostValueBytes: a saved text of megabytes (a
// language name, a list edited by hand) shows its start and its size, never itself whole. The
// file is kept small too: past kRotateAfterBytes it becomes <file>.1 (one old log kept) and a new
// file starts, both when it is opened and while the game runs.

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

namespace log {

// Room for a long path or an error message; a value past it is cut.
constexpr std::size_t kMostValueBytes = 400;
// The log file's size before it is rotated.
constexpr std::uintmax_t kRotateAfterBytes = 1024 * 1024;

// Lines below this level are dropped. Default: Info.
void set_level(LogLevel level);
LogLevel level();
// Also append every line to this file (created if missing), rotated past `rotate_after` bytes.
// An empty path stops file logging.
void set_file(const std::filesystem::path& path, std::uintmax_t rotate_after = kRotateAfterBytes);
// Keep the last lines in memory too, so tests can read what was logged.
void set_capture(bool on);
std::string captured();
void clear_captured();

void write(LogLevel level, std::string_view message);

// `value` whole when it fits in `most` bytes, else its first bytes (never half a UTF-8
// character) and "… (N bytes)" with its whole size.
std::string capped(std::string_view value, std::size_t most = kMostValueBytes);

namespace detail {

template <class Piece>
void append(std::ostringstream& out, const Piece& value) {
    if constexpr (std::is_convertible_v<const Piece&, std::string_view>) {
        out << capped(std::string_view(value));
    } else if constexpr (std::is_arithmetic_v<Piece> || std::is_pointer_v<Piece> ||
                         std::is_invocable_v<const Piece&, std::ios_base&>) {
        out << value;  // short by nature; manipulators (std::hex) go on to the pieces after them
    } else {
        // Streamed on its own to be measured, with the line's formatting, which it may change.
        std::ostringstream measured;
        measured.copyfmt(out);
        measured << value;
        out.copyfmt(measured);
        const std::string text = capped(measured.str());
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
}

}  // namespace detail

// Builds the line from its pieces, streamed in order, each capped: log::warn("no effect named ", name).
template <class... Parts>
std::string concat(const Parts&... parts) {
    std::ostringstream out;
    (detail::append(out, parts), ...);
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
