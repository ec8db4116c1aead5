/*
 * Hands out the installed store through a borrowed global pointer, or else one shared in-memory
 * store built on first use.
 */
#include "engine/prefs/preferences_service.hpp"

#include "engine/prefs/memory_preference_store.hpp"

namespace engine {
namespace {

PreferenceStore* g_installed = nullptr;

PreferenceStore& fallback() {
    static MemoryPreferenceStore store;
    return store;
}

}  // namespace

PreferenceStore& preferences() { return g_installed ? *g_installed : fallback(); }

void install_preferences(PreferenceStore* store) { g_installed = store; }

}  // namespace engine
