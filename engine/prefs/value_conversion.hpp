#pragma once
// What a saved value reads as when the game asks for another type than the one it holds: a save
// edited by hand, or written by another version, must not read as 0 and then be overwritten.
//
//   integer → float   its value (rounded to the nearest float past 2^24)
//   float   → integer truncated toward zero, as the game turns floats into whole numbers;
//                     beyond the 32-bit range, the nearest end of it
//   text    → number  the number the whole text writes ("5000", "-2.5", "1e3"), converted as
//                     above; none for any other text
//   number  → text    its shortest decimal form ("777", "2.5")

#include <cstdint>
#include <optional>
#include <string>

#include "engine/prefs/pref_value.hpp"

namespace engine {

std::optional<std::int32_t> read_as_int(const PrefValue& value);
std::optional<float> read_as_float(const PrefValue& value);
std::string read_as_text(const PrefValue& value);

// For the log: "the integer 777", "the float 2.5", "the text \"abc\"".
std::string describe(const PrefValue& value);
const char* type_name(PrefType type);

}  // namespace engine
