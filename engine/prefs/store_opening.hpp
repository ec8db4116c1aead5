#pragma once
// How the save store came to be open, for the app to tell the player when their progress is not
// where they left it. The store logs the reasons; this says only what happened and where. The
// game's first-launch reset adds to it when it put a save aside before starting afresh.

#include <filesystem>

namespace engine {

enum class StoreOpenOutcome {
    Opened,      // the file was read, or started where there was none
    MovedAside,  // the file was damaged: it went to `moved_aside_to` and a fresh one started at `file`
    MemoryOnly,  // `file` cannot be used: settings live in memory only and nothing is saved
    KeptAside,   // `file` opened, but the game could not carry on from it: a copy went to
                 // `moved_aside_to` and the game started afresh in `file`
};

struct StoreOpening {
    StoreOpenOutcome outcome = StoreOpenOutcome::Opened;
    std::filesystem::path file;            // where the save is kept
    std::filesystem::path moved_aside_to;  // where a damaged file or a kept copy went; empty when
                                           // none. MemoryOnly has one when the fresh file failed too.
};

}  // namespace engine
