// The game killed at any moment while saving: a forked writer commits iteration after
// iteration and is shot with SIGKILL at random moments. Each time the file must still pass
// SQLite's integrity check, hold every commit that had returned, and hold each commit whole.

#include "engine/base/log.hpp"
#include "engine/prefs/sqlite_database.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "tests/prefs/test_files.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace {

using engine::SqlitePreferenceStore;

constexpr int kKeys = 10;

std::string key(int n) { return "slot" + std::to_string(n); }

// One commit's worth of writes, every value derived from the iteration. Every 5th iteration
// wipes the store first, and "odd" exists only after odd iterations, so deletes are covered.
void write_iteration(SqlitePreferenceStore& store, std::int32_t iteration) {
    if (iteration % 5 == 0) store.delete_all();
    store.set_int("iteration", iteration);
    store.set_float("half", static_cast<float>(iteration) * 0.5f);
    store.set_string("label", "run " + std::to_string(iteration));
    for (int n = 0; n < kKeys; ++n) store.set_int(key(n), iteration * kKeys + n);
    if (iteration % 2 == 1) {
        store.set_int("odd", iteration);
    } else {
        store.delete_key("odd");
    }
}

// The iteration the store holds, after checking every key belongs to that same iteration;
// nothing when the store is empty.
std::optional<std::int32_t> held_iteration(const SqlitePreferenceStore& store) {
    if (!store.has_key("iteration")) {
        EXPECT_EQ(store.size(), 0u) << "keys without their iteration";
        return std::nullopt;
    }
    const std::int32_t i = store.get_int("iteration");
    EXPECT_EQ(store.get_float("half", -1.0f), static_cast<float>(i) * 0.5f) << i;
    EXPECT_EQ(store.get_string("label"), "run " + std::to_string(i));
    for (int n = 0; n < kKeys; ++n) EXPECT_EQ(store.get_int(key(n), -1), i * kKeys + n) << i;
    EXPECT_EQ(store.has_key("odd"), i % 2 == 1) << i;
    if (i % 2 == 1) {
        EXPECT_EQ(store.get_int("odd"), i);
    }
    EXPECT_EQ(store.size(), static_cast<std::size_t>(kKeys + 3 + i % 2)) << i;
    return i;
}

// Shared with the child: the last iteration whose commit had returned.
struct Progress {
    std::atomic<std::int32_t> committed{-1};
};

// Runs in the forked child until killed. No gtest here, and _exit rather than exit.
[[noreturn]] void run_writer(const std::filesystem::path& file, std::int32_t first, Progress& progress) {
    auto store = SqlitePreferenceStore::open(file);
    if (!store->persistent()) _exit(3);
    for (std::int32_t i = first;; ++i) {
        write_iteration(*store, i);
        store->commit();
        if (store->has_pending()) _exit(4);
        progress.committed.store(i, std::memory_order_release);
    }
}

// Waits until the child has committed `commits` iterations; false if it ended by itself.
bool wait_for_commits(pid_t child, const Progress& progress, std::int32_t first, int commits) {
    while (progress.committed.load(std::memory_order_acquire) < first + commits - 1) {
        if (waitpid(child, nullptr, WNOHANG) == child) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    return true;
}

TEST(CrashTest, KilledWritersNeverLeaveABrokenOrHalfWrittenStore) {
    prefs_test::TempFolder folder;
    const auto file = folder / "prefs.db";
    void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    Progress* progress = new (shared) Progress;

    // Most kills come after a chosen number of commits, landing anywhere in the write loop;
    // one in five comes blind, often while the store is still opening.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> commits_before_kill(0, 400);
    std::uniform_int_distribution<int> delay_us(0, 300);
    std::optional<std::int32_t> held;  // what the store held before the current child
    engine::log::set_capture(true);

    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::int32_t first = held.value_or(-1) + 1;
        const int commits = round % 5 == 0 ? 0 : commits_before_kill(random);
        const int delay = round % 5 == 0 ? delay_us(random) * 10 : delay_us(random);
        progress->committed.store(-1);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) run_writer(file, first, *progress);

        ASSERT_TRUE(wait_for_commits(child, *progress, first, commits)) << "the writer stopped by itself";
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        const std::int32_t committed = progress->committed.load(std::memory_order_acquire);
        ASSERT_EQ(engine::sqlite::Database::open(file).query_text("PRAGMA integrity_check"), "ok");
        engine::log::clear_captured();
        {
            auto store = SqlitePreferenceStore::open(file);
            ASSERT_TRUE(store->persistent());
            const std::optional<std::int32_t> now = held_iteration(*store);
            if (committed >= 0) {
                // The returned commit survived; at most the one in flight landed after it.
                ASSERT_TRUE(now.has_value());
                EXPECT_GE(*now, committed);
                EXPECT_LE(*now, committed + 1);
            } else if (now != held) {
                EXPECT_EQ(now, first) << "only the first commit can have landed unreported";
            }
            held = now;
        }
        EXPECT_EQ(engine::log::captured(), "") << "reopening found nothing to complain about";
    }
    engine::log::set_capture(false);
    EXPECT_EQ(folder.names().size(), 1u) << ::testing::PrintToString(folder.names());
    munmap(shared, sizeof(Progress));
}

}  // namespace
