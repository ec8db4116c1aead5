#pragma once
// Commits the saved settings when the app pauses (focus lost, minimised), on top of the commit
// at the end of every frame, so a phone that kills a paused app loses nothing.

#include "engine/core/world.hpp"
#include "engine/prefs/preference_store.hpp"

namespace app {

class SaveOnPause : public engine::WorldSystem {
public:
    explicit SaveOnPause(engine::PreferenceStore& store) : store_(store) {}
    void application_paused(bool paused) override {
        if (paused) store_.commit();
    }

private:
    engine::PreferenceStore& store_;
};

}  // namespace app
