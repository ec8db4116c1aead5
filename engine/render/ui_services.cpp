/*
 * Answers the UI's layout questions about text and pictures from font metrics and the atlas. Both
 * measuring methods choose the face through ui_font_is_bold, so a line's width and height come
 * from the same face.
 */
#include "engine/render/ui_services.hpp"

#include <set>
#include <string>

#include "engine/base/log.hpp"
#include "engine/render/atlas.hpp"
#include "engine/render/fonts.hpp"

namespace engine {

bool ui_font_is_bold(std::string_view font) {
    if (font.empty() || font == kUiFontBold) return true;
    if (font == kUiFontRegular) return false;
    static std::set<std::string, std::less<>> reported;
    // insert reports true only for a name not yet in the set, which keeps a label measured every
    // frame from filling the log.
    if (reported.insert(std::string(font)).second)
        log::warn("no UI font named '", font, "'; labels asking for it are drawn bold");
    return true;
}

Vec2 FontTextMeasurer::measure(std::string_view font, int font_size, std::string_view line) const {
    const bool bold = ui_font_is_bold(font);
    const float size = static_cast<float>(font_size);
    return {metrics_.line_width(line, size, bold), metrics_.line_height(size, bold)};
}

float FontTextMeasurer::line_height(std::string_view font, int font_size) const {
    return metrics_.line_height(static_cast<float>(font_size), ui_font_is_bold(font));
}

std::optional<Vec2> AtlasSpriteSizes::native_size(std::string_view name) const {
    // A null atlas and an unknown name give the same answer, no size.
    const AtlasSprite* sprite = atlas_ ? atlas_->find(name) : nullptr;
    if (!sprite) return std::nullopt;
    return sprite->native_size;
}

}  // namespace engine
