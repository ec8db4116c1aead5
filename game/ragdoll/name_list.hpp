#pragma once
// Lists of body-part names the stickman keeps (the torn parts, the bones that slow time).

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace game
