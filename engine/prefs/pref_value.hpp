#pragma once
// One saved value: text, a 32-bit signed integer or a 32-bit float.

#include <cstdint>
#include <string>
#include <variant>

#include "engine/prefs/preference_store.hpp"

namespace engine {

// Alternative index == static_cast<int>(PrefType), so a value knows its own type.
using PrefValue = std::variant<std::string, std::int32_t, float>;

inline PrefType type_of(const PrefValue& value) { return static_cast<PrefType>(value.index()); }

}  // namespace engine
