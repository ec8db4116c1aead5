// The text table format, the look-ups, and which file a language loads from.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/core/world.hpp"
#include "game/i18n/game_language.hpp"
#include "game/state/func.hpp"
#include "language_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Entry = std::pair<std::string, std::string>;

// Flattens a table to its (name, text) pairs in table order, so that one comparison checks the
// count, the order and the contents together.
std::vector<Entry> entries(const GameLanguage::GameTexts& table) {
    std::vector<Entry> found;
    for (const GameLanguage::GameText& entry : table.values) found.emplace_back(entry.name, entry.text);
    return found;
}

// One row of the format table: `file` is the raw content handed to the parser, not a path, and
// `what` labels the row in a failure.
struct FormatCase {
    const char* what;
    std::string file;
    std::vector<Entry> expected;
};

// In these literals "\\n" puts a backslash and an n into the file, while "\n" is a real line end.
// So "K|a\\nb\\nc\\t" is a single line: its two written breaks are turned into line breaks, and
// the backslash before the t is kept.
TEST(TextTableFormat, ReadsEachLineAsTheGameWritesIt) {
    const FormatCase cases[] = {
        {"a written \\n is a line break", "Title|Hello\\nWorld", {{"Title", "Hello\nWorld"}}},
        {"several breaks, and a backslash before another letter stays", "K|a\\nb\\nc\\t", {{"K", "a\nb\nc\\t"}}},
        {"a backslash at the very end stays", "K|end\\", {{"K", "end\\"}}},
        {"no key, no text, no bar: skipped", "|NoKey\nEmpty|\nNoBar\nK||third\nOk|Yes", {{"Ok", "Yes"}}},
        {"pieces after the second are ignored", "A|B|C", {{"A", "B"}}},
        {"only '\\n' ends a line; a '\\r' stays", "Key|Text\r\nNext|Two\r", {{"Key", "Text\r"}, {"Next", "Two\r"}}},
        {"a lone '\\r' does not end a line", "A|one\rB|two", {{"A", "one\rB"}}},
        {"file order, blank lines skipped", "Zed|1\n\n\nAlpha|2\n", {{"Zed", "1"}, {"Alpha", "2"}}},
        {"a '#' line without a bar is a comment; with one it is an entry", "# Shop\nA|1\n#B|2", {{"A", "1"}, {"#B", "2"}}},
        {"the first of a key wins, case ignored", "Go|first\nGO|second\nStop|s\ngo|third", {{"Go", "first"}, {"Stop", "s"}}},
        {"keys and texts are not trimmed", " Pad | x ", {{" Pad ", " x "}}},
        {"an empty file", "", {}},
    };
    tw_test_support::LogCapture log;
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(entries(GameLanguage::parse(c.file)), c.expected);
    }
}

TEST(TextTableFormat, ABrokenLineOrAKeyWrittenAgainNamesTheFileAndTheLine) {
    tw_test_support::LogCapture log;
    GameLanguage::parse("Ok|Yes\n\n|NoKey\nEmpty|\nNoBar\n \r\nok|again\n# Comments head blocks\nFine|ok", "Language/english.txt");
    EXPECT_EQ(log.text(),
              "[warning] Language/english.txt:3: no key before the \"|\"; the line is skipped\n"
              "[warning] Language/english.txt:4: no text after the \"|\"; the line is skipped\n"
              "[warning] Language/english.txt:5: no \"|\" between a key and its text; the line is skipped\n"
              "[warning] Language/english.txt:7: the key \"ok\" appears again; the first one is used\n");
}

// The shipped tables keep their sections apart with "# section" lines and blank lines.
TEST(TextTableFormat, SectionLinesAndBlankLinesAreSkippedQuietly) {
    tw_test_support::LogCapture log;
    // "  # tally\r" shows that spaces before the "#" and a trailing '\r' still leave a comment,
    // while "#Key|..." has a bar and so becomes an entry.
    EXPECT_EQ(entries(GameLanguage::parse("# run screen\nStart|Start\n\n  # tally\r\nTotal|Total\n#Key|a key after all")),
              (std::vector<Entry>{{"Start", "Start"}, {"Total", "Total"}, {"#Key", "a key after all"}}));
    EXPECT_EQ(log.text(), "");
}

TEST(TextTableLookup, IgnoresCaseAndReportsUnknownKeys) {
    tw_test_support::LogCapture log;
    GameLanguage::GameTexts table = GameLanguage::parse("Title|Hello\nSCORE|Points");
    // Set by hand because parsing supplies no font; getFont returns this for a key that exists and
    // "" for one that doesn't.
    table.defaultFont = "bold";
    EXPECT_EQ(table.getText("TITLE"), "Hello");
    EXPECT_EQ(table.getText("title"), "Hello");
    EXPECT_EQ(table.getText("Score"), "Points");
    EXPECT_EQ(table.getFont("score"), "bold");  // the tables name no fonts: the default one
    // An empty key means nothing was asked for: it gives "" without an error, unlike an unknown
    // key.
    EXPECT_EQ(table.getText(""), "");
    EXPECT_EQ(table.getFont(""), "");
    // Has to come before the look-ups below, which log errors on purpose.
    EXPECT_EQ(log.count("Error"), 0) << log.text();

    // "Titl" is only the start of "Title", so this also shows that a key must match in full.
    EXPECT_EQ(table.getText("Titl"), "");
    EXPECT_EQ(table.getFont("Nope"), "");
    EXPECT_EQ(log.count("Error text at nameID=Titl"), 1) << log.text();
    EXPECT_EQ(log.count("Error FONT at nameID=Nope"), 1) << log.text();
}

struct LanguageFiles : ::testing::Test {
    testing::LanguageFixture fixture;
    tw_test_support::LogCapture log;
};

// "Spanish" and "SPANISH" both lead to spanish.txt, so the text "wrong file" must not turn up.
// "Klingon" has no lower-case file and is found only by the second try, under the name exactly as
// given.
TEST_F(LanguageFiles, TheLowerCaseNameComesFirstThenTheNameAsSaved) {
    fixture.write_table("english.txt", "Start|Start");
    fixture.write_table("spanish.txt", "Start|Empezar");
    fixture.write_table("Spanish.txt", "Start|wrong file");
    fixture.write_table("Klingon", "Start|Qapla");  // only under the saved name, no extension
    EXPECT_EQ(GameLanguage::loadLanguage("Spanish").getText("Start"), "Empezar");
    EXPECT_EQ(GameLanguage::loadLanguage("SPANISH").getText("Start"), "Empezar");
    EXPECT_EQ(GameLanguage::loadLanguage("Klingon").getText("Start"), "Qapla");
}

TEST_F(LanguageFiles, ATableSaysWhichFileItsBrokenLinesAreIn) {
    fixture.write_table("spanish.txt", "Start|Empezar\nJugar");
    EXPECT_EQ(GameLanguage::loadLanguage("Spanish").getText("Start"), "Empezar");
    EXPECT_EQ(log.count("Language/spanish.txt:2: no \"|\" between a key and its text"), 1) << log.text();
}

TEST_F(LanguageFiles, AMissingOrEmptyLanguageFallsBackToEnglish) {
    fixture.write_table("english.txt", "Start|Start\nPlay|Play");
    fixture.write_table("russian.txt", "");
    // None of these yields entries of its own: French has no file, russian.txt exists but is
    // empty, "" names no language, and "../english" is no table in the Language folder.
    for (const char* language : {"French", "Russian", "", "../english"}) {
        SCOPED_TRACE(language);
        // Compares the whole table, so the fallback has to bring both English entries in their
        // file order.
        EXPECT_THAT(entries(GameLanguage::loadLanguage(language)), ElementsAre(Entry{"Start", "Start"}, Entry{"Play", "Play"}));
    }
}

// Spanish is present but is not used as a substitute: English is the only fallback. The same miss
// is looked up twice and must be logged twice, so a missing key is reported again each time.
TEST_F(LanguageFiles, WithoutEnglishTheTableIsEmptyAndEveryLookUpSaysSo) {
    fixture.write_table("spanish.txt", "Start|Empezar");
    const GameLanguage::GameTexts table = GameLanguage::loadLanguage("French");
    EXPECT_THAT(table.values, IsEmpty());
    EXPECT_EQ(table.getText("Start"), "");
    EXPECT_EQ(table.getText("Start"), "");
    EXPECT_EQ(log.count("Error text at nameID=Start"), 2) << log.text();
}

// The table the labels read: the saved language's, loaded once, again after unload().
struct SavedLanguageTable : ::testing::Test {
    // Declared before the world, so it is destroyed after it: the store and the resources stay
    // installed while the world and its Func are torn down.
    testing::LanguageFixture fixture;
    engine::World world;
    tw_test_support::LogCapture log;

    // "Start" reads differently in each table, so the text that comes back tells which file was
    // loaded.
    SavedLanguageTable() {
        fixture.write_table("english.txt", "Start|Start");
        fixture.write_table("spanish.txt", "Start|Empezar");
        fixture.write_table("russian.txt", "Start|Старт");
    }
    // The first-launch reset runs in Awake, so the language is saved after it.
    Func& func_speaking(const std::string& language) {
        Func& func = world.create("Func").add_component<Func>();
        // Changes only the field. A table that is already loaded stays in use, so call this before
        // the first look-up or follow it with unload().
        func.Language = language;
        return func;
    }
};

// The device's language comes from the locale variables; LC_ALL overrides the rest.
struct Locale {
    // The last argument, 1, makes setenv replace a value that is already there.
    explicit Locale(const char* locale) { setenv("LC_ALL", locale, 1); }
    ~Locale() { unsetenv("LC_ALL"); }
};

TEST_F(SavedLanguageTable, IsEnglishWithoutAFunc) {
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement and take
    // LC_ALL with it.
    Locale english("en_US.UTF-8");
    // Stops the test here if a Func is still registered, since its language would then decide the
    // results below.
    ASSERT_EQ(Func::_instance, nullptr);
    EXPECT_EQ(GameLanguage::saved_language(), "English");
    EXPECT_EQ(GameLanguage::getText("start"), "Start");
}

// Before the game scene's Func (the loading screen): the key Func saves, else the device's
// language as a first launch will save it, else English.
TEST_F(SavedLanguageTable, WithoutAFuncReadsTheSavedKeyThenTheDevicesLanguage) {
    struct Case {
        const char* saved;   // "Language" in the store; "" for none
        const char* locale;  // the device's
        const char* start;   // what "Start" reads
    };
    // The first row shows the saved key winning over a Spanish device. The next two take the
    // device's language, and the last two, a French device and the plain "C" locale, end up with
    // the English text.
    const Case cases[] = {
        {"Russian", "es_ES.UTF-8", "Старт"},
        {"", "es_ES.UTF-8", "Empezar"},
        {"", "ru_RU.UTF-8", "Старт"},
        {"", "fr_FR.UTF-8", "Start"},
        {"", "C", "Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + " saved, device " + c.locale);
        Locale device(c.locale);
        // Clears the key saved by an earlier row; otherwise "Russian" from the first row would
        // hide the device's language in the second.
        fixture.store.delete_all();
        // For "" the key is left out of the store altogether, not stored as an empty string.
        if (*c.saved) fixture.store.set_string("Language", c.saved);
        // Without this the second row would still read the Russian table loaded by the first.
        GameLanguage::unload();
        EXPECT_EQ(GameLanguage::getText("Start"), c.start);
    }
}

TEST_F(SavedLanguageTable, FollowsTheSavedLanguageOnlyAfterUnload) {
    Func& func = func_speaking("Spanish");
    EXPECT_EQ(GameLanguage::getText("Start"), "Empezar");
    func.Language = "Russian";
    // The field says Russian by now, but the Spanish table loaded by the first look-up is still
    // the one being read.
    EXPECT_EQ(GameLanguage::getText("Start"), "Empezar");
    GameLanguage::unload();
    EXPECT_EQ(GameLanguage::getText("Start"), "Старт");
}

TEST_F(SavedLanguageTable, AnEmptySavedLanguageReadsAsEnglish) {
    func_speaking("");
    EXPECT_EQ(GameLanguage::saved_language(), "English");
    EXPECT_EQ(GameLanguage::getText("Start"), "Start");
}

TEST_F(SavedLanguageTable, NewResourcesDropTheLoadedTable) {
    // Loads the fixture's table first, so that there is something for use_resources to drop; the
    // test itself never calls unload().
    EXPECT_EQ(GameLanguage::getText("Start"), "Start");
    tw_test_support::TempFolder other_folder{"i18n-other"};
    testing::write_table(other_folder, "english.txt", "Start|Go");
    engine::Resources other(other_folder.path());
    GameLanguage::use_resources(&other);
    EXPECT_EQ(GameLanguage::getText("Start"), "Go");
    // Puts the fixture's resources back before `other`, which GameLanguage was given by pointer,
    // goes out of scope.
    GameLanguage::use_resources(&fixture.resources);
    EXPECT_EQ(GameLanguage::getText("Start"), "Start");
}

// A plain TEST, because it needs control over which world exists at each look-up.
TEST(GameLanguageResources, ComeFromTheCurrentWorldsAssetsWhenNoneAreGiven) {
    testing::LanguageFixture fixture;
    fixture.write_table("english.txt", "Start|from the world");
    // Takes back the resources the fixture installed, leaving the current world's assets as the
    // source.
    GameLanguage::use_resources(nullptr);
    {
        tw_test_support::LogCapture log;
        engine::World bare;  // no assets installed
        EXPECT_EQ(GameLanguage::getText("Start"), "");
        EXPECT_EQ(log.count("no resources to read the English text table"), 1) << log.text();
    }
    // The look-up in the bare world has already tried to load; unloading makes the next one load
    // afresh, now that `bare` is gone and a world with assets takes its place.
    GameLanguage::unload();
    engine::World world;
    engine::Assets::install(world, fixture.folder.path());
    EXPECT_EQ(GameLanguage::getText("Start"), "from the world");
}

}  // namespace
}  // namespace game
