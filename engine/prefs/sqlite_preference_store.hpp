#pragma once
// The store the game's settings are saved in: one SQLite file, read whole into memory on open.
// Reads never touch the disk; writes are visible at once and wait for commit(), which writes
// them all in one transaction. A killed game loses at most what it had not committed yet.

#include "engine/prefs/store_opening.hpp"
#include "engine/prefs/table_preference_store.hpp"

#include <filesystem>
#include <memory>

namespace engine {

class SqlitePreferenceStore final : public TablePreferenceStore {
public:
    // Opens the store kept in `file`, creating the file and its folders if missing. Never
    // returns null and never throws over a bad file, so the game always has a working store:
    //  - a file that is not a sound preference store (not a database, damaged, failing its
    //    check, holding other tables) is renamed to <file>.damaged-<YYYYMMDD-HHMMSS>, with its
    //    -wal and -shm files, an error is logged, and a fresh empty store starts at `file`;
    //  - a file that cannot be used (folder not writable, locked by another process, written
    //    by a newer game) is left alone, an error is logged, and the store keeps its values in
    //    memory only: persistent() is false and commit() saves nothing.
    // opening() tells which of these happened, and where the files are.
    [[nodiscard]] static std::unique_ptr<SqlitePreferenceStore> open(const std::filesystem::path& file);

    // Commits what is still pending; logs an error if that fails.
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // Writes all pending changes in one transaction, or none of them. On failure (disk full,
    // file locked) the changes stay pending for the next call; the first failure in a row is
    // logged as an error. Costs at most ~100 ms waiting when another process holds the file.
    void commit() override;

    // Commits, then writes a consistent copy of the file (SQLite's VACUUM INTO: the live file
    // stays open and untouched) to <file>.<why>-<YYYYMMDD-HHMMSS> and waits until it is on the
    // disk. Logs both paths. None when in memory only, when the commit or the copy fails.
    std::optional<std::filesystem::path> keep_copy_aside(std::string_view why) override;

    // False when the store fell back to memory only (see open()).
    bool persistent() const { return connection_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    const StoreOpening& opening() const { return opening_; }

private:
    struct Connection;

    explicit SqlitePreferenceStore(std::filesystem::path file);
    void attach();
    void keep_in_memory();
    void connect();
    void write_pending();
    void note_commit_failure(const char* reason);

    std::filesystem::path path_;
    std::unique_ptr<Connection> connection_;  // null when in memory only
    StoreOpening opening_;
    int failed_commits_ = 0;                   // consecutive failures, for the log
    bool told_memory_only_ = false;
};

}  // namespace engine
