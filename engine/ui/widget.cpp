/*
 * Holds a widget's size, pivot, anchor, depth and alpha, and tells the canvas when a change to
 * them calls for a new layout. Setters reach that canvas through layout_, so before a canvas has
 * placed the widget they just store the value. Stretched sizes come back in through set_size,
 * under the same checks as a caller's.
 */
#include "engine/ui/widget.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/ui_canvas.hpp"

namespace engine {

void Widget::set_size(Vec2 size) {
    Vec2 clean{std::isfinite(size.x) ? std::max(0.0f, size.x) : 0.0f,
               std::isfinite(size.y) ? std::max(0.0f, size.y) : 0.0f};
    // Comparing the cleaned value matters: NaN never equals itself, so a raw one would mark the
    // layout on every call.
    if (clean == size_) return;
    size_ = clean;
    mark_layout_dirty();
    size_changed();
}

void Widget::mark_layout_dirty() const {
    if (layout_.canvas) layout_.canvas->mark_widget_changed(*this);
}

void Widget::set_pivot(Vec2 pivot) {
    if (pivot == pivot_) return;
    pivot_ = pivot;
    mark_layout_dirty();
}

void Widget::set_anchor(const Anchor& anchor) {
    anchor_ = anchor;
    mark_layout_dirty();
}

void Widget::set_anchor(HAnchor horizontal, VAnchor vertical) {
    anchor_.horizontal = horizontal;
    anchor_.vertical = vertical;
    mark_layout_dirty();
}

void Widget::set_depth(int depth) {
    if (depth == depth_) return;
    depth_ = depth;
    if (layout_.canvas) layout_.canvas->mark_layout_dirty();  // the drawing order changes
}

void Widget::set_alpha(float alpha) {
    const float clean = std::isfinite(alpha) ? clamp01(alpha) : 0.0f;
    if (clean == alpha_) return;
    alpha_ = clean;
    mark_layout_dirty();
}

Rect Widget::local_rect() const {
    // Size 100 × 40 with pivot (0.5, 0) starts at (-50, 0).
    Vec2 min{-pivot_.x * size_.x, -pivot_.y * size_.y};
    return Rect::from_size(min, size_);
}

UiCanvas* Widget::canvas() const { return game_object().get_component_in_parent<UiCanvas>(); }

void Widget::Awake() {
    for (Widget* other : game_object().get_components<Widget>())
        if (other != this) {
            log::warn("'", game_object().name(), "' has more than one widget (", type_name(), " and ",
                      other->type_name(), "); only the first is laid out");
            break;
        }
}

void Widget::apply_stretch(const Rect& parent_rect) {
    Vec2 stretched = size_;
    // A parent 300 wide with insets 10 and 20 gives 270; insets wider than the parent go negative
    // and set_size makes them 0.
    if (anchor_.horizontal == HAnchor::Stretch) stretched.x = parent_rect.width() - anchor_.left - anchor_.right;
    if (anchor_.vertical == VAnchor::Stretch) stretched.y = parent_rect.height() - anchor_.bottom - anchor_.top;
    set_size(stretched);
}

}  // namespace engine
