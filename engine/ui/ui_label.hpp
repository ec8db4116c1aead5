#pragma once
// Text on the canvas. The label breaks its text into lines (explicit "\n", and word wrap at the
// widget's width), places them by its alignment inside its rectangle, and, as `overflow` asks,
// shrinks the font until the text fits or resizes the widget to the text. Measuring goes through
// the canvas's TextMeasurer; without one the text is one line per "\n", unmeasured.
//
// To draw it, the renderer reads lines() (each line's text and top-left corner in the widget's
// own space), drawn_font_size(), font(), color() with layout().world_alpha, the outline, and
// maps the positions with layout().screen_from_local.

#include <string>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/ui/alignment.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

class TextMeasurer;

enum class LabelOverflow {
    Wrap,          // wrap at the widget's width; extra lines run past its bottom
    Shrink,        // wrap, and make the font smaller (down to min_font_size) until it fits
    ResizeFreely,  // the widget takes the text's size; wraps only at max_width (if above 0)
    ResizeHeight,  // wrap at the widget's width; the widget's height follows the text
};

struct TextLine {
    std::string text;
    Vec2 top_left;    // the line's top-left corner in the widget's own space, canvas pixels, y up
    float width = 0;  // canvas pixels
};

class UiLabel : public Widget {
public:
    UiLabel() : Widget(false) {}

    const std::string& text() const { return text_; }
    void set_text(std::string text);
    // Font name for the renderer; empty is its default font.
    const std::string& font() const { return font_; }
    void set_font(std::string font);
    // Canvas pixels.
    int font_size() const { return font_size_; }
    void set_font_size(int size);
    int min_font_size() const { return min_font_size_; }
    void set_min_font_size(int size);
    // Extra canvas pixels between lines.
    float line_spacing() const { return line_spacing_; }
    void set_line_spacing(float pixels);

    Color outline_color() const { return outline_color_; }
    void set_outline_color(Color color) { outline_color_ = color; }
    // Canvas pixels; 0 draws no outline.
    float outline_width() const { return outline_width_; }
    void set_outline_width(float pixels) { outline_width_ = pixels > 0 ? pixels : 0; }

    HAlign horizontal_alignment() const { return h_align_; }
    VAlign vertical_alignment() const { return v_align_; }
    void set_alignment(HAlign horizontal, VAlign vertical);

    LabelOverflow overflow() const { return overflow_; }
    void set_overflow(LabelOverflow overflow);
    // Wrap width for ResizeFreely, canvas pixels; 0 never wraps.
    float max_width() const { return max_width_; }
    void set_max_width(float pixels);

    // The laid-out text (worked out again when anything it depends on changed).
    const std::vector<TextLine>& lines() const;
    // The size the lines are drawn at (below font_size() after shrinking).
    int drawn_font_size() const;
    // Width of the widest line by the height of the block, canvas pixels.
    Vec2 text_size() const;

    void refresh_size(const UiCanvas& canvas) override;

protected:
    void size_changed() override { stale_ = true; }

private:
    void text_changed();
    const std::vector<TextLine>& lines_measured_by(const TextMeasurer* measurer) const;
    void relayout(const TextMeasurer* measurer) const;
    void place_lines(float line_height) const;
    const TextMeasurer* find_measurer() const;

    std::string text_;
    std::string font_;
    int font_size_ = 24;
    int min_font_size_ = 8;
    float line_spacing_ = 0;
    Color outline_color_{0, 0, 0, 1};
    float outline_width_ = 0;
    HAlign h_align_ = HAlign::Center;
    VAlign v_align_ = VAlign::Middle;
    LabelOverflow overflow_ = LabelOverflow::Wrap;
    float max_width_ = 0;

    // The layout cache, filled on demand.
    mutable std::vector<TextLine> lines_;
    mutable int drawn_size_ = 24;
    mutable Vec2 text_size_{};
    mutable bool stale_ = true;
    mutable const TextMeasurer* measured_with_ = nullptr;
    bool warned_no_measurer_ = false;
};

}  // namespace engine
