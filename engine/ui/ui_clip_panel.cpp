/*
 * Chooses the rectangle that UiCanvas clips children to: an explicitly set one wins over the
 * widget's, and with neither a default Rect is returned.
 */
#include "engine/ui/ui_clip_panel.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

Rect UiClipPanel::clip_rect() const {
    if (has_own_rect_) return own_rect_;
    const Widget* widget = game_object().get_component<Widget>();
    return widget ? widget->local_rect() : Rect{};
}

void UiClipPanel::set_clip_rect(const Rect& rect) {
    own_rect_ = rect;
    has_own_rect_ = true;
}

}  // namespace engine
