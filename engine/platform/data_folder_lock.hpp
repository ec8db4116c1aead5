#pragma once
// One copy of the game per data folder: two copies on one folder would each save their own coins
// over the other's, and the last to save would win. The lock is an exclusive flock() on
// <folder>/tumblewreck.lock, held as long as the object lives (the app keeps it for the whole
// process). The system lets go of it when the process ends, however it ends, so a killed game
// never leaves a stale lock behind. The holder writes its process ID into the file, so a
// second copy can say which process has the folder.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Outcome {
        Held,           // this process has the folder
        HeldElsewhere,  // another holder has it (another copy of the game)
        Unavailable,    // the lock file cannot be made or opened: nobody can take it here
    };

    static constexpr const char* kFileName = "tumblewreck.lock";

    // Tries once, without waiting. The folder must exist.
    static DataFolderLock take(const std::filesystem::path& folder);

    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    bool held() const { return outcome_ == Outcome::Held; }
    const std::filesystem::path& file() const { return file_; }
    // HeldElsewhere: the holder's process ID, when it has written it yet.
    std::optional<long> holder() const { return holder_; }
    // Unavailable: why, from the system.
    const std::string& reason() const { return reason_; }

private:
    DataFolderLock(Outcome outcome, std::filesystem::path file) : outcome_(outcome), file_(std::move(file)) {}

    Outcome outcome_;
    std::filesystem::path file_;
    int descriptor_ = -1;  // open while held
    std::optional<long> holder_;
    std::string reason_;
};

}  // namespace engine
