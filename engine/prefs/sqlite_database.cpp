/*
 * Owns one SQLite connection handle, with open and exec turning failed results into thrown Errors.
 * The fixed-query helpers prepare a Statement, step it once and copy the first column out before
 * the Statement goes. A moved-from Database holds null, which SQLite's close call accepts as a
 * no-op.
 */
#include "engine/prefs/sqlite_database.hpp"

#include "engine/prefs/sqlite_error.hpp"

#include <sqlite3.h>

#include <utility>

namespace engine::sqlite {

Database Database::open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database database(db);  // owns the handle even when opening failed
    if (result != SQLITE_OK) {
        // The message text belongs to the connection; Error copies it before unwinding closes the
        // handle.
        throw Error(result, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(result));
    }
    sqlite3_extended_result_codes(db, 1);
    return database;
}

// With the v2 close, SQLite keeps the connection alive until its last unfinalized statement is
// gone.
Database::~Database() { sqlite3_close_v2(db_); }

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

void Database::exec(const char* sql) {
    char* message = nullptr;
    int result = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (result == SQLITE_OK) return;
    // Copied before the free below, since SQLite allocated the message.
    std::string text = message != nullptr ? message : sqlite3_errstr(result);
    sqlite3_free(message);
    throw Error(result, text + " in: " + sql);
}

Statement Database::prepare(std::string_view sql) { return Statement(db_, sql); }

std::string Database::query_text(const char* sql) {
    Statement statement(db_, sql);
    if (!statement.step()) throw Error(SQLITE_ERROR, std::string("no row from: ") + sql);
    return std::string(statement.column_text(0));
}

std::int64_t Database::query_int(const char* sql) {
    Statement statement(db_, sql);
    if (!statement.step()) throw Error(SQLITE_ERROR, std::string("no row from: ") + sql);
    return statement.column_int(0);
}

void Database::set_busy_timeout(std::chrono::milliseconds wait) {
    sqlite3_busy_timeout(db_, static_cast<int>(wait.count()));
}

void Database::set_checkpoint_on_close(bool on) {
    // SQLite's option is the negative one, so on = true passes 0.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

// Autocommit is off from BEGIN until COMMIT or ROLLBACK.
bool Database::in_transaction() const { return sqlite3_get_autocommit(db_) == 0; }

}  // namespace engine::sqlite
