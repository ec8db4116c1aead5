#pragma once
// The renderer's fonts and atlas as the UI asks for them: engine::TextMeasurer (labels lay out
// their text with it) and engine::SpriteSizeProvider (pictures and pixel-perfect sprites).
//
// Fonts by name (UiLabel::set_font): "" and "bold" are DejaVu Sans Bold, for labels and buttons;
// "regular" is DejaVu Sans, for body text. Canvas pixels measure as font pixels at one canvas
// pixel per screen pixel (720 p); drawn bigger or smaller, the text scales with the canvas.

#include <optional>
#include <string_view>

#include "engine/base/math.hpp"
#include "engine/ui/sprite_size_provider.hpp"
#include "engine/ui/text_measurer.hpp"

namespace engine {

class Atlas;
class TextMetrics;

inline constexpr std::string_view kUiFontBold = "bold";
inline constexpr std::string_view kUiFontRegular = "regular";

// Whether a label's font name draws the bold face (unknown names do, logged once each).
bool ui_font_is_bold(std::string_view font);

class FontTextMeasurer final : public TextMeasurer {
public:
    explicit FontTextMeasurer(const TextMetrics& metrics) : metrics_(metrics) {}

    Vec2 measure(std::string_view font, int font_size, std::string_view line) const override;
    float line_height(std::string_view font, int font_size) const override;

private:
    const TextMetrics& metrics_;
};

class AtlasSpriteSizes final : public SpriteSizeProvider {
public:
    // No atlas (it failed to load) knows no sizes.
    explicit AtlasSpriteSizes(const Atlas* atlas) : atlas_(atlas) {}

    std::optional<Vec2> native_size(std::string_view name) const override;

private:
    const Atlas* atlas_;
};

}  // namespace engine
