/*
 * Settles pending changes in memory and counts the commits that had any.
 */
#include "engine/prefs/memory_preference_store.hpp"

namespace engine {

void MemoryPreferenceStore::commit() {
    if (!has_pending()) return;
    mark_committed();
    ++commits_;
}

}  // namespace engine
