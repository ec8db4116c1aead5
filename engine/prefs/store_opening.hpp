#pragma once
// How the save store came to be open, for the app to tell the player when their progress is not
// where they left it. The store logs the reasons; this says only what happened and where.

#include <filesystem>

namespace engine {

enum class StoreOpenOutcome {
    Opened,      // the file was read, or started where there was none
    MovedAside,  // the file was damaged: it went to `moved_aside_to` and a fresh one started at `file`
    MemoryOnly,  // `file` cannot be used: settings live in memory only and nothing is saved
};

struct StoreOpening {
    StoreOpenOutcome outcome = StoreOpenOutcome::Opened;
    std::filesystem::path file;            // where the save is kept
    std::filesystem::path moved_aside_to;  // where a damaged file went; empty when none was moved.
                                           // MemoryOnly has one when the fresh file failed too.
};

}  // namespace engine
