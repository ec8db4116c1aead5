/*
 * Moves a content object inside a view by dragging, flicking, gliding to a target and springing
 * back. Drag events move the content at once and add up their steps; Update() turns that sum into
 * a velocity, and after the drag runs either a glide or coasting followed by spring-back.
 * Distances and bounds are measured in the view's own space, y up, and content_step() converts
 * them to the frame of the content's local position.
 */
#include "engine/ui/ui_scroll_view.hpp"

#include <cmath>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ease.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/widget.hpp"

namespace engine {
namespace {
constexpr float kAtRest = 0.01f;  // canvas pixels: closer than this counts as in place
constexpr float kStopSpeed = 1;   // canvas pixels per second: slower than this stops

// Snaps rounding noise to exactly zero, so that callers can compare an offset with Vec2{} to learn
// whether the content is in place.
float tidy(float v) { return std::fabs(v) < kAtRest ? 0.0f : v; }

// Widgets of the active subtree, united, in `view`'s space.
void unite_widgets(const GameObject& object, const GameObject& view, Rect& bounds, bool& any) {
    // A disabled or empty widget adds nothing itself, but its active children are still visited.
    if (const Widget* widget = widget_of(object); widget && widget->enabled() && !widget->local_rect().empty()) {
        Rect r = relative_placement(object, view).bounds_of(widget->local_rect());
        // The first rectangle replaces the default one, which would otherwise pull the origin into
        // the bounds.
        bounds = any ? bounds.united(r) : r;
        any = true;
    }
    for (std::size_t i = 0; i < object.child_count(); ++i)
        if (const GameObject& child = object.child(i); child.active_self()) unite_widgets(child, view, bounds, any);
}
}  // namespace

void UiScrollView::set_content(GameObject* content) {
    // Null is accepted and clears the content. Being below the view also means the content has a
    // parent, which content_step() dereferences.
    if (content && !is_below(*content, game_object())) {
        log::error("scroll view '", game_object().name(), "': content '", content->name(), "' is not below it");
        return;
    }
    content_ = content;
}

void UiScrollView::set_movement(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

void UiScrollView::set_deceleration_rate(float kept_per_second) { deceleration_rate_ = clamp01(kept_per_second); }

void UiScrollView::set_elastic_return_rate(float per_second) {
    elastic_return_rate_ = per_second > 0 ? per_second : 0;
}

Rect UiScrollView::view_rect() const {
    const Widget* widget = widget_of(game_object());
    return widget ? widget->local_rect() : Rect{};
}

Rect UiScrollView::content_bounds() const {
    const GameObject* content = content_.get();
    if (!content) return {};
    Rect bounds;
    bool any = false;
    unite_widgets(*content, game_object(), bounds, any);
    if (any) return bounds;
    // With no widget to measure, the content counts as a point at its origin.
    Vec2 origin = relative_placement(*content, game_object()).apply({0, 0});
    return {origin, origin};
}

// The move, in view space, that would bring the content back within bounds; zero when it is in
// place or the axis does not scroll.
Vec2 UiScrollView::restrict_offset() const {
    if (!content_) return {};
    const Rect view = view_rect(), content = content_bounds();
    Vec2 off{};
    if (horizontal_) {
        // Content narrower than the view is held at the left edge: with view min.x -100 and
        // content min.x -80, the offset is -20. Wider content is moved only when a gap shows at
        // either side.
        if (content.width() <= view.width() || content.min.x > view.min.x) off.x = view.min.x - content.min.x;
        else if (content.max.x < view.max.x) off.x = view.max.x - content.max.x;
    }
    if (vertical_) {
        // Short content is held at the top, which is max.y as y points up.
        if (content.height() <= view.height() || content.max.y < view.max.y) off.y = view.max.y - content.max.y;
        else if (content.min.y > view.min.y) off.y = view.min.y - content.min.y;
    }
    return {tidy(off.x), tidy(off.y)};
}

Vec2 UiScrollView::offset_from_center(const GameObject& object) const {
    const Widget* widget = widget_of(object);
    Vec2 local_center = widget ? widget->local_rect().center() : Vec2{};
    return relative_placement(object, game_object()).apply(local_center) - view_rect().center();
}

Vec2 UiScrollView::canvas_to_view(Vec2 canvas_vector) const {
    const UiCanvas* canvas = game_object().get_component_in_parent<UiCanvas>();
    if (!canvas) return canvas_vector;
    // A view scaled to zero has no inverse; the movement is then dropped.
    std::optional<Affine2> back = relative_placement(game_object(), canvas->game_object()).inverse();
    return back ? back->apply_vector(canvas_vector) : Vec2{};
}

Vec2 UiScrollView::content_step(Vec2 view_delta) const {
    const GameObject* content = content_.get();
    if (!content) return {};
    const GameObject& parent = *content->parent();
    // Undoes the parent's placement and clip shift: under a parent scaled by 2, a view step of 10
    // becomes a local step of 5. Locked axes are masked out before the conversion.
    std::optional<Affine2> back = (relative_placement(parent, game_object()) * child_frame(parent)).inverse();
    return back ? back->apply_vector(masked(view_delta)) : Vec2{};
}

void UiScrollView::move_content(Vec2 view_delta) {
    GameObject* content = content_.get();
    if (!content) return;
    Vec2 step = content_step(view_delta);
    Transform& placed = content->transform();
    placed.set_local_position(placed.local_position() + Vec3(step, 0));
}

void UiScrollView::stop_motion() {
    velocity_ = {};
    centering_ = false;
}

bool UiScrollView::is_moving() const {
    // An elastic view at rest but out of bounds still counts as moving, since spring_back() has
    // work left.
    return dragging_ || centering_ || velocity_ != Vec2{} || (bounds_ == ScrollBounds::Elastic && restrict_offset() != Vec2{});
}

void UiScrollView::glide_to(Vec2 content_position) {
    GameObject* content = content_.get();
    if (!content) return;
    Transform& placed = content->transform();
    // Leftover speed would otherwise resume coasting once the glide ends.
    velocity_ = {};
    if (center_seconds_ <= 0) {
        centering_ = false;
        placed.set_local_position({content_position.x, content_position.y, placed.local_position().z});
        return;
    }
    centering_ = true;
    centering_elapsed_ = 0;
    centering_from_ = placed.local_position().xy();
    centering_to_ = content_position;
}

void UiScrollView::reset_position() {
    stop_motion();
    if (!content_) return;
    const Rect view = view_rect(), content = content_bounds();
    // Lines up the top-left corners; move_content() leaves a locked axis alone.
    move_content({view.min.x - content.min.x, view.max.y - content.max.y});
}

void UiScrollView::center_on(GameObject& child, bool instant) {
    GameObject* content = content_.get();
    if (!content || (&child != content && !is_below(child, *content))) {
        log::warn("scroll view '", game_object().name(), "' cannot centre on '", child.name(), "': not in its content");
        return;
    }
    // The content moves against the child's offset: a child 50 right of the centre needs the
    // content 50 further left.
    Vec2 target = content->transform().local_position().xy() + content_step(-offset_from_center(child));
    if (instant) {
        float saved = center_seconds_;
        // A zero duration makes glide_to() place the content at once; the real duration is put
        // back afterwards.
        center_seconds_ = 0;
        glide_to(target);
        center_seconds_ = saved;
        return;
    }
    glide_to(target);
}

void UiScrollView::restrict_within_bounds(bool instant) {
    Vec2 off = restrict_offset();
    if (off == Vec2{} || !content_) return;
    if (instant) {
        stop_motion();
        move_content(off);
        return;
    }
    glide_to(content_->transform().local_position().xy() + content_step(off));
}

void UiScrollView::on_pointer_down(const UiPointerEvent& /*event*/) { stop_motion(); }

void UiScrollView::on_drag_begin(const UiPointerEvent& /*event*/) {
    stop_motion();
    dragging_ = true;
    dragged_this_frame_ = {};
    on_drag_started.invoke(*this);
}

void UiScrollView::on_drag(const UiPointerEvent& event) {
    if (!dragging_) return;
    Vec2 step = masked(canvas_to_view(event.canvas_delta));
    if (bounds_ == ScrollBounds::Elastic) {
        // Pulling further out of bounds meets resistance.
        Vec2 out = restrict_offset();
        // Opposite signs mean the step leads away from the bounds: if the way back is -20, a step
        // of +10 is halved to 5, while a step of -10 stays whole.
        if (out.x * step.x < 0) step.x *= 0.5f;
        if (out.y * step.y < 0) step.y *= 0.5f;
    }
    move_content(step);
    if (bounds_ == ScrollBounds::Clamped) move_content(restrict_offset());
    // Several drag events can arrive in one frame, so their steps are summed until Update() reads
    // them.
    dragged_this_frame_ += step;
}

void UiScrollView::on_drag_end(const UiPointerEvent& /*event*/) {
    if (!dragging_) return;
    dragging_ = false;
    // With momentum on, the speed last worked out by Update() stays and carries over into coast().
    if (!momentum_) velocity_ = {};
    on_drag_finished.invoke(*this);
}

void UiScrollView::OnDisable() {
    dragging_ = false;
    stop_motion();
}

void UiScrollView::Update() {
    const float dt = static_cast<float>(time().real_delta_time());
    if (dt <= 0) return;
    if (dragging_) {
        // At a steady 500 pixels per second this reads 250, 375, 437.5 and so on. A frame without
        // movement halves it, so holding still before letting go fades the flick.
        velocity_ = (velocity_ + dragged_this_frame_ / dt) * 0.5f;  // smoothed over the last frames
        dragged_this_frame_ = {};
        return;
    }
    if (centering_) {
        centering_elapsed_ += dt;
        float t = center_seconds_ > 0 ? clamp01(centering_elapsed_ / center_seconds_) : 1.0f;
        // Worked out from the fixed start and end rather than step by step, so frame times add no
        // drift.
        Vec2 at = centering_from_ + (centering_to_ - centering_from_) * ease(Ease::CubicOut, t);
        if (GameObject* content = content_.get()) {
            Transform& placed = content->transform();
            placed.set_local_position({at.x, at.y, placed.local_position().z});
        }
        if (t >= 1) centering_ = false;
        // Coasting and spring-back wait until the glide is over, or they would pull against it.
        return;
    }
    coast(dt);
    spring_back(dt);
}

void UiScrollView::coast(float seconds) {
    if (velocity_ == Vec2{}) return;
    move_content(velocity_ * seconds);
    if (bounds_ != ScrollBounds::Unrestricted) {
        Vec2 out = restrict_offset();
        if (bounds_ == ScrollBounds::Clamped) move_content(out);
        // At the edge the flick ends; an elastic view springs back from there.
        if (out.x != 0) velocity_.x = 0;
        if (out.y != 0) velocity_.y = 0;
    }
    // The rate is the share of speed kept per second, so the power makes slowing independent of
    // frame rate: a rate of 0.25 over half a second keeps half.
    velocity_ = velocity_ * std::pow(deceleration_rate_, seconds);
    if (velocity_.length() < kStopSpeed) velocity_ = {};
}

void UiScrollView::spring_back(float seconds) {
    if (bounds_ != ScrollBounds::Elastic) return;
    Vec2 out = restrict_offset();
    if (out == Vec2{}) return;
    // The exponential approach never quite arrives, so the last half pixel is closed in one step.
    // Before that, a return rate of 10 over 0.1 seconds closes about 63% of the gap.
    if (out.length() < 0.5f) move_content(out);
    else move_content(out * (1 - std::exp(-elastic_return_rate_ * seconds)));
}

}  // namespace engine
