/*
 * Takes an exclusive flock on a file in the folder and reports how that went in a move-only
 * object. take opens the file, tries the lock without waiting, then writes this process's ID on
 * success or reads the holder's when another has it. The lock lasts as long as the open
 * descriptor, so one object at a time owns it; the file itself stays behind after release.
 */
#include "engine/platform/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace engine {
namespace {

// A lock file left read-only (a folder copied from elsewhere) still locks: flock needs no write.
int open_lock_file(const std::filesystem::path& file) {
    int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0 && (errno == EACCES || errno == EROFS)) descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    return descriptor;
}

void write_process_id(int descriptor) {
    const std::string text = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter ID would leave old digits behind: 99 written over 12345 would be
    // followed by a second line, 45.
    if (::ftruncate(descriptor, 0) != 0) return;
    // A lock opened read-only simply names no holder.
    [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, text.data(), text.size(), 0);
}

std::optional<long> read_process_id(int descriptor) {
    char text[32] = {};
    const ssize_t read = ::pread(descriptor, text, sizeof text - 1, 0);
    // The holder locks before it writes, so a reader may find the file still empty; that gives no
    // ID.
    if (read <= 0) return std::nullopt;
    char* end = nullptr;
    const long id = std::strtol(text, &end, 10);
    if (end == text || id <= 0) return std::nullopt;
    return id;
}

}  // namespace

DataFolderLock DataFolderLock::take(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    const int descriptor = open_lock_file(file);
    if (descriptor < 0) {
        DataFolderLock lock(Outcome::Unavailable, file);
        lock.reason_ = std::strerror(errno);
        return lock;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because later calls may change errno.
        const int error = errno;
        DataFolderLock lock(error == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Unavailable, file);
        if (lock.outcome_ == Outcome::HeldElsewhere) lock.holder_ = read_process_id(descriptor);
        else lock.reason_ = std::strerror(error);
        ::close(descriptor);
        return lock;
    }
    write_process_id(descriptor);
    DataFolderLock lock(Outcome::Held, file);
    lock.descriptor_ = descriptor;
    return lock;
}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);  // closing lets go of the lock
}

// The source is left with -1, so its destructor does not close the descriptor and drop the lock.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : outcome_(other.outcome_),
      file_(std::move(other.file_)),
      descriptor_(std::exchange(other.descriptor_, -1)),
      holder_(other.holder_),
      reason_(std::move(other.reason_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // Lets go of the lock this object held; without the self-move check it would close the one
        // it is meant to keep.
        if (descriptor_ >= 0) ::close(descriptor_);
        outcome_ = other.outcome_;
        file_ = std::move(other.file_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        holder_ = other.holder_;
        reason_ = std::move(other.reason_);
    }
    return *this;
}

}  // namespace engine
