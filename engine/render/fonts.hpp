#pragma once
// Fonts (SDL_ttf) and measuring text. DejaVu Sans covers Latin and Cyrillic, the game's
// languages. Sizes are pixel heights of the font (SDL_ttf point sizes at 72 dpi).

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/base/math.hpp"

typedef struct _TTF_Font TTF_Font;  // as SDL_ttf declares it

namespace engine {

struct FontFiles {
    std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// Opens each (face, size, outline) once and keeps it.
class FontLibrary {
public:
    explicit FontLibrary(FontFiles files = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font, or nullptr (logged once) when the file cannot be opened. `outline` pixels of
    // stroke round every glyph (TTF_SetFontOutline), 0 for none.
    TTF_Font* font(bool bold, int pixel_size, int outline = 0);
    bool available() const { return started_; }

private:
    FontFiles files_;
    bool started_ = false;
    std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
    std::map<bool, bool> reported_;
};

// Measures and breaks text the way the text cache draws it. The UI measures through
// FontTextMeasurer (ui_services.hpp), which wraps this.
class TextMetrics {
public:
    explicit TextMetrics(FontLibrary& fonts) : fonts_(fonts) {}

    // Pixel size of the block: the widest line by the line count times the line height. With
    // `max_width` above 0 lines break between words (inside a word only when it alone is
    // wider); '\n' always breaks.
    Vec2 measure(std::string_view utf8, float pixel_size, bool bold = false, float max_width = 0) const;
    // Width of one line as drawn, pixels.
    float line_width(std::string_view utf8, float pixel_size, bool bold = false) const;
    // Distance between baselines, pixels.
    float line_height(float pixel_size, bool bold = false) const;
    std::vector<std::string> break_lines(std::string_view utf8, float pixel_size, bool bold = false,
                                         float max_width = 0) const;

private:
    FontLibrary& fonts_;
};

// Font sizes are whole pixels.
int font_pixels(float pixel_size);

}  // namespace engine
