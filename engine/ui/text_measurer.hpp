#pragma once
// How big a string is when drawn: labels ask it to align, break and auto-size their text. The
// renderer implements it with its fonts; tests use a fixed-width fake.

#include <string_view>

#include "engine/base/math.hpp"

namespace engine {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // Size in canvas pixels of one line of UTF-8 text (no line breaks in it) drawn in `font` at
    // `font_size` canvas pixels: x is the advance width, y the height of the line. An empty font
    // name means the default font.
    virtual Vec2 measure(std::string_view font, int font_size, std::string_view line) const = 0;
    // From the top of one line to the top of the next at that size, canvas pixels.
    virtual float line_height(std::string_view font, int font_size) const = 0;
};

}  // namespace engine
