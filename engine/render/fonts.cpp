/*
 * Opens SDL_ttf fonts on demand, and measures and wraps UTF-8 text with them. TextMetrics owns no
 * font: it rounds the size and asks the shared FontLibrary, which must outlive it, so a
 * measurement may open a file. measure() wraps with break_lines() and sizes the result through
 * line_width() and line_height(). Without a font both give 0, so text breaks only at '\n'.
 */
#include "engine/render/fonts.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.hpp"

namespace engine {

// Rounds, then clamps to 4..512: 23.6 gives 24, and 1 gives 4.
int font_pixels(float pixel_size) { return std::clamp(static_cast<int>(std::lround(pixel_size)), 4, 512); }

FontLibrary::FontLibrary(FontFiles files) : files_(std::move(files)) {
    started_ = TTF_Init() == 0;
    if (!started_) log::error("cannot start the font system: ", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts are closed before TTF_Quit(), since they need the library still running.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (started_) TTF_Quit();
}

TTF_Font* FontLibrary::font(bool bold, int pixel_size, int outline) {
    if (!started_) return nullptr;
    const auto key = std::make_tuple(bold, pixel_size, outline);
    // A failed open is kept as a null entry, so the same key does not try the file again.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::filesystem::path& file = bold ? files_.bold : files_.regular;
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixel_size);
    if (!font) {
        // Reported once per face, however many sizes of it fail.
        if (!reported_[bold]) log::error("cannot open the font ", file.string(), ": ", TTF_GetError());
        reported_[bold] = true;
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        // The outline is a state of the font object; as it is part of the key, setting it here
        // leaves the plain font of that size alone.
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    fonts_[key] = font;
    return font;
}

float TextMetrics::line_width(std::string_view utf8, float pixel_size, bool bold) const {
    TTF_Font* font = fonts_.font(bold, font_pixels(pixel_size));
    if (!font || utf8.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h);
    return static_cast<float>(w);
}

float TextMetrics::line_height(float pixel_size, bool bold) const {
    TTF_Font* font = fonts_.font(bold, font_pixels(pixel_size));
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0;
}

namespace {

// Byte length of the UTF-8 sequence that starts with `lead`.
std::size_t sequence_length(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xD0, a Cyrillic lead, shifted right by 5 is
    // 6, so 2 bytes. A stray continuation byte counts as 1, which keeps the caller moving forward.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

std::vector<std::string> TextMetrics::break_lines(std::string_view utf8, float pixel_size, bool bold,
                                                   float max_width) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        const std::string_view paragraph = utf8.substr(start, end == std::string_view::npos ? end : end - start);
        if (max_width <= 0) {
            lines.emplace_back(paragraph);
        } else {
            // Greedy: take words while the line fits.
            std::string line;
            std::size_t at = 0;
            // `<=` lets an empty paragraph run once and leave one empty line, so blank lines keep
            // their height.
            while (at <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', at);
                if (space == std::string_view::npos) space = paragraph.size();
                const std::string_view word = paragraph.substr(at, space - at);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // An empty line takes a word of whatever width; the loop below cuts it if it is
                // too wide.
                if (line.empty() || line_width(candidate, pixel_size, bold) <= max_width) {
                    line = std::move(candidate);
                } else {
                    lines.push_back(line);
                    line = std::string(word);
                }
                // A word wider than the line on its own is cut between letters.
                while (line_width(line, pixel_size, bold) > max_width && line.size() > 1) {
                    std::size_t cut = 0, fits = 0;
                    while (cut < line.size()) {
                        const std::size_t next = cut + sequence_length(static_cast<unsigned char>(line[cut]));
                        // The first character is taken even when it does not fit, so each cut
                        // makes progress. With letters 10 pixels wide and a limit of 35,
                        // "abcdefgh" becomes "abc", "def" and a remaining "gh" that later words
                        // may join.
                        if (fits > 0 && line_width(line.substr(0, next), pixel_size, bold) > max_width) break;
                        fits = cut = next;
                    }
                    // One character wider than the limit cannot be cut further and stays as it is.
                    if (fits >= line.size()) break;
                    lines.push_back(line.substr(0, fits));
                    line = line.substr(fits);
                }
                at = space + 1;
            }
            lines.push_back(line);
        }
        // Text that ends in '\n' goes round once more and yields a last empty line.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

Vec2 TextMetrics::measure(std::string_view utf8, float pixel_size, bool bold, float max_width) const {
    if (utf8.empty()) return {};
    const std::vector<std::string> lines = break_lines(utf8, pixel_size, bold, max_width);
    float widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, line_width(line, pixel_size, bold));
    return {widest, line_height(pixel_size, bold) * static_cast<float>(lines.size())};
}

}  // namespace engine
