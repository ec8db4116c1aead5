/*
 * Computes placements straight from anchors, pivots and transforms, with no stored layout, so
 * results are current between canvas layouts. A parent's rectangle gives the anchor point, the
 * child's transform is added to it, and relative_placement() chains these steps up to an ancestor.
 */
#include "engine/ui/ui_layout.hpp"

#include "engine/ui/ui_clip_panel.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

Widget* widget_of(const GameObject& object) { return object.get_component<Widget>(); }

Rect anchor_rect(const GameObject& object) {
    const Widget* widget = widget_of(object);
    return widget ? widget->local_rect() : Rect{};
}

Vec2 anchor_point(const GameObject& child, const Rect& parent_rect) { return anchor_point(widget_of(child), parent_rect); }

Vec2 anchor_point(const Widget* widget, const Rect& parent_rect) {
    if (!widget) return parent_rect.center();
    const Anchor& anchor = widget->anchor();
    Vec2 point = parent_rect.center();
    switch (anchor.horizontal) {
        case HAnchor::Left: point.x = parent_rect.min.x; break;
        case HAnchor::Center: break;
        case HAnchor::Right: point.x = parent_rect.max.x; break;
        // The left edge sits `left` inside the parent, and the origin is a pivot's share of the
        // width further in: -200 + 10 + 0.5 * 380 = 0.
        case HAnchor::Stretch: point.x = parent_rect.min.x + anchor.left + widget->pivot().x * widget->size().x; break;
    }
    switch (anchor.vertical) {
        case VAnchor::Bottom: point.y = parent_rect.min.y; break;
        case VAnchor::Center: break;
        case VAnchor::Top: point.y = parent_rect.max.y; break;
        case VAnchor::Stretch: point.y = parent_rect.min.y + anchor.bottom + widget->pivot().y * widget->size().y; break;
    }
    return point;
}

Affine2 local_placement(const GameObject& child, const Rect& parent_rect) {
    return local_placement(child, widget_of(child), parent_rect);
}

Affine2 local_placement(const GameObject& child, const Widget* widget, const Rect& parent_rect) {
    const Transform& t = child.transform();
    Vec3 scale = t.local_scale();
    // The local position is an offset from the anchor point, so it moves with the parent's edges
    // when the parent is resized.
    return Affine2::placement(anchor_point(widget, parent_rect) + t.local_position().xy(), t.local_rotation(),
                              {scale.x, scale.y});
}

Affine2 local_placement(const GameObject& child) {
    GameObject* parent = child.parent();
    return local_placement(child, parent ? anchor_rect(*parent) : Rect{});
}

Affine2 child_frame(const GameObject& parent) {
    const UiClipPanel* clip = parent.get_component<UiClipPanel>();
    // A disabled clip panel shifts nothing.
    return clip && clip->enabled() ? Affine2::translation(-clip->clip_offset()) : Affine2{};
}

Affine2 relative_placement(const GameObject& descendant, const GameObject& ancestor) {
    if (&descendant == &ancestor) return {};
    const GameObject* parent = descendant.parent();
    // Reached only when `ancestor` is not above the object; the result is then relative to the
    // root's surroundings, with no error reported.
    if (!parent) return local_placement(descendant);
    // Applied right to left: into the parent's child frame, through the clip shift into the
    // parent's own space, then on upwards.
    return relative_placement(*parent, ancestor) * child_frame(*parent) * local_placement(descendant);
}

bool is_below(const GameObject& object, const GameObject& ancestor) {
    // The walk starts at the parent, so an object is not below itself.
    for (const GameObject* at = object.parent(); at; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

}  // namespace engine
