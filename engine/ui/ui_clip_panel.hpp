#pragma once
// A clipping rectangle over the children of its object: what lies outside is neither drawn nor
// hit. The rectangle is the widget's own (or one set here) and stays put while the clip offset
// slides the children under it: children appear moved by −clip_offset, as if the window had
// moved by +clip_offset over the content. Nested panels intersect. A rotated panel clips to the
// screen-aligned bounds of its rectangle.

#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/geometry.hpp"

namespace engine {

class UiClipPanel : public Component {
public:
    // Canvas pixels in the panel's own space.
    Vec2 clip_offset() const { return clip_offset_; }
    void set_clip_offset(Vec2 offset) { clip_offset_ = offset; }

    // The clipping rectangle in the panel's own space: the one set, or the widget's rectangle.
    Rect clip_rect() const;
    void set_clip_rect(const Rect& rect);
    void use_widget_rect() { has_own_rect_ = false; }
    // Whether a rectangle was set here (else the widget's is used), and that rectangle.
    bool has_own_rect() const { return has_own_rect_; }
    const Rect& own_rect() const { return own_rect_; }

    // Width of the soft fade at the edges, canvas pixels; the renderer's business.
    Vec2 softness() const { return softness_; }
    void set_softness(Vec2 softness) { softness_ = softness; }

private:
    Vec2 clip_offset_{};
    Vec2 softness_{};
    Rect own_rect_{};
    bool has_own_rect_ = false;
};

}  // namespace engine
