/*
 * Turns raw pointer events into hover, press, drag and click callbacks on the targets under them.
 * Each event lays the canvases out, finds the topmost widget hit and climbs from it to a target; a
 * press then stays bound to the targets and canvas found at its start. Per-pointer state lives in
 * one list that callbacks may change by sending further events. So handlers run on copied
 * references, and a pointer is looked up again by id where its state is needed after the release
 * or hover callbacks.
 */
#include "engine/ui/ui_input.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_fallthrough.hpp"
#include "engine/ui/ui_key_shortcut.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

// Climbing lets a label or icon pass its hit to the button that holds it. The canvas's own object
// is still examined before the walk stops, so a target on it can answer, but nothing above it can.
UiPointerTarget* pointer_target_above(const GameObject* object, bool for_drag) {
    for (const GameObject* at = object; at; at = at->parent()) {
        for (UiPointerTarget* target : at->get_components<UiPointerTarget>())
            if (target->is_active_and_enabled() && (!for_drag || target->accepts_drag())) return target;
        if (at->get_component<UiCanvas>()) break;
    }
    return nullptr;
}

namespace {
UiPointerTarget* target_of(const Widget* hit, bool for_drag) {
    return hit ? pointer_target_above(&hit->game_object(), for_drag) : nullptr;
}
}  // namespace

// Centring on the visible part keeps the point tappable: a widget spanning x 1800 to 2000 on a
// 1920 wide screen gives 1860, not 1900.
std::optional<Vec2> tap_point(const Widget& widget) {
    const WidgetLayout& at = widget.layout();
    if (!at.visible || !at.canvas) return std::nullopt;
    Rect on_screen = at.screen_visible_rect.intersect({{0, 0}, at.canvas->screen_size()});
    if (on_screen.empty()) return std::nullopt;
    return on_screen.center();
}

namespace {

bool hits(const Widget& widget, Vec2 point, bool transparent_blocks) {
    const WidgetLayout& at = widget.layout();
    if (!widget.raycast_target() || !at.visible) return false;
    if (!transparent_blocks && at.world_alpha <= 0) return false;
    if (at.clipped && !at.screen_clip.contains(point)) return false;
    // The point is taken into the widget's own space, where the rectangle is upright whatever its
    // rotation. A transform without an inverse counts as a miss.
    std::optional<Affine2> local = at.screen_from_local.inverse();
    return local && at.local_rect.contains(local->apply(point));
}
}  // namespace

UiInput::Hit UiInput::hit_test(Vec2 screen_point) {
    lay_out();
    return find_hit(screen_point);
}

// Goes through canvases and their draw lists backwards, so the first match is the one drawn last.
// It reads the layout as it stands; callers run lay_out() first.
UiInput::Hit UiInput::find_hit(Vec2 screen_point) const {
    std::vector<UiCanvas*> canvases = UiCanvas::canvases_in_draw_order(world_);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<Widget*>& list = (*canvas)->draw_list();
        for (auto widget = list.rbegin(); widget != list.rend(); ++widget)
            if (hits(**widget, screen_point, transparent_blocks_)) return {*widget, *canvas};
    }
    return {};
}

UiFallthrough* UiInput::fallthrough() const { return world_.instance<UiFallthrough>(); }
void UiInput::lay_out() {
    for (UiCanvas* canvas : UiCanvas::canvases_in_draw_order(world_)) canvas->update_layout();
}

// The tap may land on a child widget and still count, because target_of() climbs from the hit to
// its nearest target. A target with no widget on its own object is never reachable.
bool UiInput::reaches_as_laid_out(const UiPointerTarget& target) const {
    const Widget* widget = target.game_object().get_component<Widget>();
    std::optional<Vec2> point = widget ? tap_point(*widget) : std::nullopt;
    return point && target_of(find_hit(*point).widget, false) == &target;
}

bool UiInput::reaches(const UiPointerTarget& target) {
    lay_out();
    return reaches_as_laid_out(target);
}

UiCanvas* UiInput::top_canvas() const {
    std::vector<UiCanvas*> canvases = UiCanvas::canvases_in_draw_order(world_);
    return canvases.empty() ? nullptr : canvases.back();
}

// Adding an entry can move the others in memory, so a reference obtained earlier must not be used
// after a call that may add or remove pointers.
UiInput::Pointer& UiInput::pointer(int id) {
    if (Pointer* found = find_pointer(id)) return *found;
    pointers_.push_back(Pointer{});
    pointers_.back().id = id;
    return pointers_.back();
}

UiInput::Pointer* UiInput::find_pointer(int id) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

void UiInput::forget(int id) {
    std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
}

bool UiInput::pointer_is_down(int id) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id && p.down; });
}

UiPointerEvent UiInput::event_for(const Pointer& p, Vec2 screen_point, Widget* hit) const {
    UiPointerEvent event;
    event.pointer_id = p.id;
    event.screen_position = screen_point;
    event.hit = hit;
    // A press is measured in the canvas it began on, even while it crosses others. The top canvas
    // stands in when there is none.
    event.canvas = p.canvas.get() ? p.canvas.get() : top_canvas();
    if (event.canvas) {
        event.canvas_position = event.canvas->screen_to_canvas(screen_point);
        // Needs `last_screen` from the previous event, so callers build the event before they
        // overwrite it.
        event.canvas_delta = event.canvas_position - event.canvas->screen_to_canvas(p.last_screen);
        event.press_canvas_position = event.canvas->screen_to_canvas(p.press_screen);
    }
    return event;
}

// The new target is stored before either callback runs, so a nested event sees the current hover.
// `p` is not touched after the first callback, and `entered` is tested again because the exit
// handler may destroy it.
void UiInput::set_hover(Pointer& p, UiPointerTarget* target, const UiPointerEvent& event) {
    if (p.hover_target.get() == target) return;
    Ref<UiPointerTarget> old = p.hover_target;
    p.hover_target = target;
    Ref<UiPointerTarget> entered(target);
    if (old) old->on_pointer_exit(event);
    if (entered) entered->on_pointer_enter(event);
}

void UiInput::pointer_down(int id, Vec2 screen_point) {
    clear_focus();  // the player reached for the mouse (or the screen): the keyboard's ring goes
    // A second down without an up between ends the first press as cancelled, so its targets are
    // released and get no click.
    if (Pointer* old = find_pointer(id); old && old->down) finish(*old, old->last_screen, true);
    pointer_position_ = screen_point;
    ++press_edges_;
    Hit hit = hit_test(screen_point);
    Pointer& p = pointer(id);
    p.down = true;
    p.beyond_threshold = p.dragging = false;
    // A widget without a pointer target still keeps the press from the world; only a hit on no
    // widget passes it on.
    UiFallthrough* world_side = hit.widget ? nullptr : fallthrough();
    p.to_world = world_side != nullptr;
    p.press_screen = p.last_screen = screen_point;
    p.canvas = hit.canvas ? hit.canvas : top_canvas();
    UiPointerEvent event = event_for(p, screen_point, hit.widget);
    Ref<UiPointerTarget> press(target_of(hit.widget, false));
    // The two differ for a button inside a scroll view: the button is pressed while the view waits
    // to see whether the press becomes a drag. Both hear the press go down.
    Ref<UiPointerTarget> drag(target_of(hit.widget, true));
    p.press_target = press;
    p.drag_target = drag;
    set_hover(p, press.get(), event);
    if (press) press->on_pointer_down(event);
    if (drag && drag != press) drag->on_pointer_down(event);
    if (world_side) world_side->fallthrough_down(id, screen_point);
}

void UiInput::pointer_move(int id, Vec2 screen_point) {
    pointer_position_ = screen_point;
    clear_focus();
    Hit hit = hit_test(screen_point);
    Pointer* found = find_pointer(id);
    if (!found) {
        if (id != 0) return;  // a touch that never went down
        found = &pointer(0);
        found->press_screen = found->last_screen = screen_point;
    }
    UiPointerEvent event = event_for(*found, screen_point, hit.widget);
    found->last_screen = screen_point;
    set_hover(*found, target_of(hit.widget, false), event);

    Pointer* p = find_pointer(id);  // the hover callbacks may have moved things
    if (!p || !p->down) return;
    if (p->dragging) {
        if (Ref<UiPointerTarget> drag = p->drag_target) drag->on_drag(event);
        return;
    }
    // Measured straight from the press point, not along the path. With the default threshold of 8,
    // a move of 6 across and 6 down (about 8.5) starts a drag, while exactly 8 does not. Once
    // passed, moving back does not undo it.
    if (!p->beyond_threshold && (event.canvas_position - event.press_canvas_position).length() > drag_threshold_)
        begin_drag(*p, event);
    if (p->to_world)
        if (UiFallthrough* world_side = fallthrough()) world_side->fallthrough_move(id, screen_point);
}

void UiInput::begin_drag(Pointer& p, UiPointerEvent event) {
    // Set even when nothing can be dragged, because finish() uses it to refuse the click.
    p.beyond_threshold = true;
    Ref<UiPointerTarget> drag = p.drag_target;
    if (!drag || !drag->is_active_and_enabled()) return;
    p.dragging = true;
    Ref<UiPointerTarget> press = p.press_target;
    if (press && press != drag) {
        p.press_target.reset();  // a list took the gesture: the button under the finger lets go
        press->on_pointer_up(event, false);
    }
    if (drag) drag->on_drag_begin(event);
    // The first drag step covers the distance used up by the threshold, so the dragged content
    // does not lag behind the pointer.
    event.canvas_delta = event.canvas_position - event.press_canvas_position;  // the whole way so far
    if (drag) drag->on_drag(event);
}

void UiInput::pointer_up(int id, Vec2 screen_point) {
    pointer_position_ = screen_point;
    if (Pointer* p = find_pointer(id); p && p->down) finish(*p, screen_point, false);
}

void UiInput::pointer_cancel(int id) {
    Pointer* p = find_pointer(id);
    if (!p) return;
    if (p->down) {
        finish(*p, p->last_screen, true);
        return;
    }
    // A pointer that is only hovering has no press to end; its target gets the exit and the entry
    // is dropped.
    UiPointerEvent event = event_for(*p, p->last_screen, nullptr);
    set_hover(*p, nullptr, event);
    forget(id);
}

void UiInput::finish(Pointer& p, Vec2 screen_point, bool cancelled) {
    ++press_edges_;
    Hit hit = cancelled ? Hit{} : hit_test(screen_point);
    UiPointerEvent event = event_for(p, screen_point, hit.widget);
    Ref<UiPointerTarget> under(target_of(hit.widget, false));  // the handlers below may destroy it
    const int id = p.id;
    const bool dragging = p.dragging, moved = p.beyond_threshold, to_world = p.to_world;
    // For the world, a release far from the press with no moves reported between is no tap either.
    const bool world_dragged =
        moved || (event.canvas_position - event.press_canvas_position).length() > drag_threshold_;
    Ref<UiPointerTarget> press = p.press_target, drag = p.drag_target;
    // The press is cleared before any handler runs, so a handler that sends pointer events finds
    // this pointer already up. From here on only the local copies describe the finished press.
    p.down = p.dragging = p.beyond_threshold = p.to_world = false;
    p.last_screen = screen_point;
    p.press_target.reset();
    p.drag_target.reset();

    if (dragging && drag) drag->on_drag_end(event);
    if (press && press->is_active_and_enabled()) {
        bool over = !cancelled && under && under == press;
        press->on_pointer_up(event, over);
        // A click needs the release over the same target and a press that never passed the
        // threshold. `press` is tested again because its up handler may have destroyed it.
        if (over && !moved && press) press->on_pointer_click(event);
    }
    if (drag && drag != press) drag->on_pointer_up(event, false);  // it heard the press go down
    if (to_world) {
        if (UiFallthrough* world_side = fallthrough()) {
            if (cancelled) world_side->fallthrough_cancel(id);
            else world_side->fallthrough_up(id, screen_point, world_dragged);
        }
    }

    // The handlers may have removed or moved the entry, so `p` is no longer used.
    Pointer* still = find_pointer(id);
    if (!still) return;
    if (id == 0 && !cancelled) {
        set_hover(*still, under.get(), event);  // the mouse stays where it is
        return;
    }
    // A lifted touch no longer points anywhere, and neither does a cancelled pointer, so both lose
    // their hover and their entry.
    set_hover(*still, nullptr, event);
    forget(id);
}

void UiInput::screen_resized(Vec2 screen_pixels) {
    screen_size_ = screen_pixels;
    has_screen_size_ = true;
    // Reaches only the canvases that exist now, which is why the size is also stored above.
    for (UiCanvas* canvas : world_.find_objects_of_type<UiCanvas>(true)) canvas->set_screen_size(screen_pixels);
}

}  // namespace engine
