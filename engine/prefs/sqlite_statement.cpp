/*
 * Owns one compiled sqlite3_stmt and turns SQLite's result codes into exceptions. The constructor
 * compiles the SQL, the bind calls chain by returning the statement, step() moves through rows
 * that the column calls then read, and run() does a whole execution followed by reset(). A move
 * leaves the source with a null handle, so exactly one object finalizes each statement.
 */
#include "engine/prefs/sqlite_statement.hpp"

#include "engine/prefs/sqlite_error.hpp"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace engine::sqlite {

Statement::Statement(sqlite3* db, std::string_view sql) {
    int result = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (result != SQLITE_OK) {
        // stmt_ is null after a failed prepare, so the message is built from db and sql here;
        // check() needs a live statement.
        throw Error(result, std::string(sqlite3_errmsg(db)) + " in: " + std::string(sql));
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // The old statement must go before its handle is overwritten. The self-test above keeps an
        // object assigned to itself from finalizing the handle it keeps.
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

Statement& Statement::bind_text(int index, std::string_view text) {
    // SQLITE_TRANSIENT: SQLite copies the bytes, so the caller's buffer may go away.
    check(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement& Statement::bind_int(int index, std::int64_t value) {
    check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Statement& Statement::bind_real(int index, double value) {
    check(sqlite3_bind_double(stmt_, index, value));
    return *this;
}

bool Statement::step() {
    int result = sqlite3_step(stmt_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    check(result);
    return false;
}

void Statement::run() {
    try {
        while (step()) {
        }
    } catch (...) {
        // The Error already holds its own copy of the message, so resetting now loses nothing and
        // leaves the statement reusable after a failure.
        reset();
        throw;
    }
    reset();
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps bound values. Clearing them makes a parameter forgotten in the next run
    // NULL instead of the previous run's value.
    sqlite3_clear_bindings(stmt_);
}

int Statement::column_type(int column) const { return sqlite3_column_type(stmt_, column); }

std::int64_t Statement::column_int(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::column_real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string_view Statement::column_text(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (text == nullptr) return {};
    // The byte count is asked for after the text, because fetching the text may convert the value
    // and change its length.
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

void Statement::check(int result) const {
    if (result == SQLITE_OK) return;
    sqlite3* db = sqlite3_db_handle(stmt_);
    throw Error(result, std::string(sqlite3_errmsg(db)) + " in: " + sqlite3_sql(stmt_));
}

}  // namespace engine::sqlite
