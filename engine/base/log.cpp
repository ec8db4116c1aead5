/*
 * Sends each line that passes the level to standard error, then to the log file if one is open,
 * then to memory if capture is on. write() holds the mutex of the single LogState throughout, so
 * lines from several threads do not mix. rotate() and open_file() take no lock themselves and rely
 * on their caller holding it.
 */
#include "engine/base/log.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <fstream>
#include <mutex>
#include <system_error>

namespace engine::log {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t file_bytes = 0;  // what the file holds, counted as lines go in
    std::uintmax_t rotate_after = kRotateAfterBytes;
    bool capture = false;
    std::deque<std::string> captured;
};

// Built on first use, so logging also works from the constructors of other static objects.
LogState& state() {
    static LogState instance;
    return instance;
}

const char* level_name(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Off: break;
    }
    return "off";
}

constexpr std::size_t kCapturedLines = 512;

// "2027-01-03T06:04:59.123 ": local time to the millisecond, so a line in the file can be set
// beside what the player says happened when.
std::string time_stamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    // strftime returns the length without the terminating zero, so the milliseconds overwrite that
    // zero and continue the text; %03d keeps 7 ms as ".007".
    std::snprintf(text + length, sizeof text - length, ".%03d ", static_cast<int>(millis));
    return text;
}

std::filesystem::path old_log(const std::filesystem::path& path) {
    std::filesystem::path old = path;
    old += ".1";
    return old;
}

// The file becomes <file>.1 (replacing the one before) and logging goes on in a new, empty file.
// A file that cannot be renamed is emptied instead: the log must never fill the disk.
void rotate(LogState& s) {
    s.file.close();
    std::error_code error;
    std::filesystem::rename(s.path, old_log(s.path), error);
    // Printed directly, because write() would lock the mutex that this thread already holds.
    if (error) std::fprintf(stderr, "[warning] cannot keep the old log %s: %s\n", s.path.c_str(), error.message().c_str());
    s.file.open(s.path, std::ios::trunc);
    s.file_bytes = 0;
}

void open_file(LogState& s) {
    std::error_code error;
    // A failure here is not reported on its own; it shows below as a file that does not open.
    std::filesystem::create_directories(s.path.parent_path(), error);
    const std::uintmax_t size = std::filesystem::file_size(s.path, error);
    // On error file_size returns the largest possible value, which would force a rotation. A file
    // that does not exist yet must count as 0.
    s.file_bytes = error ? 0 : size;
    if (s.file_bytes >= s.rotate_after) {
        rotate(s);
    } else {
        s.file.open(s.path, std::ios::app);
    }
    if (!s.file) std::fprintf(stderr, "[warning] cannot write the log file %s\n", s.path.c_str());
}

// Where a cut may fall: not inside a UTF-8 character (its continuation bytes are 10xxxxxx).
std::size_t character_start_at_or_before(std::string_view text, std::size_t at) {
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

}  // namespace

void set_level(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().level = level;
}

LogLevel level() { return state().level; }

void set_file(const std::filesystem::path& path, std::uintmax_t rotate_after) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Opening a stream that is still open fails, so the old file is closed first.
    if (s.file.is_open()) s.file.close();
    s.path = path;
    s.rotate_after = rotate_after;
    if (!path.empty()) open_file(s);
}

void set_capture(bool on) {
    std::lock_guard lock(state().mutex);
    state().capture = on;
}

std::string captured() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::string all;
    for (const std::string& line : s.captured) all += line + "\n";
    return all;
}

void clear_captured() {
    std::lock_guard lock(state().mutex);
    state().captured.clear();
}

std::string capped(std::string_view value, std::size_t most) {
    if (value.size() <= most) return std::string(value);
    // The value is longer than `most` here, so the byte at that index exists. With `most` 7 and a
    // three-byte character in bytes 5 to 7, the cut moves back to 5 and the whole character is
    // left out. The size note comes on top of `most`.
    std::string cut(value.substr(0, character_start_at_or_before(value, most)));
    cut += "… (" + std::to_string(value.size()) + " bytes)";
    return cut;
}

void write(LogLevel level, std::string_view message) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Tested here too, for callers that use write() directly. Off is a threshold, not a level for
    // messages, and would otherwise pass the first test.
    if (level < s.level || level == LogLevel::Off) return;
    std::string line = std::string("[") + level_name(level) + "] " + std::string(message);
    std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file.is_open()) {
        const std::string stamp = time_stamp();
        // Flushed line by line, so the lines before a crash of the game have already left its
        // buffer.
        s.file << stamp << line << '\n' << std::flush;
        s.file_bytes += stamp.size() + line.size() + 1;
        // Checked after writing, so a line is never split between two files and the old log may
        // exceed the limit by part of its last line.
        if (s.file_bytes >= s.rotate_after) rotate(s);
    }
    if (s.capture) {
        // The line is moved away, so this step has to stay last.
        s.captured.push_back(std::move(line));
        if (s.captured.size() > kCapturedLines) s.captured.pop_front();
    }
}

}  // namespace engine::log
