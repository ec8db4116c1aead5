#pragma once
// What a second copy of the game on a data folder another copy holds tells the user before it
// exits (with code 2): which folder, and which process has it when the holder wrote it down.

#include <optional>
#include <string>

namespace engine {
class DataFolderLock;
}

namespace app {

// None when this copy may go on (it has the folder, or nobody can lock it there).
std::optional<std::string> second_copy_refusal(const engine::DataFolderLock& lock);

}  // namespace app
