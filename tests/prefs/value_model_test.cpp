// The value model both stores share, checked against each of them: what a getter answers
// after any mix of writes, deletes and wipes, before anything is committed.

#include "engine/base/log.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "tests/prefs/test_files.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::PrefType;
using engine::TablePreferenceStore;

// Ignores the folder; the parameter is there so that the fixture can call both makers in the same
// way.
struct MemoryStoreMaker {
    static std::unique_ptr<TablePreferenceStore> make(const prefs_test::TempFolder&) {
        return std::make_unique<engine::MemoryPreferenceStore>();
    }
};

struct SqliteStoreMaker {
    static std::unique_ptr<TablePreferenceStore> make(const prefs_test::TempFolder& folder) {
        return engine::SqlitePreferenceStore::open(folder / "prefs.db");
    }
};

// Each test runs once per maker, with a new empty store each time, and uses the store only through
// the base class that both share.
template <class Maker>
class ValueModelTest : public ::testing::Test {
protected:
    // Declared first because the store's initializer uses it, and so that it outlives a store that
    // may still commit to it on destruction.
    prefs_test::TempFolder folder;
    std::unique_ptr<TablePreferenceStore> store = Maker::make(folder);
};

using Stores = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(ValueModelTest, Stores);

// Always writes the same key, so each call replaces what the one before it left. The values are
// chosen to differ when read as other types: "seven" is no number, and 7.5 loses its fraction as
// an integer.
void write_as(TablePreferenceStore& store, PrefType type) {
    switch (type) {
        case PrefType::Text: store.set_string("key", "seven"); break;
        case PrefType::Int: store.set_int("key", 7); break;
        case PrefType::Float: store.set_float("key", 7.5f); break;
    }
}

// The type written last is what the key holds; asked as another type it reads as its value
// there, and text that is no number gives the fallback.
void expect_holds_only(const TablePreferenceStore& store, PrefType type) {
    EXPECT_EQ(store.get_string("key", "none"), type == PrefType::Text ? "seven" : type == PrefType::Int ? "7" : "7.5");
    // Both 7 and 7.5 answer 7 here, since a float is cut toward zero; the text gives the fallback
    // -1.
    EXPECT_EQ(store.get_int("key", -1), type == PrefType::Text ? -1 : 7);
    EXPECT_EQ(store.get_float("key", -1.0f), type == PrefType::Text ? -1.0f : type == PrefType::Int ? 7.0f : 7.5f);
    EXPECT_TRUE(store.has_key("key"));
}

TYPED_TEST(ValueModelTest, RewritingChangesTheTypeAndOtherTypesReadTheValue) {
    // Every type follows every other, including itself.
    const PrefType sequence[] = {PrefType::Int,   PrefType::Float, PrefType::Text, PrefType::Int,
                                 PrefType::Int,   PrefType::Text,  PrefType::Float, PrefType::Float,
                                 PrefType::Text,  PrefType::Text};
    // The store is not emptied between steps: each write lands on the type the step before it
    // left. A leftover entry under the old type would raise the size above 1 or answer in place of
    // the new value.
    for (PrefType type : sequence) {
        SCOPED_TRACE(static_cast<int>(type));
        // The store is written this->store because the fixture is a template base, whose members
        // are not found by their bare name.
        write_as(*this->store, type);
        expect_holds_only(*this->store, type);
        EXPECT_EQ(this->store->size(), 1u);
    }
}

TYPED_TEST(ValueModelTest, MissingKeysGiveTheFallback) {
    EXPECT_FALSE(this->store->has_key("absent"));
    EXPECT_EQ(this->store->get_string("absent", "fb"), "fb");
    EXPECT_EQ(this->store->get_int("absent", 42), 42);
    EXPECT_EQ(this->store->get_float("absent", 0.25f), 0.25f);
    // Asking for a key that is not there must not create it or leave anything to save.
    EXPECT_FALSE(this->store->has_pending());
}

TYPED_TEST(ValueModelTest, DeleteKeyRemovesOnlyThatKey) {
    this->store->set_int("volume", 80);
    this->store->set_string("name", "Rag");
    this->store->delete_key("volume");
    // Deleting an unknown key must leave the other entries and the size as they are.
    this->store->delete_key("never-written");  // harmless

    EXPECT_FALSE(this->store->has_key("volume"));
    EXPECT_EQ(this->store->get_int("volume", -1), -1);
    EXPECT_EQ(this->store->get_string("name"), "Rag");
    EXPECT_EQ(this->store->size(), 1u);
}

TYPED_TEST(ValueModelTest, DeleteAllThenNewWrites) {
    this->store->set_int("a", 1);
    this->store->set_float("b", 2.0f);
    this->store->set_string("c", "3");
    // Makes a, b and c committed entries while d stays pending, so the wipe has to cover both
    // sorts.
    this->store->commit();
    this->store->set_int("d", 4);  // pending when the wipe comes
    this->store->delete_all();
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_FALSE(this->store->has_key(key)) << key;
    // The wipe itself is a change that still has to be saved.
    EXPECT_TRUE(this->store->has_pending());

    // Uses a wiped key again with another type: b was a float and now holds an integer, with no
    // trace of the old entry.
    this->store->set_int("b", 20);
    EXPECT_EQ(this->store->get_int("b"), 20);
    EXPECT_EQ(this->store->size(), 1u);
}

TYPED_TEST(ValueModelTest, CommitClearsPendingAndIsIdempotent) {
    this->store->set_int("a", 1);
    EXPECT_TRUE(this->store->has_pending());
    this->store->commit();
    EXPECT_FALSE(this->store->has_pending());
    this->store->commit();
    EXPECT_EQ(this->store->get_int("a"), 1);

    // Removing a committed key counts as a change as much as writing one does.
    this->store->delete_key("a");
    EXPECT_TRUE(this->store->has_pending());
}

TYPED_TEST(ValueModelTest, KeysListsWhatIsHeldSortedAfterWritesAndDeletes) {
    EXPECT_TRUE(this->store->keys().empty());
    this->store->set_string("b", "2");
    // Written after "b" but listed before it: the order comes from the keys, not from the writes.
    this->store->set_int("a", 1);
    this->store->set_float("c", 3.0f);
    this->store->set_int("a", 10);  // rewritten: still one key
    this->store->delete_key("c");
    EXPECT_EQ(this->store->keys(), (std::vector<std::string>{"a", "b"}));
    this->store->delete_all();
    EXPECT_TRUE(this->store->keys().empty());
}

TYPED_TEST(ValueModelTest, NanIsRefusedAndTheOldValueKept) {
    engine::log::set_capture(true);
    engine::log::clear_captured();
    this->store->set_float("gravity", 9.81f);
    // Leaves nothing pending, so the later has_pending check shows that the two refused writes
    // queued nothing.
    this->store->commit();
    this->store->set_float("gravity", std::numeric_limits<float>::quiet_NaN());
    // The second case: there is no old value to keep, so the key must not appear at all.
    this->store->set_float("fresh", std::nanf(""));

    EXPECT_EQ(this->store->get_float("gravity"), 9.81f);
    EXPECT_FALSE(this->store->has_key("fresh"));
    EXPECT_FALSE(this->store->has_pending());
    EXPECT_NE(engine::log::captured().find("[warning] preferences: refused NaN"), std::string::npos);
    // Capture is global to the process and this fixture has no TearDown, so the test switches it
    // off itself.
    engine::log::set_capture(false);
}

TEST(MemoryPreferenceStoreTest, CountsOnlyCommitsThatHadChanges) {
    engine::MemoryPreferenceStore store;
    store.commit();
    store.set_int("a", 1);
    store.commit();
    store.commit();
    store.delete_all();
    store.commit();
    // The first and third commits had nothing to save. The write of "a" and the wipe make the two
    // that count.
    EXPECT_EQ(store.commits(), 2u);
}

}  // namespace
