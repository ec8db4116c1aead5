/*
 * Answers the end of a drag on the scroll view above by measuring the content's children against
 * the view's centre and scrolling to the closest one. The subscription lasts from enabling to
 * disabling.
 */
#include "engine/ui/ui_center_on_child.hpp"

#include <limits>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

void UiCenterOnChild::OnEnable() {
    view_ = game_object().get_component_in_parent<UiScrollView>();
    if (!view_) {
        log::warn("UiCenterOnChild on '", game_object().name(), "' has no scroll view above it");
        return;
    }
    // The listener captures this component, so OnDisable() has to take it off the view again.
    listener_ = view_->on_drag_finished.add([this](UiScrollView&) { recenter(); });
}

void UiCenterOnChild::OnDisable() {
    if (UiScrollView* view = view_.get()) view->on_drag_finished.remove(listener_);
    listener_ = 0;
}

GameObject* UiCenterOnChild::nearest_child() const {
    const UiScrollView* view = view_.get();
    const GameObject* content = view ? view->content() : nullptr;
    if (!content) return nullptr;
    GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < content->child_count(); ++i) {
        GameObject& child = content->child(i);
        if (!child.active_self() || child.destroy_pending()) continue;
        Vec2 off = view->offset_from_center(child);
        // An axis the view does not scroll counts as zero: in a horizontal view, offsets (30, 400)
        // beat (50, 0).
        Vec2 along{view->horizontal() ? off.x : 0, view->vertical() ? off.y : 0};
        float distance = along.length();
        // On a tie the earlier child wins.
        if (distance < best) {
            best = distance;
            nearest = &child;
        }
    }
    return nearest;
}

void UiCenterOnChild::recenter() {
    if (GameObject* child = nearest_child()) center_on(*child);
}

void UiCenterOnChild::center_on(GameObject& child, bool instant) {
    UiScrollView* view = view_.get();
    if (!view) return;
    view->center_on(child, instant);
    // Set before the event, so listeners asking for centered_object() already get this child.
    centered_ = &child;
    on_center.invoke(child);
}

}  // namespace engine
