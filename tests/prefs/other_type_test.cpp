// A key read as another type than it holds: a save edited by hand or by another version of the
// game keeps its value (777 coins stored as an integer are 777 coins), text that is no number
// gives the fallback, and the log says so once per key, naming it, before anything is lost.

#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "engine/prefs/value_conversion.hpp"
#include "tests/prefs/test_files.hpp"
#include "tests/support/log_capture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <variant>

namespace {

using engine::PrefType;
using engine::PrefValue;

// No row of kCases holds or expects -12345 except as the fallback, so a getter that gives up can
// be told from one that wrongly answers 0.
constexpr std::int32_t kIntFallback = -12345;
constexpr float kFloatFallback = -12345.0f;
constexpr const char* kTextFallback = "<fallback>";

// Turns the variant back into a typed setter call. A variant holds one alternative at a time, so
// one of the three get_if calls gives a pointer and the others give null.
void write(engine::PreferenceStore& store, const std::string& key, const PrefValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) store.set_string(key, *text);
    if (const auto* number = std::get_if<std::int32_t>(&value)) store.set_int(key, *number);
    if (const auto* real = std::get_if<float>(&value)) store.set_float(key, *real);
}

// Asks with the getter of the wanted type, whatever the store holds, so that any conversion
// happens inside the store. The answer is wrapped in the alternative that matches the getter.
PrefValue read(const engine::PreferenceStore& store, const std::string& key, PrefType asked) {
    switch (asked) {
        case PrefType::Text: return store.get_string(key, kTextFallback);
        case PrefType::Int: return store.get_int(key, kIntFallback);
        case PrefType::Float: return store.get_float(key, kFloatFallback);
    }
    // Reached only if asked is none of the three enumerators; the function must still return a
    // value.
    return {};
}

// One conversion: stored goes in, asked picks the getter, reads is the answer. Variants compare
// their alternative before their value, so reads must hold the type named by asked: an integer 777
// would not equal the float 777.
struct OtherType {
    const char* name;
    PrefValue stored;
    PrefType asked;
    PrefValue reads;
};

constexpr std::int32_t kMostInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeastInt = std::numeric_limits<std::int32_t>::min();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Past 2^24 a float cannot hold every integer, so 16777217 reads as its even neighbour 16777216.
// 3e9 is above 2147483647 and stops there. Text must be a number from its first character to its
// last: "12abc" and " 5" both give the fallback, as does 1e39, which is finite but larger than a
// float can be.
const OtherType kCases[] = {
    // integer as float
    {"IntAsFloat", std::int32_t{777}, PrefType::Float, 777.0f},
    {"NegativeIntAsFloat", std::int32_t{-40}, PrefType::Float, -40.0f},
    {"IntPastFloatPrecisionAsFloat", std::int32_t{16777217}, PrefType::Float, 16777216.0f},
    // float as integer: toward zero, pinned to the 32-bit range
    {"WholeFloatAsInt", 5000.0f, PrefType::Int, std::int32_t{5000}},
    {"FractionAsInt", 2.9f, PrefType::Int, std::int32_t{2}},
    {"NegativeFractionAsInt", -2.9f, PrefType::Int, std::int32_t{-2}},
    {"HugeFloatAsInt", 3e9f, PrefType::Int, kMostInt},
    {"NegativeInfinityAsInt", -kInfinity, PrefType::Int, kLeastInt},
    // text as a number
    {"TextOfAnIntAsFloat", std::string("5000"), PrefType::Float, 5000.0f},
    {"TextOfAnIntAsInt", std::string("-17"), PrefType::Int, std::int32_t{-17}},
    {"TextOfAFractionAsInt", std::string("2.75"), PrefType::Int, std::int32_t{2}},
    {"TextInExponentFormAsInt", std::string("1e3"), PrefType::Int, std::int32_t{1000}},
    {"WordAsInt", std::string("lots"), PrefType::Int, kIntFallback},
    {"EmptyTextAsFloat", std::string(""), PrefType::Float, kFloatFallback},
    {"NumberWithATailAsInt", std::string("12abc"), PrefType::Int, kIntFallback},
    {"NumberAfterASpaceAsFloat", std::string(" 5"), PrefType::Float, kFloatFallback},
    {"NanTextAsFloat", std::string("nan"), PrefType::Float, kFloatFallback},
    {"InfinityTextAsFloat", std::string("inf"), PrefType::Float, kFloatFallback},
    {"TextPastFloatAsFloat", std::string("1e39"), PrefType::Float, kFloatFallback},
    // a number as text
    {"IntAsText", std::int32_t{777}, PrefType::Text, std::string("777")},
    {"FloatAsText", 7.5f, PrefType::Text, std::string("7.5")},
    {"WholeFloatAsText", 12.0f, PrefType::Text, std::string("12")},
    {"NegativeZeroAsText", -0.0f, PrefType::Text, std::string("-0")},
};

// Empty on purpose: each test builds its own store through holding, once for Memory and once for
// Saved.
template <class Store>
class OtherTypeTest : public ::testing::Test {};

struct Memory {
    engine::MemoryPreferenceStore store;
    engine::PreferenceStore& get() { return store; }
};

// The saved store, reopened: the value comes from the file, as at the game's start.
struct Saved {
    // Declared before the store so that it is destroyed after it: the store commits when it closes
    // and needs its folder until then.
    prefs_test::TempFolder folder;
    std::unique_ptr<engine::SqlitePreferenceStore> store;
    engine::PreferenceStore& get() { return *store; }
};

// Kind appears only in the return type, so callers must name it, as in holding<TypeParam>. There
// is no general body: a new kind of store needs its own specialization.
template <class Kind>
std::unique_ptr<Kind> holding(const std::string& key, const PrefValue& value);

template <>
std::unique_ptr<Memory> holding(const std::string& key, const PrefValue& value) {
    auto memory = std::make_unique<Memory>();
    write(memory->store, key, value);
    return memory;
}

template <>
std::unique_ptr<Saved> holding(const std::string& key, const PrefValue& value) {
    auto saved = std::make_unique<Saved>();
    // The temporary store dies at the end of this statement, and its destructor commits. The next
    // line therefore opens a file that already has the value.
    write(*engine::SqlitePreferenceStore::open(saved->folder / "prefs.db"), key, value);
    saved->store = engine::SqlitePreferenceStore::open(saved->folder / "prefs.db");
    return saved;
}

using Kinds = ::testing::Types<Memory, Saved>;
TYPED_TEST_SUITE(OtherTypeTest, Kinds);

TYPED_TEST(OtherTypeTest, ReadsTheValueInTheAskedTypeOrTheFallback) {
    for (const OtherType& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each row, since all rows use the same key and must not see each
        // other's values.
        auto kind = holding<TypeParam>("key", c.stored);
        const PrefValue got = read(kind->get(), "key", c.asked);
        EXPECT_EQ(got, c.reads) << "as " << engine::describe(got);
        // Reads once more in the stored type: the converted read before it must not have rewritten
        // the entry.
        EXPECT_EQ(read(kind->get(), "key", engine::type_of(c.stored)), c.stored) << "the value itself stays";
    }
}

TYPED_TEST(OtherTypeTest, TheLogNamesTheKeyAndItsValueOncePerKey) {
    tw_test_support::LogCapture log;
    auto kind = holding<TypeParam>("Coin", std::int32_t{777});
    write(kind->get(), "Language", std::string("Klingon"));
    // Nine reads in all, but two log lines: one for each key. "Language" is asked both as an
    // integer and as a float and still gives a single line, worded by the first read, whose answer
    // is 0.
    for (int frame = 0; frame < 3; ++frame) {
        kind->get().get_float("Coin");
        kind->get().get_int("Language");
        kind->get().get_float("Language");
    }
    EXPECT_EQ(log.count("\"Coin\" holds the integer 777; read as the float 777"), 1) << log.text();
    EXPECT_EQ(log.count("\"Language\" holds the text \"Klingon\", not a number; read as 0 until the game writes it"), 1)
        << log.text();
    // Counts the shared prefix, so an extra line about any key, or about opening the store, would
    // fail here.
    EXPECT_EQ(log.count("preferences:"), 2) << log.text();
}

TYPED_TEST(OtherTypeTest, ANumberWrittenOverTextThatIsNoNumberLogsTheTextItReplaces) {
    tw_test_support::LogCapture log;
    auto kind = holding<TypeParam>("Coin", std::string("a lot"));
    // Nothing has read "Coin" yet, so it is the write itself that must report the text before it
    // is gone.
    kind->get().set_float("Coin", 800.0f);
    EXPECT_EQ(kind->get().get_float("Coin"), 800.0f);
    EXPECT_EQ(log.count("\"Coin\" held the text \"a lot\", not a number; replaced by the float 800"), 1) << log.text();

    kind->get().set_string("Best", "250");
    kind->get().set_int("Best", 300);  // text of a number: nothing lost, nothing to tell
    kind->get().set_int("Best", 310);
    EXPECT_EQ(log.count("\"Best\""), 0) << log.text();
}

}  // namespace
