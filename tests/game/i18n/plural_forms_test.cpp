// A count shown with a word: the form each language's rule picks for a number, and the key
// variant that form reads, falling back to the plain word.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "game/i18n/game_language.hpp"
#include "game/state/func.hpp"
#include "language_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace game {
namespace {

using Form = GameLanguage::PluralForm;

// In Russian the last digits decide: 21 ends in 1 and is One, 22 is Few and 25 is Many, but 11,
// 12, 14, 111 and 112 are Many because their last two digits lie in 11 to 14. Fractions are Other,
// and the sign is ignored, so -3 is Few like 3.
TEST(PluralForms, EachLanguagePicksTheFormOfItsRule) {
    struct Case {
        double n;
        Form english, spanish, russian;
    };
    // The two largest numbers check that the last digits are still found far beyond small counts:
    // 1e18 + 2048 is exact as a double and ends in 48, hence Many.
    const Case cases[] = {
        {0, Form::Other, Form::Other, Form::Many},    {1, Form::One, Form::One, Form::One},
        {2, Form::Other, Form::Other, Form::Few},     {4, Form::Other, Form::Other, Form::Few},
        {5, Form::Other, Form::Other, Form::Many},    {11, Form::Other, Form::Other, Form::Many},
        {12, Form::Other, Form::Other, Form::Many},   {14, Form::Other, Form::Other, Form::Many},
        {21, Form::Other, Form::Other, Form::One},    {22, Form::Other, Form::Other, Form::Few},
        {25, Form::Other, Form::Other, Form::Many},   {101, Form::Other, Form::Other, Form::One},
        {111, Form::Other, Form::Other, Form::Many},  {112, Form::Other, Form::Other, Form::Many},
        {1001, Form::Other, Form::Other, Form::One},  {-1, Form::One, Form::One, Form::One},
        {-3, Form::Other, Form::Other, Form::Few},    {1.5, Form::Other, Form::Other, Form::Other},
        {0.5, Form::Other, Form::Other, Form::Other}, {1e7, Form::Other, Form::Other, Form::Many},
        {1e18 + 2048, Form::Other, Form::Other, Form::Many},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(GameLanguage::plural_form("English", c.n), c.english);
        EXPECT_EQ(GameLanguage::plural_form("Spanish", c.n), c.spanish);
        EXPECT_EQ(GameLanguage::plural_form("Russian", c.n), c.russian);
        EXPECT_EQ(GameLanguage::plural_form("French", c.n), c.english) << "no rule of its own: as English";
    }
}

struct CountText : ::testing::Test {
    testing::LanguageFixture fixture;
    tw_test_support::LogCapture log;
    engine::World world;
    Func* func = nullptr;

    // The tables have gaps on purpose: "Flips" has no variants, Russian "Parts" has only ".few",
    // and "TIMES.ONE" is in capitals to show that the case of a variant's key is ignored too.
    CountText() {
        fixture.write_table("english.txt", "Times|times\nTimes.one|time\nTimes.other|times\nFlips|flips\n");
        fixture.write_table("russian.txt",
                            "Times|раз\nTIMES.ONE|раз\nTimes.few|раза\nTimes.many|раз\nTimes.other|раза\n"
                            "Flips|сальто\nParts|дет.\nParts.few|детали\n");
        func = &world.create("Func").add_component<Func>();
    }
    // Sets the language after the Func was made in the constructor, then drops the loaded table,
    // so that the next look-up uses the words of the new language.
    void speak(const char* language) {
        func->Language = language;
        GameLanguage::unload();
    }
};

TEST_F(CountText, ReadsTheVariantOfTheFormAndFallsBackToThePlainWord) {
    struct Case {
        const char* language;
        double n;
        const char* key;
        const char* word;
    };
    // Russian 13 takes ".many" and 23 takes ".few", while 2.5 takes ".other". "Parts" with 5 would
    // need ".many", which the table lacks, so the plain "дет." is used.
    const Case cases[] = {
        {"English", 1, "Times", "time"},   {"English", 3, "Times", "times"},   {"English", 0, "Times", "times"},
        {"English", 1.5, "Times", "times"}, {"English", 1, "Flips", "flips"},   // no variants: the plain word
        {"Russian", 1, "Times", "раз"},     {"Russian", 3, "Times", "раза"},    {"Russian", 13, "Times", "раз"},
        {"Russian", 23, "Times", "раза"},   {"Russian", 2.5, "Times", "раза"},  {"Russian", 21, "times", "раз"},
        {"Russian", 1, "Flips", "сальто"},  {"Russian", 3, "Parts", "детали"},  {"Russian", 5, "Parts", "дет."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.n) + " " + c.key);
        speak(c.language);
        EXPECT_EQ(GameLanguage::count_word(c.n, c.key), c.word);
    }
    // A missing variant is no error; only a word missing altogether is.
    EXPECT_EQ(log.count("Error text"), 0) << log.text();
    // Neither "Nope" nor a variant of it exists, yet the two-step look-up must log one error, for
    // the plain key.
    EXPECT_EQ(GameLanguage::count_word(2, "Nope"), "");
    EXPECT_EQ(log.count("Error text at nameID=Nope"), 1) << log.text();
}

// Whole numbers are written without decimals, then a space and the word: Russian 22 takes the Few
// form and 11 the Many form.
TEST_F(CountText, PutsTheNumberBeforeItsWord) {
    speak("English");
    EXPECT_EQ(GameLanguage::count_text(1, "Times"), "1 time");
    EXPECT_EQ(GameLanguage::count_text(12, "Times"), "12 times");
    speak("Russian");
    EXPECT_EQ(GameLanguage::count_text(22, "Times"), "22 раза");
    EXPECT_EQ(GameLanguage::count_text(11, "Times"), "11 раз");
}

}  // namespace
}  // namespace game
