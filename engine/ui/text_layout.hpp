#pragma once
// Breaking text into lines: at explicit "\n", and at spaces wherever a line would grow wider
// than the wrap width. A word wider than the line on its own is broken between code points.
// Spaces at a break are dropped; spaces inside a line are kept.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextMeasurer;

struct BrokenLine {
    std::string text;
    float width = 0;  // canvas pixels, measured
};

// `wrap_width` <= 0 breaks at "\n" only. Empty text gives no lines; "\n\n" gives blank ones.
std::vector<BrokenLine> break_text(const TextMeasurer& measurer, std::string_view font, int font_size,
                                   std::string_view text, float wrap_width);

}  // namespace engine
