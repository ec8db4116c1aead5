/*
 * Checks how text is broken into lines, and how a label places those lines or fits its font or its
 * own size to them. The measurer is a fake with fixed glyph widths, so each expected number can be
 * worked out by hand: at size 20 a line's width is 12 times its letters and its height is 25. The
 * first tests call the line breaker directly; the rest go through a label on a canvas, which takes
 * its measurer from that canvas.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/utf8.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testing::FakeTextMeasurer;
using testing::UiWorld;

std::vector<std::string> texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const TextLine& line : lines) out.push_back(line.text);
    return out;
}

std::vector<std::string> broken(std::string_view text, float wrap, int size = 20) {
    std::vector<std::string> out;
    for (const BrokenLine& line : break_text(FakeTextMeasurer{}, "", size, text, wrap)) out.push_back(line.text);
    return out;
}

// Size 20: every glyph is 12 px wide, a line 25 px tall.
TEST(TextBreaking, BreaksAtSpacesExplicitNewlinesAndInsideOverlongWords) {
    struct Case {
        const char* name;
        std::string text;
        float wrap;
        std::vector<std::string> lines;
    };
    // At 12 px a glyph, a wrap of 60 holds five: "aa bb" fills it exactly and still fits. A wrap
    // of 36 holds three, so "aa   bb" breaks and loses its spaces, and 100 holds eight, as 9 would
    // need 108. A wrap of 0 turns wrapping off.
    const std::vector<Case> cases = {
        {"fits", "Play again", 200, {"Play again"}},
        {"no wrap width", "a long line of text that never breaks", 0, {"a long line of text that never breaks"}},
        {"Cyrillic by code points", "Привет мир", 100, {"Привет", "мир"}},  // 19 bytes, 10 letters
        {"words fill the line", "aa bb cc dd", 60, {"aa bb", "cc dd"}},
        {"spaces at a break go", "aa   bb", 36, {"aa", "bb"}},
        {"spaces inside a line stay", "a  b", 100, {"a  b"}},
        {"explicit breaks, blank lines", "Level\n\nComplete", 200, {"Level", "", "Complete"}},
        {"newline then wrap", "one two\nthree four", 60, {"one", "two", "three", "four"}},
        {"windows line ends", "one\r\ntwo", 200, {"one", "two"}},
        {"overlong word broken, its tail shares a line", "abcdefg hi", 60, {"abcde", "fg hi"}},
        {"overlong Cyrillic word", "Достопримечательность", 100,
         {"Достопри", "мечатель", "ность"}},  // 8 letters a line, never half a letter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(broken(c.text, c.wrap), ElementsAreArray(c.lines));
    }
}

TEST(TextBreaking, EveryLineFitsAndIsWholeUtf8) {
    const std::string text = "Сломанные кости, оторванные конечности: 12 очков за каждую! Ещё раз?";
    // From 30, which holds two glyphs and so splits nearly every word, up to 333, which holds 27.
    for (float wrap : {30.0f, 75.0f, 140.0f, 333.0f}) {
        SCOPED_TRACE(wrap);
        std::string joined;
        for (const BrokenLine& line : break_text(FakeTextMeasurer{}, "", 20, text, wrap)) {
            EXPECT_LE(line.width, wrap);
            // Two separate counts of the letters agree only if no line was cut inside a multi-byte
            // letter.
            EXPECT_EQ(utf8::length(line.text), static_cast<std::size_t>(FakeTextMeasurer::code_points(line.text)));
            EXPECT_EQ(line.width, 12.0f * FakeTextMeasurer::code_points(line.text));
            joined += line.text;
        }
        std::string letters;
        for (char c : text)
            if (c != ' ') letters += c;
        // Spaces are taken out of both sides, because those at a break are dropped and those
        // inside a line are kept.
        std::string joined_letters;
        for (char c : joined)
            if (c != ' ') joined_letters += c;
        EXPECT_EQ(joined_letters, letters);  // nothing lost but the spaces at breaks
    }
}

struct Labels : UiWorld {
    UiLabel& label(Vec2 size, const std::string& text, int font_size = 20) {
        UiLabel& l = add<UiLabel>(root, "Lbl", size);
        l.set_font_size(font_size);
        l.set_text(text);
        return l;
    }
};

TEST_F(Labels, WrapsAtTheWidgetWidthAndFollowsTextAndSizeChanges) {
    UiLabel& l = label({100, 100}, "Привет мир");
    EXPECT_THAT(texts(l.lines()), ElementsAre("Привет", "мир"));
    EXPECT_FLOAT_EQ(l.lines()[0].width, 72);
    EXPECT_EQ(l.text_size(), (Vec2{72, 50}));
    // The whole text is ten glyphs, 120 px, so 130 takes it on one line where 100 did not.
    l.set_width(130);
    EXPECT_THAT(texts(l.lines()), ElementsAre("Привет мир"));
    l.set_text("Привет\nмир");
    EXPECT_THAT(texts(l.lines()), ElementsAre("Привет", "мир"));
}

TEST_F(Labels, AlignmentPlacesEachLineInsideTheRectangle) {
    struct Case {
        HAlign h;
        VAlign v;
        Vec2 first, second;  // top-left corners of the lines, widget space
    };
    // 200 × 100 box about its centre; lines "Привет" (72) and "мир" (36), 25 tall each.
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, {-100, 50}, {-100, 25}},
        {HAlign::Center, VAlign::Middle, {-36, 25}, {-18, 0}},
        {HAlign::Right, VAlign::Bottom, {28, 0}, {64, -25}},
    };
    // The two lines make a block 50 px tall. Centred, the first starts at -72 / 2 = -36 and the
    // block's top is at 25. At the bottom right they start at 100 - 72 = 28 and 100 - 36 = 64,
    // with the block's top at -50 + 50 = 0.
    UiLabel& l = label({200, 100}, "Привет\nмир");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        l.set_alignment(c.h, c.v);
        ASSERT_EQ(l.lines().size(), 2u);
        EXPECT_EQ(l.lines()[0].top_left, c.first);
        EXPECT_EQ(l.lines()[1].top_left, c.second);
    }
    l.set_line_spacing(10);
    l.set_alignment(HAlign::Left, VAlign::Top);
    // The second line starts at 50 - 25 - 10 = 15: the spacing is added to the line height.
    EXPECT_EQ(l.lines()[1].top_left, (Vec2{-100, 15}));
}

TEST_F(Labels, ShrinkMakesTheFontSmallerUntilTheTextFits) {
    UiLabel& l = label({120, 30}, "Best distance", 20);  // 156 px wide at 20
    l.set_overflow(LabelOverflow::Shrink);
    // Wrapping makes two 25 px lines: too tall for 30 px, so it shrinks until one line fits.
    EXPECT_EQ(l.drawn_font_size(), 15);  // 13 glyphs × 9 px = 117 ≤ 120
    EXPECT_EQ(l.lines().size(), 1u);
    l.set_min_font_size(18);
    EXPECT_EQ(l.drawn_font_size(), 18);  // no smaller than asked, even if it overflows
    l.set_overflow(LabelOverflow::Wrap);
    // Shrinking never overwrites the font size that was set, so leaving that mode brings 20 back.
    EXPECT_EQ(l.drawn_font_size(), 20);
}

TEST_F(Labels, ResizingModesSizeTheWidgetToTheText) {
    UiLabel& free = label({10, 10}, "Score: 1200\nBest: 99");
    free.set_overflow(LabelOverflow::ResizeFreely);
    UiLabel& tall = add<UiLabel>(root, "Tall", {100, 10});
    tall.set_font_size(20);
    tall.set_text("Привет мир");
    tall.set_overflow(LabelOverflow::ResizeHeight);
    layout();
    // The longest line, "Score: 1200", has 11 glyphs, 132 px, and two lines make 50. The tall
    // label keeps its width of 100, wraps its 120 px of text and grows to the same height.
    EXPECT_EQ(free.size(), (Vec2{132, 50}));
    EXPECT_EQ(tall.size(), (Vec2{100, 50}));
    free.set_max_width(100);  // "Score:" / "1200" / "Best: 99"
    layout();
    // A limit of 100 holds eight glyphs, and the width becomes that of the longest line, 96, not
    // the limit itself.
    EXPECT_EQ(free.size(), (Vec2{96, 75}));
}

TEST_F(Labels, WithoutAMeasurerTheTextIsKeptWholeAndLogged) {
    // The log level and capture are shared by the whole process, so both are put back at the end.
    // The checks are EXPECT, not ASSERT, so a failure still gets there.
    const LogLevel before = log::level();
    log::set_level(LogLevel::Debug);  // an undrawn world is no fault: the note is at debug level
    log::set_capture(true);
    log::clear_captured();
    canvas.set_text_measurer(nullptr);
    UiLabel& l = label({50, 50}, "a long line\nsecond");
    layout();
    EXPECT_THAT(texts(l.lines()), ElementsAre("a long line", "second"));
    EXPECT_THAT(log::captured(), HasSubstr("no text measurer"));
    log::set_capture(false);
    log::set_level(before);
}

}  // namespace
}  // namespace engine
