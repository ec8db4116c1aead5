#include "engine/base/log.hpp"

#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>

namespace engine::log {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    std::ofstream file;
    bool capture = false;
    std::deque<std::string> captured;
};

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

}  // namespace

void set_level(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().level = level;
}

LogLevel level() { return state().level; }

void set_file(const std::filesystem::path& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    s.file.open(path, std::ios::app);
    if (!s.file) std::fprintf(stderr, "[warning] cannot write the log file %s\n", path.c_str());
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

void write(LogLevel level, std::string_view message) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (level < s.level || level == LogLevel::Off) return;
    std::string line = std::string("[") + level_name(level) + "] " + std::string(message);
    std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file.is_open()) s.file << line << '\n' << std::flush;
    if (s.capture) {
        s.captured.push_back(std::move(line));
        if (s.captured.size() > kCapturedLines) s.captured.pop_front();
    }
}

}  // namespace engine::log
