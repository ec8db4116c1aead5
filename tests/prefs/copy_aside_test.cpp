// The saved store keeps a copy of itself aside before the game wipes it: a file beside the save
// holding everything the store held at that moment, which the store itself opens again, while
// the live file goes on being saved to.

#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "tests/prefs/test_files.hpp"
#include "tests/support/log_capture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// One value is committed and one still pending when the copy is made, so the copy cannot be just
// the file as last committed. Afterwards the store is wiped and written again, to show that the
// two files no longer affect each other.
TEST(CopyAside, HoldsEverythingTheStoreHoldsAndLeavesTheLiveFileInUse) {
    tw_test_support::LogCapture log;
    prefs_test::TempFolder folder;
    const fs::path file = folder / "prefs.sqlite3";
    auto store = engine::SqlitePreferenceStore::open(file);
    store->set_float("Coin", 5000);
    store->commit();
    store->set_string("MapUnLock", "1-2");  // not committed yet: the copy still holds it

    const auto copy = store->keep_copy_aside("before-reset");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent_path(), folder.path());
    // The name is the save's own name, the given label, then eight digits and six digits for date
    // and time.
    EXPECT_TRUE(std::regex_match(copy->filename().string(), std::regex(R"(prefs\.sqlite3\.before-reset-\d{8}-\d{6})")))
        << *copy;
    // PrintToString gives the paths as gtest prints them, which is the form the log line has to
    // match.
    EXPECT_THAT(log.text(), HasSubstr("kept a copy of " + ::testing::PrintToString(file) + " at " +
                                      ::testing::PrintToString(*copy)));

    store->delete_all();
    store->set_string("New", "x");
    store->commit();
    {
        auto aside = engine::SqlitePreferenceStore::open(*copy);
        EXPECT_EQ(aside->opening().outcome, engine::StoreOpenOutcome::Opened);
        EXPECT_EQ(aside->get_float("Coin"), 5000.0f);
        EXPECT_EQ(aside->get_string("MapUnLock"), "1-2");
        EXPECT_FALSE(aside->has_key("New")) << "the wipe after the copy never reaches it";
    }
    // Closes the store first, so the checks below read what reached the file and not what the old
    // object had in memory. The size of 1 shows that "Coin" and "MapUnLock" are gone from the live
    // file.
    store.reset();
    auto live = engine::SqlitePreferenceStore::open(file);
    EXPECT_EQ(live->size(), 1u);
    EXPECT_TRUE(live->has_key("New"));
}

// The time in the name counts whole seconds, so two quick copies can ask for the same name; the
// second must take another instead of replacing the first. The values 10 and 20 tell which moment
// each file holds.
TEST(CopyAside, TwoCopiesInOneSecondAreBothKept) {
    prefs_test::TempFolder folder;
    auto store = engine::SqlitePreferenceStore::open(folder / "prefs.sqlite3");
    store->set_int("BestScore1", 10);
    const auto first = store->keep_copy_aside("before-reset");
    store->set_int("BestScore1", 20);
    const auto second = store->keep_copy_aside("before-reset");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(engine::SqlitePreferenceStore::open(*first)->get_int("BestScore1"), 10);
    EXPECT_EQ(engine::SqlitePreferenceStore::open(*second)->get_int("BestScore1"), 20);
}

TEST(CopyAside, AStoreInMemoryOnlyKeepsNoCopyAndWritesNothing) {
    tw_test_support::LogCapture log;
    prefs_test::TempFolder folder;
    // SQLite cannot open a directory as a database, so the store falls back to memory and
    // persistent() is false.
    fs::create_directories(folder / "prefs.sqlite3");  // a folder where the save should be
    auto store = engine::SqlitePreferenceStore::open(folder / "prefs.sqlite3");
    ASSERT_FALSE(store->persistent());
    store->set_float("Coin", 12);
    EXPECT_FALSE(store->keep_copy_aside("before-reset"));
    // The directory made above is still the sole entry: no copy and no stray file beside it.
    EXPECT_THAT(folder.names(), ::testing::ElementsAre("prefs.sqlite3"));
    EXPECT_THAT(log.text(), HasSubstr("no copy of"));
}

TEST(CopyAside, TheMemoryStoreKeepsSnapshotsThatLaterWritesDoNotTouch) {
    engine::MemoryPreferenceStore store;
    store.set_float("Coin", 5000);
    // No file stands behind this path. It is a label built from a running number, starting at 1,
    // and the given reason; the snapshot itself is read through copies_aside().
    EXPECT_EQ(store.keep_copy_aside("before-reset"), fs::path("memory copy 1 (before-reset)"));
    store.delete_all();
    store.set_float("Coin", 12);
    ASSERT_EQ(store.copies_aside().size(), 1u);
    // Still 5000 after the wipe and the write of 12, so the snapshot has its own values and does
    // not refer to the live ones.
    EXPECT_EQ(store.copies_aside()[0].at("Coin"), engine::PrefValue(5000.0f));
}

}  // namespace
