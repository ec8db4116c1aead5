/*
 * Keeps a cached layout of the label's text. Changes mark the cache stale, and the next read of
 * the lines, drawn size or text size rebuilds it: the text is broken into lines, the font shrunk
 * if asked, the block measured and each line placed. The cache members are mutable so that const
 * readers can fill them. In the resizing modes a text change also dirties the canvas layout, and
 * refresh_size() then gives the widget the measured size.
 */
#include "engine/ui/ui_label.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/ui/text_measurer.hpp"
#include "engine/ui/ui_canvas.hpp"

namespace engine {
namespace {
// Empty text gives no lines, but blank lines count: "a\n\nb" gives "a", "" and "b", and a trailing
// newline adds an empty last line. Widths stay 0.
std::vector<BrokenLine> unmeasured_lines(std::string_view text) {
    std::vector<BrokenLine> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        // With no newline left, npos passed as the count takes the rest of the text.
        lines.push_back({std::string(text.substr(start, end == std::string_view::npos ? end : end - start)), 0});
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// There is one gap fewer than lines: 3 lines of 20 with spacing 4 make 68. Zero lines are handled
// apart because the unsigned lines - 1 would wrap around.
float block_height(std::size_t lines, float line_height, float spacing) {
    return lines == 0 ? 0 : static_cast<float>(lines) * line_height + static_cast<float>(lines - 1) * spacing;
}
}  // namespace

void UiLabel::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    text_changed();
}

void UiLabel::set_font(std::string font) {
    font_ = std::move(font);
    text_changed();
}

void UiLabel::set_font_size(int size) {
    font_size_ = std::max(1, size);
    text_changed();
}

void UiLabel::set_min_font_size(int size) {
    min_font_size_ = std::max(1, size);
    text_changed();
}

void UiLabel::set_line_spacing(float pixels) {
    // A non-finite spacing would spread into the block height and every line position. Negative
    // values pass and pull lines together.
    line_spacing_ = std::isfinite(pixels) ? pixels : 0;
    text_changed();
}

void UiLabel::set_alignment(HAlign horizontal, VAlign vertical) {
    h_align_ = horizontal;
    v_align_ = vertical;
    // Alignment moves lines inside the rectangle without changing the text's size, so the canvas
    // layout need not be redone.
    stale_ = true;
}

void UiLabel::set_overflow(LabelOverflow overflow) {
    overflow_ = overflow;
    text_changed();
}

void UiLabel::set_max_width(float pixels) {
    max_width_ = pixels > 0 ? pixels : 0;
    text_changed();
}

void UiLabel::text_changed() {
    stale_ = true;
    // Only a label that takes its text's size moves anything in the layout.
    if (overflow_ == LabelOverflow::ResizeFreely || overflow_ == LabelOverflow::ResizeHeight) mark_layout_dirty();
}

const TextMeasurer* UiLabel::find_measurer() const {
    const UiCanvas* owner = canvas();
    return owner ? owner->text_measurer() : nullptr;
}

const std::vector<TextLine>& UiLabel::lines() const { return lines_measured_by(find_measurer()); }

const std::vector<TextLine>& UiLabel::lines_measured_by(const TextMeasurer* measurer) const {
    // Comparing the measurer's address catches a canvas that gained or swapped its measurer, which
    // no setter here reports.
    if (stale_ || measurer != measured_with_) relayout(measurer);
    return lines_;
}

int UiLabel::drawn_font_size() const {
    lines();
    return drawn_size_;
}

Vec2 UiLabel::text_size() const {
    lines();
    return text_size_;
}

void UiLabel::relayout(const TextMeasurer* measurer) const {
    measured_with_ = measurer;
    stale_ = false;
    drawn_size_ = font_size_;
    std::vector<BrokenLine> broken;
    float line_height = static_cast<float>(font_size_);
    if (measurer) {
        // ResizeFreely can't wrap at its own width, since that width is the result of this layout.
        float wrap = overflow_ == LabelOverflow::ResizeFreely ? max_width_ : size().x;
        broken = break_text(*measurer, font_, drawn_size_, text_, wrap);
        auto fits = [&] {
            float tall = block_height(broken.size(), measurer->line_height(font_, drawn_size_), line_spacing_);
            bool narrow = std::all_of(broken.begin(), broken.end(), [&](const BrokenLine& l) { return l.width <= size().x; });
            return tall <= size().y && narrow;
        };
        // Goes down one pixel at a time and breaks the text again each time, because the wrapping
        // depends on the font size. It ends at the minimum even if the text still does not fit.
        if (overflow_ == LabelOverflow::Shrink)
            while (drawn_size_ > min_font_size_ && !fits())
                broken = break_text(*measurer, font_, --drawn_size_, text_, wrap);
        line_height = measurer->line_height(font_, drawn_size_);
    } else {
        broken = unmeasured_lines(text_);
    }

    lines_.clear();
    float widest = 0;
    for (BrokenLine& line : broken) {
        widest = std::max(widest, line.width);
        lines_.push_back({std::move(line.text), {}, line.width});
    }
    text_size_ = {widest, block_height(lines_.size(), line_height, line_spacing_)};
    place_lines(line_height);
}

void UiLabel::place_lines(float line_height) const {
    // The rectangle the text will have: for the resizing modes, the size the widget is about to take.
    Vec2 box_size = overflow_ == LabelOverflow::ResizeFreely   ? text_size_
                    : overflow_ == LabelOverflow::ResizeHeight ? Vec2{size().x, text_size_.y}
                                                               : size();
    // The widget's origin is its pivot: a 100 by 40 box with pivot (0.5, 0.5) has its min corner
    // at (-50, -20).
    Rect box = Rect::from_size({-pivot().x * box_size.x, -pivot().y * box_size.y}, box_size);
    // y points up, so the block starts at the upper edge and drops by its share of the spare
    // height: max.y 50, box height 100, text 40 and share 0.5 give 20.
    float top = box.max.y - (box.height() - text_size_.y) * free_share(v_align_);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        TextLine& line = lines_[i];
        line.top_left = {box.min.x + (box.width() - line.width) * free_share(h_align_),
                         top - static_cast<float>(i) * (line_height + line_spacing_)};
    }
}

void UiLabel::refresh_size(const UiCanvas& canvas) {
    if (!canvas.text_measurer() && !text_.empty() && !warned_no_measurer_) {
        warned_no_measurer_ = true;
        // Undrawn worlds (simulations, tests) have no renderer to measure with; only worth a note.
        log::debug("label '", game_object().name(), "': the canvas has no text measurer; text left unmeasured");
    }
    lines_measured_by(canvas.text_measurer());  // the canvas laying it out is the one above it
    if (overflow_ == LabelOverflow::ResizeFreely) set_size(text_size_);
    if (overflow_ == LabelOverflow::ResizeHeight) set_height(text_size_.y);
}

}  // namespace engine
