// What a canvas saw of its tree at its last layout, and whether the tree still looks so: the
// part of the layout's input whose owners (game objects, transforms, components) report no
// changes. The widgets' own values are not here: they mark the canvas themselves.

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_clip_panel.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {

void UiCanvas::note_object(const GameObject& object, SeenObject& seen) {
    seen.object = &object;
    seen.walked = object.active_in_hierarchy() && !object.destroy_pending();
    if (!seen.walked) return;
    seen.components = object.component_count();
    for (std::size_t i = 0; i < seen.components; ++i) seen_components_.push_back(&object.component(i));
    seen.canvas = object.get_component<UiCanvas>();
    seen.widget = widget_of(object);
    seen.widget_enabled = seen.widget && seen.widget->enabled();
    seen.clip = object.get_component<UiClipPanel>();
    if (seen.clip) {
        seen.clip_enabled = seen.clip->enabled();
        seen.clip_offset = seen.clip->clip_offset();
        seen.clip_has_own_rect = seen.clip->has_own_rect();
        seen.clip_rect = seen.clip->own_rect();
    }
    const Transform& placed = object.transform();
    seen.position = placed.local_position();
    seen.rotation = placed.local_rotation();
    seen.scale = placed.local_scale();
    seen.children = object.child_count();
}

void UiCanvas::note_tree() {
    seen_.clear();
    seen_components_.clear();
    seen_self_ = SeenObject{};
    note_object(game_object(), seen_self_);
    seen_self_.canvas = this;
    if (seen_self_.walked) note_children(game_object());
}

void UiCanvas::note_children(const GameObject& parent) {
    for (std::size_t i = 0; i < parent.child_count(); ++i) {
        const GameObject& child = parent.child(i);
        const std::size_t index = seen_.size();
        seen_.emplace_back();
        note_object(child, seen_[index]);
        if (seen_[index].walked && !seen_[index].canvas) note_children(child);
    }
}

bool UiCanvas::object_as_seen(const GameObject& object, const SeenObject& seen, std::size_t& component_at) const {
    const bool walked = object.active_in_hierarchy() && !object.destroy_pending();
    if (&object != seen.object || walked != seen.walked) return false;
    if (!walked) return true;
    if (object.component_count() != seen.components) return false;
    for (std::size_t i = 0; i < seen.components; ++i)
        if (&object.component(i) != seen_components_[component_at++]) return false;
    if (seen.canvas && seen.canvas->destroy_pending()) return false;
    if (seen.canvas && seen.canvas != this) return true;  // a tree of its own: only its presence counts
    if (seen.widget) {
        // A widget this layout did not place is a new one at an old one's address.
        const WidgetLayout& at = seen.widget->layout();
        if (seen.widget->destroy_pending() || seen.widget->enabled() != seen.widget_enabled || !at.placed ||
            at.canvas != this)
            return false;
    }
    if (seen.clip &&
        (seen.clip->destroy_pending() || seen.clip->enabled() != seen.clip_enabled ||
         seen.clip->clip_offset() != seen.clip_offset || seen.clip->has_own_rect() != seen.clip_has_own_rect ||
         seen.clip->own_rect() != seen.clip_rect))
        return false;
    const Transform& placed = object.transform();
    return placed.local_position() == seen.position && placed.local_rotation() == seen.rotation &&
           placed.local_scale() == seen.scale && object.child_count() == seen.children;
}

bool UiCanvas::tree_as_seen() const {
    std::size_t at = 0, component_at = 0;
    if (!object_as_seen(game_object(), seen_self_, component_at)) return false;
    return !seen_self_.walked || (children_as_seen(game_object(), at, component_at) && at == seen_.size());
}

bool UiCanvas::children_as_seen(const GameObject& parent, std::size_t& at, std::size_t& component_at) const {
    for (std::size_t i = 0; i < parent.child_count(); ++i) {
        if (at >= seen_.size()) return false;
        const SeenObject& seen = seen_[at++];
        const GameObject& child = parent.child(i);
        if (!object_as_seen(child, seen, component_at)) return false;
        if (seen.walked && !seen.canvas && !children_as_seen(child, at, component_at)) return false;
    }
    return true;
}

}  // namespace engine
