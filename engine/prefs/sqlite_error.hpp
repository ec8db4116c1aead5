#pragma once
// A failed SQLite call, thrown by the prefs room's thin SQLite wrappers and caught inside it.

#include <stdexcept>
#include <string>

namespace engine::sqlite {

class Error : public std::runtime_error {
public:
    // code: an SQLite result code; only its primary part (SQLITE_BUSY, SQLITE_CORRUPT...) is kept.
    Error(int code, const std::string& message)
        : std::runtime_error(message), code_(code & 0xff) {}

    int code() const { return code_; }

private:
    int code_;
};

}  // namespace engine::sqlite
