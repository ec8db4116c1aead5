// Text: measuring (Cyrillic included), line breaking, the texture cache, and outlined drawing.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/text_cache.hpp"
#include "headless_scene.hpp"

namespace {

// Measures, breaks and draws strings, mostly comparing results with one another and not with fixed
// sizes. The fixture pairs a FontLibrary with the TextMetrics that reads it, which is enough for
// measuring without a renderer. The cache and drawing tests stand outside it, because they need
// the graphics of a HeadlessScene. Cyrillic letters take two bytes each in UTF-8, so code that
// cuts strings by bytes shows up here.
struct Text : ::testing::Test {
    engine::FontLibrary fonts;
    engine::TextMetrics measure{fonts};
};

TEST_F(Text, MeasuresCyrillicWithRealGlyphs) {
    // Without a usable font the widths below would mean nothing, so the test stops here.
    ASSERT_TRUE(fonts.available());
    const engine::Vec2 hello = measure.measure("Привет", 32);
    const engine::Vec2 hello_world = measure.measure("Привет, мир", 32);
    EXPECT_GT(hello.x, 60);
    EXPECT_GT(hello_world.x, hello.x + 40);
    EXPECT_FLOAT_EQ(hello.y, measure.line_height(32));
    // A missing glyph draws as the same box whatever the letter: real glyphs differ in width.
    EXPECT_GT(measure.line_width("Ш", 32), measure.line_width("г", 32) + 4);
    EXPECT_GT(measure.line_width("ПРИВЕТ", 32, true), measure.line_width("ПРИВЕТ", 32, false));
    // Twice the pixel size should give about twice the width; 1.8 leaves room for rounding of
    // glyph widths.
    EXPECT_GT(measure.line_width("Привет", 64), 1.8f * hello.x);
}

TEST_F(Text, BreaksAtNewlinesAndBetweenWordsToFit) {
    EXPECT_FLOAT_EQ(measure.measure("один\nдва", 20).y, 2 * measure.line_height(20));
    const std::string text = "один два три четыре пять";
    // The limit is measured from the text's own first two words, with a pixel to spare, so it
    // holds whatever the font's widths are.
    const float limit = measure.line_width("один два", 20) + 1;
    const auto lines = measure.break_lines(text, 20, false, limit);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "один два");
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(measure.line_width(line, 20), limit) << line;
        // A break swallows the space it falls on. Joining the lines with single spaces must
        // therefore give back the text, with no word lost, repeated or moved.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
    EXPECT_LE(measure.measure(text, 20, false, limit).x, limit);
}

TEST_F(Text, CutsAWordTooLongForTheLineBetweenLetters) {
    const std::string word = "Переподготовка";
    // Room for about four letters a line, so a word of fourteen needs more than two lines.
    const float limit = measure.line_width("Пере", 20) + 1;
    const auto lines = measure.break_lines(word, 20, false, limit);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(measure.line_width(line, 20), limit);
        ASSERT_FALSE(line.empty());
        // In UTF-8 a byte of the form 10xxxxxx continues a letter, and masking with 0xC0 turns
        // just those into 0x80. П is D0 9F: a cut between its bytes would start a line with 9F,
        // and 9F & C0 is 80.
        EXPECT_NE(static_cast<unsigned char>(line[0]) & 0xC0, 0x80) << "a line starts inside a letter";
        joined += line;
    }
    EXPECT_EQ(joined, word);
}

TEST(TextCacheTest, KeepsRecentStringsAndDropsTheOldest) {
    render_test::HeadlessScene scene(64, 64);
    engine::FontLibrary fonts;
    engine::TextCache cache(scene.render->graphics(), fonts, 2);
    // Keys made here differ in their text alone.
    auto key = [](const char* text) {
        engine::TextKey k;
        k.text = text;
        k.pixel_size = 18;
        return k;
    };
    const engine::TextImage* a = cache.get(key("Старт"));
    ASSERT_NE(a, nullptr);
    const engine::TextureId a_texture = a->texture;
    EXPECT_EQ(cache.get(key("Старт"))->texture, a_texture);
    EXPECT_EQ(cache.hits(), 1u);
    cache.get(key("B"));
    cache.get(key("Старт"));  // now the most recent
    cache.get(key("C"));      // pushes out B
    EXPECT_EQ(cache.size(), 2u);
    // Counted from here, the string used again before C must still be held, while B, pushed out by
    // C, must be rendered once more.
    const auto misses = cache.misses();
    cache.get(key("Старт"));
    EXPECT_EQ(cache.misses(), misses);
    cache.get(key("B"));
    EXPECT_EQ(cache.misses(), misses + 1);
    // A different outline is a different picture.
    engine::TextKey outlined = key("Старт");
    outlined.outline = 2;
    // The cache holds two entries, so both pictures stay in it while their widths are compared.
    EXPECT_GT(cache.get(outlined)->width, cache.get(key("Старт"))->width);
    // A key with default fields gives null and not an image, so callers have to check the pointer.
    EXPECT_EQ(cache.get(engine::TextKey{}), nullptr);
}

TEST(TextDrawing, AStaticLabelCostsOneDrawAndOneTexture) {
    render_test::HeadlessScene scene(200, 100);
    // The pass runs again for each frame() call, so the label is submitted twice but may be
    // rendered to a texture only once.
    scene.render->add_ui_pass([](engine::Canvas& canvas, engine::Vec2) {
        engine::TextStyle style;
        style.size = 40;
        style.bold = true;
        style.colour = {1, 1, 1, 1};
        style.outline_colour = {0, 0, 0, 1};
        style.outline = 3;
        style.anchor = {0.5f, 0.5f};
        canvas.text("Ж", {100, 50}, style);
    });
    const engine::FrameImage first = scene.frame();
    const auto misses = scene.render->text_cache().misses();
    const engine::FrameImage second = scene.frame();
    EXPECT_EQ(scene.render->text_cache().misses(), misses) << "the second frame renders no text";
    // Letter and outline share one cached picture, so the outline adds no draw of its own.
    EXPECT_EQ(scene.render->last_frame().draw_calls, 1u);
    EXPECT_EQ(first.rgba, second.rgba);
    std::size_t white = 0, black = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 70; x < 130; ++x) {
            // Exact matches leave out the blended edge pixels. The background is not black, so
            // black pixels can only come from the outline.
            white += second.pixel(x, y) == 0xFFFFFFu;
            black += second.pixel(x, y) == 0x000000u;
        }
    EXPECT_GT(white, 80u);
    EXPECT_GT(black, 80u);  // the outline round the white glyph
}

}  // namespace
