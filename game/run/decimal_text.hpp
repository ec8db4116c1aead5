#pragma once
// Numbers as the end panel writes them: the shortest decimal form that reads back as the same
// value; whole values without a decimal point ("3", "1.6", "0.333333343" stays "0.33333334").

#include <cstdio>
#include <cstdlib>
#include <string>

namespace game {

inline std::string shortest_decimal(float value) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return text;
    }
    return text;
}

}  // namespace game
