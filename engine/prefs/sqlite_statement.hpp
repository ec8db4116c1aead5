#pragma once
// One prepared SQLite statement. Values only ever go in through bound parameters.
// Every failure throws sqlite::Error.

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1, as in the SQL text (?1, ?2...).
    Statement& bind_text(int index, std::string_view text);
    Statement& bind_int(int index, std::int64_t value);
    Statement& bind_real(int index, double value);

    // Advances to the next row; false when there are no more.
    bool step();
    // Steps to the end, then makes the statement ready to run again with fresh parameters.
    void run();
    void reset();

    // Columns are numbered from 0. column_type gives SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT...
    int column_type(int column) const;
    std::int64_t column_int(int column) const;
    double column_real(int column) const;
    // Valid until the next step() or reset(); may hold NUL bytes.
    std::string_view column_text(int column) const;

private:
    void check(int result) const;

    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine::sqlite
