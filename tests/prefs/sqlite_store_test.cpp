// The saved store: what survives reopening, in what form, and what happens when saving fails.

#include "engine/base/log.hpp"
#include "engine/prefs/sqlite_database.hpp"
#include "engine/prefs/sqlite_error.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "tests/prefs/test_files.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace {

using engine::PrefValue;
using engine::SqlitePreferenceStore;
using ::testing::HasSubstr;
using ::testing::Not;

// Moves on by one character after each hit, so overlapping hits count too: "aa" is found twice in
// "aaa". An empty piece would be found at every position and at the end.
int count_of(const std::string& text, const std::string& piece) {
    int count = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

// Calls the setter that matches the alternative held, so the entry gets the same type as the value
// in the test's table.
void write(engine::PreferenceStore& store, const std::string& key, const PrefValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) store.set_string(key, *text);
    if (const auto* number = std::get_if<std::int32_t>(&value)) store.set_int(key, *number);
    if (const auto* real = std::get_if<float>(&value)) store.set_float(key, *real);
}

// The key's value read as the type `like` holds; a fallback that no case uses otherwise.
PrefValue read_as(const engine::PreferenceStore& store, const std::string& key, const PrefValue& like) {
    // The getter follows the expected value's own type, so no conversion can hide an entry that
    // came back with another type.
    switch (engine::type_of(like)) {
        case engine::PrefType::Text: return store.get_string(key, "<missing>");
        case engine::PrefType::Int: return store.get_int(key, -12345);
        case engine::PrefType::Float: return store.get_float(key, -12345.0f);
    }
    return {};
}

// Gives each test its own folder and an empty captured log. Tests call open() again to see what
// reached the file, and raw() to look at or change the table behind the store's back.
class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::set_capture(true);
        // The capture is shared by the whole process; without this a test could match lines that
        // an earlier one logged.
        engine::log::clear_captured();
    }
    void TearDown() override { engine::log::set_capture(false); }

    // Reads file at the time of the call, so a test may point it elsewhere first. Each call makes
    // a new store, and several may be open on one file at once.
    std::unique_ptr<SqlitePreferenceStore> open() { return SqlitePreferenceStore::open(file); }
    // A second, plain SQLite connection to the same file, as another process would have.
    engine::sqlite::Database raw() { return engine::sqlite::Database::open(file); }

    // Must stay above file, whose initializer uses it: members are initialized in the order they
    // are declared.
    prefs_test::TempFolder folder;
    std::filesystem::path file = folder / "prefs.db";
};

TEST_F(SqliteStoreTest, CreatesFoldersAndStartsEmpty) {
    // Neither profile nor settings exists yet, so opening has to make both.
    file = folder / "profile/settings/prefs.db";
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->size(), 0u);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(engine::log::captured(), "");
}

TEST_F(SqliteStoreTest, AnotherConnectionSeesCommittedValuesOnlyAndClosingCommitsTheRest) {
    {
        auto writer = open();
        writer->set_int("kept", 1);
        writer->set_int("changed", 1);
        writer->set_int("removed", 1);
        writer->commit();
        // From here on the changes are pending: one rewrite, one delete and one new key, the three
        // kinds of change that a commit has to carry.
        writer->set_int("changed", 2);
        writer->delete_key("removed");
        writer->set_string("added", "new");

        auto reader = open();  // while the writer still holds its uncommitted changes
        EXPECT_EQ(reader->get_int("changed"), 1);
        EXPECT_TRUE(reader->has_key("removed"));
        EXPECT_FALSE(reader->has_key("added"));
        // The three committed keys are kept, changed and removed; added is still known to the
        // writer alone.
        EXPECT_EQ(reader->size(), 3u);
    }  // the writer's destructor commits
    auto reopened = open();
    EXPECT_EQ(reopened->get_int("kept"), 1);
    EXPECT_EQ(reopened->get_int("changed"), 2);
    EXPECT_FALSE(reopened->has_key("removed"));
    EXPECT_EQ(reopened->get_string("added"), "new");
    // Still three, but now kept, changed and added.
    EXPECT_EQ(reopened->size(), 3u);
}

TEST_F(SqliteStoreTest, DeleteAllIsSavedTogetherWithTheWritesAfterIt) {
    auto store = open();
    store->set_int("a", 1);
    store->set_string("b", "2");
    store->commit();
    store->delete_all();
    // A second store reads the file itself, where both committed entries must still be.
    EXPECT_EQ(open()->size(), 2u) << "the wipe is not saved before commit";

    store->set_float("c", 3.0f);
    store->commit();
    auto reopened = open();
    // One commit carries the wipe and the later write in that order. Applied the other way round,
    // the wipe would take "c" as well.
    EXPECT_EQ(reopened->size(), 1u);
    EXPECT_EQ(reopened->get_float("c"), 3.0f);
}

// Every type at its extremes, and keys and text outside plain ASCII, saved and read back.
TEST_F(SqliteStoreTest, ValuesAndKeysSurviveReopeningExactly) {
    // Strings with a NUL inside are given their length, 12 and 7 bytes; without it the constructor
    // would stop at the NUL and the case would test nothing. Keys and text with quotes, SQL or
    // wildcards must be treated as plain data.
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"int.max", std::numeric_limits<std::int32_t>::max()},
        {"int.min", std::numeric_limits<std::int32_t>::min()},
        {"int.zero", 0},
        {"text.empty", std::string()},
        {"text.unicode", std::string("Grüße, 世界 🎮 — ñ")},
        {"text.nul", std::string("before\0after", 12)},
        {"text.sql", std::string("'); DROP TABLE prefs; --")},
        {"", std::string("empty key")},
        {"ключ/鍵/🔑", 5},
        {"it's \"quoted\"", 6},
        {"'; DELETE FROM prefs; --", 7},
        {"100% _wild_ *card* ?1 :name @x $y", 8},
        {std::string("nul\0key", 7), 9},
        {"  padded  ", 1.5f},
    };
    {
        auto store = open();
        // No commit is called: the store's destructor saves everything at the closing brace.
        for (const auto& [key, value] : cases) write(*store, key, value);
    }
    auto store = open();
    // An equal count shows that no key was lost or merged with another, as could happen if a key
    // were cut at its NUL.
    EXPECT_EQ(store->size(), cases.size());
    for (const auto& [key, value] : cases) EXPECT_EQ(read_as(*store, key, value), value) << key;
}

// Starts with 18 chosen values, among them both zeros, the largest and smallest magnitudes and
// both infinities, then fills up to 2000.
std::vector<float> floats_to_round_trip() {
    std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, -0.1f, 1.0f / 3.0f, 9999999.0f,
                                 -9999999.0f, 16777216.0f, 3.14159265f, 1e-30f, FLT_MAX, -FLT_MAX,
                                 FLT_MIN, std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937 random(7);  // plus arbitrary bit patterns, NaNs skipped
    while (values.size() < 2000) {
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // The store refuses NaN, so such a key would be missing when read back. Skipped draws do
        // not count towards the 2000.
        if (!std::isnan(value)) values.push_back(value);
    }
    return values;
}

TEST_F(SqliteStoreTest, FloatsRoundTripBitForBitAndAreStoredAsReal) {
    const std::vector<float> values = floats_to_round_trip();
    {
        auto store = open();
        for (std::size_t i = 0; i < values.size(); ++i) store->set_float("f" + std::to_string(i), values[i]);
    }
    auto store = open();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // NaN as the fallback cannot pass for a stored value, since the list has none: a missing
        // key always fails the comparison.
        float back = store->get_float("f" + std::to_string(i), std::nanf(""));
        // Compares bits because == would call 0.0 and -0.0 equal and miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(values[i]))
            << "value " << values[i];
    }
    auto db = raw();
    // Counts the rows that break the rule, so 0 means each float was kept as a real with type 2,
    // whole numbers such as 1.0 included.
    EXPECT_EQ(db.query_int("SELECT count(*) FROM prefs WHERE typeof(value) <> 'real' OR type <> 2"), 0);
}

TEST_F(SqliteStoreTest, EachTypeIsStoredInItsNativeSqlType) {
    {
        auto store = open();
        // Text that looks like a number, and below a float without a fraction: the two values that
        // SQLite's column affinity could turn into integers if the table asked for it.
        store->set_string("t", "12");
        store->set_int("i", 12);
        store->set_float("f", 12.0f);
    }
    auto db = raw();
    // Without ORDER BY the row order is not guaranteed, and the exact list below depends on it.
    auto rows = db.prepare("SELECT key, type, typeof(value) FROM prefs ORDER BY key");
    std::vector<std::string> seen;
    while (rows.step()) {
        // Builds its own strings, because text from a SQLite column is valid only until the next
        // step.
        seen.push_back(std::string(rows.column_text(0)) + " " + std::to_string(rows.column_int(1)) + " " +
                       std::string(rows.column_text(2)));
    }
    EXPECT_THAT(seen, ::testing::ElementsAre("f 2 real", "i 1 integer", "t 0 text"));
}

TEST_F(SqliteStoreTest, EntriesThatDoNotFitTheirTypeAreSkippedNotFatal) {
    // Also creates the table that the raw insert needs; the temporary store commits and closes at
    // the end of the statement.
    open()->set_int("ok", 5);
    // Each value suits its column but not the game's type: 10000000000 is above the 32-bit limit
    // of 2147483647, and 1e300 fits a double but not a float.
    raw().exec("INSERT INTO prefs VALUES ('too.big', 1, 10000000000), ('too.far', 2, 1e300)");
    auto store = open();
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->get_int("ok"), 5);
    EXPECT_FALSE(store->has_key("too.big"));
    EXPECT_FALSE(store->has_key("too.far"));
    EXPECT_THAT(engine::log::captured(), HasSubstr("[warning] preferences: skipped 2 unreadable entries"));
}

TEST_F(SqliteStoreTest, SkippedEntriesAreNamedUpToTen) {
    open()->set_int("ok", 5);
    {
        auto db = raw();
        db.exec("INSERT INTO prefs VALUES ('Coin', 1, 10000000000)");
        // The key has 8 + 100 = 108 bytes. The log shows the first 32 of them, "Language" and 24
        // x's, followed by the full length.
        db.exec(("INSERT INTO prefs VALUES ('Language" + std::string(100, 'x') + "', 1, 10000000000)").c_str());
        // Counting from 10 keeps two digits in each name, so far10 to far21 sort as text in number
        // order. With the two keys above that makes 14 skipped entries: ten named, 4 only counted.
        for (int i = 0; i < 12; ++i)
            db.exec(("INSERT INTO prefs VALUES ('far" + std::to_string(10 + i) + "', 2, 1e300)").c_str());
    }
    engine::log::clear_captured();
    auto store = open();
    EXPECT_EQ(store->get_int("ok"), 5);
    // Sorted by key; a long key shows its start.
    EXPECT_THAT(engine::log::captured(),
                HasSubstr("skipped 14 unreadable entries: \"Coin\", \"Language" + std::string(24, 'x') +
                          "… (108 bytes)\", \"far10\", \"far11\", \"far12\", \"far13\", \"far14\", \"far15\", "
                          "\"far16\", \"far17\" and 4 more\n"));
}

TEST_F(SqliteStoreTest, CommitWithNothingPendingWritesNothing) {
    auto store = open();
    store->set_int("a", 1);
    store->commit();
    // In write-ahead mode SQLite puts committed pages in this file beside the database. The store
    // must stay open while it is measured, since closing the last connection normally removes it.
    const std::filesystem::path wal = file.string() + "-wal";
    // Throws if the file is missing, so the test also fails if the store does not use write-ahead
    // mode.
    const auto size = std::filesystem::file_size(wal);
    for (int i = 0; i < 5; ++i) store->commit();
    EXPECT_EQ(std::filesystem::file_size(wal), size);
}

TEST_F(SqliteStoreTest, FailedCommitKeepsChangesUntilACommitSucceeds) {
    auto store = open();
    store->set_int("a", 1);
    store->commit();
    store->set_int("a", 2);
    store->set_string("b", "two");

    auto locker = raw();
    // IMMEDIATE takes the write lock now rather than at the first write, and keeps it until the
    // ROLLBACK below.
    locker.exec("BEGIN IMMEDIATE");  // another process holds the write lock
    store->commit();
    store->commit();
    EXPECT_TRUE(store->has_pending());
    // The getter answers with the unsaved value even though the file still has 1.
    EXPECT_EQ(store->get_int("a"), 2);
    const std::string log = engine::log::captured();
    EXPECT_EQ(count_of(log, "[error]"), 1) << "one error per run of failures\n" << log;
    EXPECT_THAT(log, HasSubstr("cannot save"));

    locker.exec("ROLLBACK");
    // Nothing is set again: the changes kept from the failed commits must be enough to save both
    // keys.
    store->commit();
    EXPECT_FALSE(store->has_pending());
    auto reopened = open();
    EXPECT_EQ(reopened->get_int("a"), 2);
    EXPECT_EQ(reopened->get_string("b"), "two");
}

TEST_F(SqliteStoreTest, CommitFailingHalfwaySavesNothingOfIt) {
    auto store = open();
    store->set_int("a", 1);
    store->commit();
    {
        auto db = raw();
        // Lets a commit begin normally and fail at one key: the insert of 'poison' is aborted and
        // all others pass.
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    store->set_int("a", 2);
    // Puts harmless keys on both sides of 'poison', so rows written before the failure would show
    // up if the commit were not undone as a whole.
    for (const char* key : {"b", "c", "poison", "d", "e"}) store->set_int(key, 3);
    store->commit();
    EXPECT_TRUE(store->has_pending());
    {
        auto reader = open();
        // The rewrite of "a" was part of the failed commit, so the file must still have its old
        // value.
        EXPECT_EQ(reader->get_int("a"), 1);
        EXPECT_EQ(reader->size(), 1u);
    }
    raw().exec("DROP TRIGGER refuse");
    store->commit();
    // The kept changes are saved in full once the trigger is gone: a, b, c, poison, d and e.
    EXPECT_EQ(open()->size(), 6u);
}

TEST_F(SqliteStoreTest, FallsBackToMemoryWhenTheFolderCannotBeMade) {
    // A plain file takes the name that the parent folder needs, so creating the folder must fail.
    prefs_test::write_bytes(folder / "blocker", "a file where a folder should be");
    file = folder / "blocker/prefs.db";
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->persistent());
    EXPECT_THAT(engine::log::captured(), HasSubstr("[error] preferences: cannot create the folder"));

    store->set_int("a", 1);
    store->commit();
    store->set_int("a", 2);
    store->commit();
    EXPECT_EQ(store->get_int("a"), 2);
    // In memory-only mode a commit still clears the pending changes, although nothing reaches a
    // file.
    EXPECT_FALSE(store->has_pending());
    // Two commits had changes, but the player's log gets the notice once.
    EXPECT_EQ(count_of(engine::log::captured(), "not saved, the store is in memory only"), 1);
}

TEST_F(SqliteStoreTest, FallsBackToMemoryWhenThePathIsAFolder) {
    std::filesystem::create_directories(file);
    auto store = open();
    EXPECT_FALSE(store->persistent());
    // The folder in the way must be left as it was, neither removed nor replaced.
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_THAT(engine::log::captured(), HasSubstr("[error] preferences: cannot use"));
}

// What the app reads to tell the player whether their progress is being kept, for a save that
// opens and for each way the file cannot be used.
TEST_F(SqliteStoreTest, OpeningSaysWhetherTheSaveIsKeptAndWhere) {
    // make prepares the situation inside an empty folder and returns the path to open; outcome is
    // what the store must then report.
    struct Case {
        const char* name;
        std::function<std::filesystem::path(const prefs_test::TempFolder&)> make;  // gives the file to open
        engine::StoreOpenOutcome outcome;
    };
    const Case cases[] = {
        {"no file yet", [](const auto& f) { return f / "new/prefs.db"; }, engine::StoreOpenOutcome::Opened},
        {"a sound save",
         [](const auto& f) {
             // The temporary store commits and closes before the path is returned, so a complete
             // save is waiting there.
             SqlitePreferenceStore::open(f / "prefs.db")->set_int("coins", 3);
             return f / "prefs.db";
         },
         engine::StoreOpenOutcome::Opened},
        {"its folder is a file",
         [](const auto& f) {
             prefs_test::write_bytes(f / "blocker", "a file where a folder should be");
             return f / "blocker/prefs.db";
         },
         engine::StoreOpenOutcome::MemoryOnly},
        {"the save is a folder",
         [](const auto& f) {
             std::filesystem::create_directories(f / "prefs.db");
             return f / "prefs.db";
         },
         engine::StoreOpenOutcome::MemoryOnly},
        {"written by a newer game",
         [](const auto& f) {
             SqlitePreferenceStore::open(f / "prefs.db")->set_int("coins", 3);
             // Raises the schema number of an otherwise valid save to 2, which the store takes as
             // written by a newer game.
             engine::sqlite::Database::open(f / "prefs.db").exec("PRAGMA user_version = 2");
             return f / "prefs.db";
         },
         engine::StoreOpenOutcome::MemoryOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that a blocker or a save from one does not affect the
        // next.
        prefs_test::TempFolder scratch;
        const std::filesystem::path target = c.make(scratch);
        auto store = SqlitePreferenceStore::open(target);
        const engine::StoreOpening& opening = store->opening();
        EXPECT_EQ(opening.outcome, c.outcome);
        // The wanted path is reported even when the store could not use it and works in memory.
        EXPECT_EQ(opening.file, target);
        EXPECT_TRUE(opening.moved_aside_to.empty()) << "nothing was moved aside";
        EXPECT_EQ(store->persistent(), c.outcome != engine::StoreOpenOutcome::MemoryOnly);
    }
}

TEST_F(SqliteStoreTest, AFileFromANewerGameIsLeftUntouched) {
    {
        auto store = open();
        store->set_int("a", 1);
    }
    raw().exec("PRAGMA user_version = 2");
    // Read when no connection is open: SQLite has by then moved any write-ahead log back into the
    // main file, so these bytes are the whole save.
    const std::string before = prefs_test::read_bytes(file);
    {
        auto store = open();
        EXPECT_FALSE(store->persistent());
        EXPECT_EQ(store->size(), 0u);
        // Gives the store a change to save, so its destructor at the brace is also tested for
        // leaving the file alone.
        store->set_int("a", 5);
    }
    EXPECT_TRUE(prefs_test::same_bytes(prefs_test::read_bytes(file), before));
    // The save is too new, not broken, so it must not be set aside under a "damaged" name either.
    EXPECT_THAT(folder.names(), Not(::testing::Contains(HasSubstr("damaged"))));
    EXPECT_THAT(engine::log::captured(), HasSubstr("newer game"));
}

}  // namespace
