/*
 * Turns the state of the data folder lock into the refusal text: outcomes other than HeldElsewhere
 * give none, and the process number is added only when the lock knows it.
 */
#include "app/second_copy.hpp"

#include "engine/platform/data_folder_lock.hpp"

namespace app {

std::optional<std::string> second_copy_refusal(const engine::DataFolderLock& lock) {
    if (lock.outcome() != engine::DataFolderLock::Outcome::HeldElsewhere) return std::nullopt;
    std::string text = "the game is already running with the data folder " + lock.file().parent_path().string();
    if (lock.holder()) text += " (process " + std::to_string(*lock.holder()) + ")";
    text += "; quit that copy first, or give this one a folder of its own with --data-dir";
    return text;
}

}  // namespace app
