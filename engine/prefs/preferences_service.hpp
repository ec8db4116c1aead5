#pragma once
// Where game code finds the preference store: the app installs the saved store at start-up;
// until then (and in tests that install nothing) an in-memory store serves, so a read never
// finds no store at all.

#include "engine/prefs/preference_store.hpp"

namespace engine {

// The installed store, or the built-in in-memory one.
PreferenceStore& preferences();
// Installs `store` (not owned; nullptr goes back to the in-memory one).
void install_preferences(PreferenceStore* store);

}  // namespace engine
