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

TEST(PluralForms, EachLanguagePicksTheFormOfItsRule) {
    struct Case {
        double n;
        Form english, spanish, russian;
    };
    const Case cases[] = {
        {0, Form::other, Form::other, Form::many},    {1, Form::one, Form::one, Form::one},
        {2, Form::other, Form::other, Form::few},     {4, Form::other, Form::other, Form::few},
        {5, Form::other, Form::other, Form::many},    {11, Form::other, Form::other, Form::many},
        {12, Form::other, Form::other, Form::many},   {14, Form::other, Form::other, Form::many},
        {21, Form::other, Form::other, Form::one},    {22, Form::other, Form::other, Form::few},
        {25, Form::other, Form::other, Form::many},   {101, Form::other, Form::other, Form::one},
        {111, Form::other, Form::other, Form::many},  {112, Form::other, Form::other, Form::many},
        {1001, Form::other, Form::other, Form::one},  {-1, Form::one, Form::one, Form::one},
        {-3, Form::other, Form::other, Form::few},    {1.5, Form::other, Form::other, Form::other},
        {0.5, Form::other, Form::other, Form::other}, {1e7, Form::other, Form::other, Form::many},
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

    CountText() {
        fixture.write_table("english.txt", "Times|times\nTimes.one|time\nTimes.other|times\nFlips|flips\n");
        fixture.write_table("russian.txt",
                            "Times|раз\nTIMES.ONE|раз\nTimes.few|раза\nTimes.many|раз\nTimes.other|раза\n"
                            "Flips|сальто\nParts|дет.\nParts.few|детали\n");
        func = &world.create("Func").add_component<Func>();
    }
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
    EXPECT_EQ(GameLanguage::count_word(2, "Nope"), "");
    EXPECT_EQ(log.count("Error text at nameID=Nope"), 1) << log.text();
}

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
