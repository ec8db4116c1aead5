// A save file the store cannot trust is moved aside, never opened half-way and never deleted,
// and the game carries on with a fresh store at the same place.

#include "engine/base/log.hpp"
#include "engine/prefs/sqlite_database.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "tests/prefs/test_files.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::SqlitePreferenceStore;
using ::testing::HasSubstr;

// The fixed seed gives the same bytes on every run, so a failing case can be repeated. Each byte
// is the low 8 bits of one 32-bit draw.
std::string random_bytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// A real store big enough to span many pages, closed so that everything is in the main file.
void write_real_store(const fs::path& file) {
    auto store = SqlitePreferenceStore::open(file);
    // 400 values of 200 bytes make 80,000 bytes of text alone, about 20 pages of 4096. The store's
    // destructor then commits and closes, so callers may cut or overwrite the file as soon as this
    // returns.
    for (int i = 0; i < 400; ++i) store->set_string("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

// The connection is a temporary, gone at the end of the statement, so nothing here still holds the
// file when the test goes on.
void run_sql(const fs::path& file, const char* sql) { engine::sqlite::Database::open(file).exec(sql); }

// One way to ruin a save file. The name becomes part of the gtest test name, so it may hold only
// letters, digits and underscores.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

const DamageCase kDamageCases[] = {
    {"GarbageBytes", [](const fs::path& file) { prefs_test::write_bytes(file, random_bytes(8192, 1)); }},
    {"TextFile", [](const fs::path& file) { prefs_test::write_bytes(file, "volume=80\nname=Rag\n"); }},
    {"GarbageWithGarbageWal",
     [](const fs::path& file) {
         prefs_test::write_bytes(file, random_bytes(4096, 2));
         prefs_test::write_bytes(file.string() + "-wal", random_bytes(4096, 3));
     }},
    {"TruncatedToHalf",
     [](const fs::path& file) {
         write_real_store(file);
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"TruncatedInsideTheHeader",
     [](const fs::path& file) {
         write_real_store(file);
         fs::resize_file(file, 60);
     }},
    {"PageOverwritten",
     [](const fs::path& file) {
         write_real_store(file);
         std::string bytes = prefs_test::read_bytes(file);
         const std::size_t page = 4096;  // SQLite's default page size
         bytes.replace(bytes.size() / page / 2 * page, 3000, random_bytes(3000, 4));
         prefs_test::write_bytes(file, bytes);
     }},
    // Rows out of key order pass SQLite's quick check; a commit into such a file wrote beside a
    // stale row of the same key, which came back on the next start (found by fuzzing the store).
    {"KeysOutOfOrder",
     [](const fs::path& file) {
         {
             auto store = SqlitePreferenceStore::open(file);
             store->set_int("key-AAAA", 1);
             store->set_int("key-BBBB", 2);
         }
         std::string bytes = prefs_test::read_bytes(file);
         bytes.replace(bytes.find("key-AAAA"), 8, "key-CCCC");
         prefs_test::write_bytes(file, bytes);
     }},
    {"OtherProgramsTables", [](const fs::path& file) { run_sql(file, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
    {"OurVersionWrongLayout",
     [](const fs::path& file) { run_sql(file, "CREATE TABLE prefs (name TEXT); PRAGMA user_version = 1"); }},
    {"UnknownOlderVersion",
     [](const fs::path& file) {
         write_real_store(file);
         run_sql(file, "PRAGMA user_version = -3");
     }},
};

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override {
        engine::log::set_capture(true);
        engine::log::clear_captured();
    }
    void TearDown() override { engine::log::set_capture(false); }

    // Every file in the folder whose name marks it as moved aside.
    std::vector<std::string> moved_aside() const {
        std::vector<std::string> found;
        for (const std::string& name : folder.names()) {
            if (name.find(".damaged-") != std::string::npos) found.push_back(name);
        }
        return found;
    }

    // Must stay declared before `file`, whose initializer uses it; members are built in
    // declaration order.
    prefs_test::TempFolder folder;
    fs::path file = folder / "prefs.db";
};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreWorksAndPersists) {
    GetParam().damage(file);
    // Taken before the store opens the file, since opening is what moves it away and puts a fresh
    // one in its place.
    const std::string original = prefs_test::read_bytes(file);
    const bool had_wal = fs::exists(file.string() + "-wal");
    const std::string original_wal = had_wal ? prefs_test::read_bytes(file.string() + "-wal") : "";
    // Building the damaged file may itself open stores, so their messages are dropped first.
    engine::log::clear_captured();
    {
        // The inner scope closes the store before the folder is listed and the file is opened
        // again.
        auto store = SqlitePreferenceStore::open(file);
        EXPECT_TRUE(store->persistent());
        EXPECT_EQ(store->size(), 0u);
        store->set_string("after", "recovery");
        store->commit();
    }
    EXPECT_THAT(engine::log::captured(), HasSubstr("[error] preferences: moved the damaged store aside"));

    // Sorted, the main file comes first; SQLite may have added empty -wal/-shm files to it.
    const std::vector<std::string> aside = moved_aside();
    // An assertion that ends the test, because aside[0] is read next.
    ASSERT_FALSE(aside.empty()) << ::testing::PrintToString(folder.names());
    EXPECT_TRUE(prefs_test::same_bytes(prefs_test::read_bytes(folder / aside[0]), original))
        << "kept as found, for a bug report";
    // A moved -wal or -shm file must keep the main copy's full new name as its prefix, since
    // SQLite finds a database's log by adding "-wal" to its name.
    for (const std::string& name : aside) EXPECT_THAT(name, ::testing::StartsWith(aside[0]));
    if (had_wal) {
        EXPECT_TRUE(prefs_test::same_bytes(prefs_test::read_bytes(folder / (aside[0] + "-wal")), original_wal));
    }

    engine::log::clear_captured();
    auto reopened = SqlitePreferenceStore::open(file);
    EXPECT_EQ(reopened->get_string("after"), "recovery");
    // A second open must not move anything again, so the number of copies stays as it was.
    EXPECT_EQ(moved_aside().size(), aside.size()) << "the fresh store is sound";
    EXPECT_EQ(engine::log::captured(), "");
}

// What the app reads to tell the player: a new save started, and where the old one went.
TEST_P(DamagedStoreTest, OpeningNamesTheSaveAndWhereTheDamagedFileWent) {
    GetParam().damage(file);
    engine::StoreOpening opening;
    {
        auto store = SqlitePreferenceStore::open(file);
        opening = store->opening();
    }
    EXPECT_EQ(opening.outcome, engine::StoreOpenOutcome::MovedAside);
    EXPECT_EQ(opening.file, file);
    ASSERT_FALSE(moved_aside().empty());
    EXPECT_EQ(opening.moved_aside_to, folder / moved_aside()[0]);
    EXPECT_GT(fs::file_size(opening.moved_aside_to), 0u) << "names the damaged file, not an empty stand-in";

    const engine::StoreOpening again = SqlitePreferenceStore::open(file)->opening();
    EXPECT_EQ(again.outcome, engine::StoreOpenOutcome::Opened) << "the fresh save is sound";
    EXPECT_TRUE(again.moved_aside_to.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedStoreNamingTest, RepeatedDamageInTheSameSecondKeepsEveryCopy) {
    engine::log::set_capture(true);
    prefs_test::TempFolder folder;
    const fs::path file = folder / "prefs.db";
    // Each round overwrites the fresh store the previous one left, which is closed by then, with a
    // different text. Three copies at the end mean that no move replaced an earlier copy.
    for (int i = 0; i < 3; ++i) {
        prefs_test::write_bytes(file, "not a database " + std::to_string(i));
        auto store = SqlitePreferenceStore::open(file);
        EXPECT_TRUE(store->persistent());
    }
    int copies = 0;
    // The comparison adds 1 for a moved copy and 0 for other names.
    for (const std::string& name : folder.names()) copies += name.find(".damaged-") != std::string::npos;
    EXPECT_EQ(copies, 3);
    engine::log::set_capture(false);
}

}  // namespace
