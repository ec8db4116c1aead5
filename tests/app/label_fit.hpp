#pragma once
// Whether a text fits the label that is to show it: laid out as the label draws it (its font,
// size, wrapping and overflow mode; a Shrink label down to its smallest size), how many pixels
// it runs past the label's box, and whether a word had to be cut between its letters.
// Labels that size themselves to their text are held to their parent widget's box. A file's path
// may break anywhere.

#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/widget.hpp"

namespace app_test {

struct LabelFit {
    float too_wide = 0;   // canvas pixels past the box's width
    float too_tall = 0;   // canvas pixels past its height
    std::string cut_word;  // "Reinic|iar": a word the line break went through, empty when none
    int font_size = 0;     // the size it was laid out at

    bool fits() const { return too_wide <= 0.5f && too_tall <= 0.5f && cut_word.empty(); }
    std::string describe() const {
        std::string parts;
        const auto add = [&](const std::string& part) { parts += (parts.empty() ? "" : ", ") + part; };
        if (too_wide > 0.5f) add(std::to_string(static_cast<int>(too_wide + 0.5f)) + " px too wide");
        if (too_tall > 0.5f) add(std::to_string(static_cast<int>(too_tall + 0.5f)) + " px too tall");
        if (!cut_word.empty()) add("a word cut at \"" + cut_word + "\"");
        return parts + " at " + std::to_string(font_size) + " px";
    }
};

// The box a label's text must stay in.
inline engine::Vec2 box_of(const engine::UiLabel& label) {
    const engine::LabelOverflow mode = label.overflow();
    if (mode != engine::LabelOverflow::ResizeFreely && mode != engine::LabelOverflow::ResizeHeight) return label.size();
    const engine::GameObject* parent = label.game_object().parent();
    const engine::Widget* around = parent ? parent->get_component<engine::Widget>() : nullptr;
    constexpr float kUnbounded = 1e9f;
    const engine::Vec2 room = around ? around->size() : engine::Vec2{kUnbounded, kUnbounded};
    return mode == engine::LabelOverflow::ResizeHeight ? engine::Vec2{label.size().x, room.y} : room;
}

// Sets `text` on the label (which must be under a canvas with a text measurer) and measures it.
inline LabelFit fit_of(engine::UiLabel& label, const std::string& text) {
    label.set_text(text);
    const std::vector<engine::TextLine>& lines = label.lines();
    LabelFit fit;
    fit.font_size = label.drawn_font_size();
    const engine::Vec2 box = box_of(label);
    float widest = 0;
    for (const engine::TextLine& line : lines) widest = std::max(widest, line.width);
    fit.too_wide = widest - box.x;
    fit.too_tall = label.text_size().y - box.y;
    // A break between lines that dropped no space and no "\n" went through a word.
    std::size_t at = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& piece = lines[i].text;
        const std::size_t start = piece.empty() ? at : text.find(piece, at);
        if (start == std::string::npos) break;
        if (i > 0 && start == at && !piece.empty() && !lines[i - 1].text.empty() && fit.cut_word.empty()) {
            const std::string cut =
                lines[i - 1].text.substr(lines[i - 1].text.rfind(' ') + 1) + "|" + piece.substr(0, piece.find(' '));
            // A file's path has no spaces to break at: cut anywhere, it still reads.
            const std::size_t before = text.find_last_of(" \n", start - 1);
            const std::size_t begin = before == std::string::npos ? 0 : before + 1;
            const std::size_t end = text.find_first_of(" \n", start);
            const std::string word = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
            if (word.find('/') == std::string::npos) fit.cut_word = cut;
        }
        at = start + piece.size();
    }
    return fit;
}

}  // namespace app_test
