#pragma once
// Whole numbers from the game's real-valued formulas. Round-to-nearest sends halves to the even
// neighbour (2.5 gives 2, 3.5 gives 4); conversions truncate toward zero. Both saturate at the
// int range and read not-a-number as 0, so a broken value never becomes undefined behaviour.

#include <cmath>
#include <limits>

namespace game {

inline int saturate_to_int(double whole) {
    if (std::isnan(whole)) return 0;
    constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
    constexpr double kMin = static_cast<double>(std::numeric_limits<int>::min());
    if (whole >= kMax) return std::numeric_limits<int>::max();
    if (whole <= kMin) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

inline int round_half_even(double value) {
    double whole = std::floor(value);
    const double rest = value - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return saturate_to_int(whole);
}

inline int truncate_to_int(double value) { return saturate_to_int(std::trunc(value)); }

}  // namespace game
