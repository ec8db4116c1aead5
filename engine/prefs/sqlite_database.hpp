#pragma once
// One SQLite connection. Every failure throws sqlite::Error.

#include "engine/prefs/sqlite_statement.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine::sqlite {

class Database {
public:
    // Opens `file` for reading and writing, creating it if missing. SQLite reads nothing yet:
    // a bad file shows up at the first statement.
    static Database open(const std::filesystem::path& file);

    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // For fixed SQL only (pragmas, schema): nothing from outside may be spliced into `sql`.
    void exec(const char* sql);
    Statement prepare(std::string_view sql);
    // First column of the first row of a fixed query; throws if there is no row.
    std::string query_text(const char* sql);
    std::int64_t query_int(const char* sql);

    // How long a statement waits for another connection's lock before failing with SQLITE_BUSY.
    void set_busy_timeout(std::chrono::milliseconds wait);
    // Whether closing the last connection folds the WAL back into the file (SQLite's default).
    void set_checkpoint_on_close(bool on);
    bool in_transaction() const;

private:
    explicit Database(sqlite3* db) : db_(db) {}

    sqlite3* db_ = nullptr;
};

}  // namespace engine::sqlite
