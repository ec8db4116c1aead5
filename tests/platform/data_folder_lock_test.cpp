// One copy of the game per data folder: the lock of a folder is had by one holder at a time,
// says who has it, and goes with its holder, also with a process that was killed.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/data_folder_lock.hpp"
#include "tests/support/temp_folder.hpp"

namespace engine {
namespace {

using Outcome = DataFolderLock::Outcome;

// Kills the child process when the test leaves early, so no holder outlives it.
struct Child {
    pid_t pid = -1;
    ~Child() { kill_and_wait(); }
    void kill_and_wait() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

TEST(DataFolderLock, ASecondLockOnTheSameFolderFailsAndOneOnAnotherFolderIsHad) {
    tw_test_support::TempFolder folder{"lock"}, other{"lock"};
    DataFolderLock first = DataFolderLock::take(folder.path());
    ASSERT_EQ(first.outcome(), Outcome::Held);
    EXPECT_EQ(first.file(), folder / "tumblewreck.lock");

    const DataFolderLock second = DataFolderLock::take(folder.path());
    EXPECT_EQ(second.outcome(), Outcome::HeldElsewhere);
    EXPECT_EQ(second.holder(), static_cast<long>(::getpid()));

    EXPECT_EQ(DataFolderLock::take(other.path()).outcome(), Outcome::Held);
}

TEST(DataFolderLock, IsHadAgainOnceItsHolderLetsGoAndAMoveKeepsIt) {
    tw_test_support::TempFolder folder{"lock"};
    {
        DataFolderLock first = DataFolderLock::take(folder.path());
        DataFolderLock moved = std::move(first);
        EXPECT_EQ(DataFolderLock::take(folder.path()).outcome(), Outcome::HeldElsewhere) << "the moved lock still holds";
    }
    EXPECT_EQ(DataFolderLock::take(folder.path()).outcome(), Outcome::Held);
}

TEST(DataFolderLock, AKilledHolderLeavesNoStaleLock) {
    tw_test_support::TempFolder folder{"lock"};
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    Child child{::fork()};
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        const DataFolderLock lock = DataFolderLock::take(folder.path());
        const char taken = lock.held() ? 'y' : 'n';
        [[maybe_unused]] ssize_t written = ::write(ready[1], &taken, 1);
        for (;;) ::pause();  // holds the folder until killed
    }
    ::close(ready[1]);
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(taken, 'y');

    const DataFolderLock while_alive = DataFolderLock::take(folder.path());
    EXPECT_EQ(while_alive.outcome(), Outcome::HeldElsewhere);
    EXPECT_EQ(while_alive.holder(), static_cast<long>(child.pid));

    child.kill_and_wait();
    EXPECT_EQ(DataFolderLock::take(folder.path()).outcome(), Outcome::Held);
}

TEST(DataFolderLock, AFolderThatIsNotThereCannotBeLocked) {
    tw_test_support::TempFolder folder{"lock"};
    const DataFolderLock lock = DataFolderLock::take(folder / "missing");
    EXPECT_EQ(lock.outcome(), Outcome::Unavailable);
    EXPECT_FALSE(lock.reason().empty());
}

}  // namespace
}  // namespace engine
