#pragma once
// Walking UTF-8 text by code points, so text is broken between letters, never inside one.

#include <cstddef>
#include <string_view>

namespace engine::utf8 {

// Index just past the code point that starts at `index` (a broken sequence counts as one byte
// per code point). `index` at or past the end returns the size.
std::size_t next(std::string_view text, std::size_t index);
// Number of code points.
std::size_t length(std::string_view text);

}  // namespace engine::utf8
