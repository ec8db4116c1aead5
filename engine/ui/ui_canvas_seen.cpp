// What a canvas saw of its tree at its last layout, and whether the tree still looks so: the
// part of the layout's input whose owners (game objects, transforms, components) report no
// changes. The widgets' own values are not here: they mark the canvas themselves. The record
// also keeps each object's widget, clip panel and canvas, so a layout of a tree whose objects
// kept their components looks none of them up again.

#include <typeinfo>

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_clip_panel.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {
namespace {

// Whether the layout walks into the object. The canvas's own object always: its children's
// flags decide for them.
bool walks_into(const GameObject& object, bool is_canvas) {
    return is_canvas || (object.active_in_hierarchy() && !object.destroy_pending());
}

}  // namespace

bool UiCanvas::components_as_seen(const GameObject& object, const SeenObject& seen,
                                  const std::vector<SeenComponent>& components) const {
    if (object.component_count() != seen.components) return false;
    for (std::size_t i = 0; i < seen.components; ++i) {
        const Component& now = object.component(i);
        if (!(SeenComponent{&now, &typeid(now)} == components[seen.first_component + i])) return false;
    }
    // The lookups skip what is being destroyed.
    return !(seen.widget && seen.widget->destroy_pending()) && !(seen.clip && seen.clip->destroy_pending()) &&
           !(seen.canvas && seen.canvas->destroy_pending());
}

void UiCanvas::note_object(GameObject& object, SeenObject& seen, const SeenObject* before, std::size_t index) {
    seen.object = &object;
    seen.walked = walks_into(object, &object == &game_object());
    if (!seen.walked) return;
    seen.first_component = seen_components_.size();
    seen.components = object.component_count();
    for (std::size_t i = 0; i < seen.components; ++i) {
        const Component& component = object.component(i);
        seen_components_.push_back({&component, &typeid(component)});
    }
    if (before && before->object == &object && before->walked &&
        components_as_seen(object, *before, seen_components_before_)) {
        seen.canvas = before->canvas;
        seen.widget = before->widget;
        seen.clip = before->clip;
    } else {
        seen.canvas = object.get_component<UiCanvas>();
        seen.widget = widget_of(object);
        seen.clip = object.get_component<UiClipPanel>();
    }
    seen.widget_enabled = seen.widget && seen.widget->enabled();
    // Where its marks find it; a canvas's own marks, and those of a tree of its own, lay all out.
    if (seen.widget) seen.widget->recorded_at_ = seen.canvas ? Widget::kNotRecorded : index;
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
    // The last record helps where the tree kept its shape: an object at the same place in it
    // with the same components keeps what was looked up for it.
    seen_before_.swap(seen_);
    seen_components_before_.swap(seen_components_);
    seen_.clear();
    seen_components_.clear();
    const SeenObject before_self = seen_self_;
    seen_self_ = SeenObject{};
    note_object(game_object(), seen_self_, &before_self, Widget::kNotRecorded);
    note_children(game_object());
    seen_self_.subtree_end = seen_.size();
}

void UiCanvas::note_children(GameObject& parent) {
    for (std::size_t i = 0; i < parent.child_count(); ++i) {
        GameObject& child = parent.child(i);
        const std::size_t index = seen_.size();
        seen_.emplace_back();
        note_object(child, seen_[index], index < seen_before_.size() ? &seen_before_[index] : nullptr, index);
        if (seen_[index].walked && !seen_[index].canvas) note_children(child);
        seen_[index].subtree_end = seen_.size();
    }
}

UiCanvas::Difference UiCanvas::object_as_seen(const GameObject& object, SeenObject& seen) const {
    const bool walked = walks_into(object, &object == &game_object());
    if (&object != seen.object || walked != seen.walked) return Difference::Objects;
    if (!walked) return Difference::None;
    if (!components_as_seen(object, seen, seen_components_)) return Difference::Objects;
    if (seen.canvas && seen.canvas != this) return Difference::None;  // a tree of its own: only its presence counts
    if (seen.widget) {
        // A widget this layout did not place is a new one at an old one's address.
        const WidgetLayout& at = seen.widget->layout();
        if (seen.widget->enabled() != seen.widget_enabled || !at.placed || at.canvas != this) return Difference::Objects;
    }
    if (object.child_count() != seen.children) return Difference::Objects;
    if (seen.clip && seen.clip->enabled() != seen.clip_enabled) return Difference::Objects;
    // Where it is: placed again, with its subtree, from the frame its parent gave it.
    const Transform& placed = object.transform();
    Difference found = Difference::None;
    auto update = [&found](auto& kept, const auto& now) {
        if (kept == now) return;
        kept = now;
        found = Difference::Placement;
    };
    update(seen.position, placed.local_position());
    update(seen.rotation, placed.local_rotation());
    update(seen.scale, placed.local_scale());
    if (seen.clip) {
        update(seen.clip_offset, seen.clip->clip_offset());
        update(seen.clip_has_own_rect, seen.clip->has_own_rect());
        update(seen.clip_rect, seen.clip->own_rect());
    }
    return found;
}

bool UiCanvas::tree_as_seen() {
    std::size_t at = 0;
    // The canvas's own placement is not used: only whether it kept its objects counts.
    if (object_as_seen(game_object(), seen_self_) == Difference::Objects) return false;
    return children_as_seen(game_object(), at) && at == seen_.size();
}

bool UiCanvas::children_as_seen(const GameObject& parent, std::size_t& at) {
    for (std::size_t i = 0; i < parent.child_count(); ++i) {
        if (at >= seen_.size()) return false;
        const std::size_t index = at++;
        SeenObject& seen = seen_[index];
        const GameObject& child = parent.child(i);
        const Difference difference = object_as_seen(child, seen);
        if (difference == Difference::Objects) return false;
        if (difference == Difference::Placement) changed_.push_back(index);
        if (seen.walked && !seen.canvas && !children_as_seen(child, at)) return false;
    }
    return true;
}

}  // namespace engine
