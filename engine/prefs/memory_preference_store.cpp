/*
 * Stands in for saving by counting commits and copying the current values into a list.
 */
#include "engine/prefs/memory_preference_store.hpp"

#include <string>

namespace engine {

void MemoryPreferenceStore::commit() {
    if (!has_pending()) return;
    mark_committed();
    ++commits_;
}

std::optional<std::filesystem::path> MemoryPreferenceStore::keep_copy_aside(std::string_view why) {
    copies_aside_.emplace_back(values().begin(), values().end());
    // Counted after the append, so numbering starts at 1.
    return "memory copy " + std::to_string(copies_aside_.size()) + " (" + std::string(why) + ")";
}

}  // namespace engine
