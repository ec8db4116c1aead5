/*
 * Finds unused names beside a save file, renames the file and its SQLite companions to them, and
 * flushes files to disk. move_aside takes its target from name_for, then moves the main file
 * before the companions, which get the target's name plus their own suffix so that SQLite still
 * matches them to it.
 */
#include "engine/prefs/aside_files.hpp"

#include "engine/base/log.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <system_error>

namespace engine::aside_files {
namespace fs = std::filesystem;

namespace {

fs::path with_suffix(fs::path file, std::string_view suffix) {
    file += suffix;
    return file;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool sync_path(const fs::path& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

}  // namespace

fs::path name_for(const fs::path& file, std::string_view why) {
    const fs::path base = with_suffix(with_suffix(with_suffix(file, "."), why), "-").concat(timestamp());
    fs::path name = base;
    std::error_code ignored;
    // A leftover -wal also makes a name taken, or it would end up beside a file it does not belong
    // to. The plain name is tried first, then -2, -3 and so on.
    for (int n = 2; fs::exists(name, ignored) || fs::exists(with_suffix(name, "-wal"), ignored); ++n) {
        name = with_suffix(base, "-").concat(std::to_string(n));
    }
    return name;
}

fs::path move_aside(const fs::path& file, std::string_view why) {
    const fs::path target = name_for(file, why);
    std::error_code error;
    // A missing file is no error: its companions are still cleared away below.
    if (fs::exists(file, error)) fs::rename(file, target, error);
    if (error) {
        log::error("preferences: cannot move ", file, " aside: ", error.message());
        return {};
    }
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const fs::path from = with_suffix(file, companion);
        if (!fs::exists(from, error)) continue;
        fs::rename(from, with_suffix(target, companion), error);
        // remove overwrites error, so a failed rename counts only when the deletion fails too.
        if (error) fs::remove(from, error);
        if (error) {
            log::error("preferences: cannot clear ", from, " away: ", error.message());
            return {};
        }
    }
    log::error("preferences: moved the ", why, " store aside to ", target);
    return target;
}

bool sync_to_disk(const fs::path& file) {
    // The file's bytes, then its name in the folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // The folder is synced only once the file itself has been.
    return sync_path(file, O_RDONLY) && sync_path(folder, O_RDONLY | O_DIRECTORY);
}

}  // namespace engine::aside_files
