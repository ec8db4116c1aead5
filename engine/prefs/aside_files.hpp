#pragma once
// Save files put aside, where the game never writes again, under names that say why and when:
// <file>.<why>-<YYYYMMDD-HHMMSS>, numbered from -2 when one was put aside already that second.

#include <filesystem>
#include <string_view>

namespace engine::aside_files {

// A free name beside `file` for a copy put aside for `why` ("damaged", "before-reset").
std::filesystem::path name_for(const std::filesystem::path& file, std::string_view why);

// Renames `file` and its SQLite companions (-wal, -shm, -journal) to a free name_for(file, why)
// and gives where the file went; empty when it could not be moved. A companion that cannot be
// moved is deleted instead: a stale WAL left next to a fresh file could be replayed into it.
std::filesystem::path move_aside(const std::filesystem::path& file, std::string_view why);

// Waits until `file` is on the disk itself, not only in the system's cache. False on failure.
bool sync_to_disk(const std::filesystem::path& file);

}  // namespace engine::aside_files
