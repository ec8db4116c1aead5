#pragma once
// Numbers as the end panel and the mission texts write them: the shortest decimal that reads back as the same value,
// always in plain digits ("3", "10", "1000000", "1.6", "0.33333334"), never in exponent form.

#include <charconv>
#include <string>

namespace game {

inline std::string shortest_decimal(float value) {
    if (value == 0) return "0";  // -0 too
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return written.ec == std::errc{} ? std::string(text, written.ptr) : std::string("0");
}

}  // namespace game
