/*
 * Places the widgets below one canvas: each object gets its transform, alpha and clip from the
 * Frame its parent hands down. update_layout() chooses between two passes. The full one resets the
 * old layouts, records the tree in seen_ and walks it, filling draw_list_ and placed_. The partial
 * one places again only the subtrees marked by mark_widget_changed(), starting from the parent
 * frames kept in the record. In seen_ a subtree is one unbroken run, and subtree_end is the index
 * just past it.
 */
#include "engine/ui/ui_canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_clip_panel.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {
namespace {
// Sizes are divided by in scale(), and the scale in turn by the conversions, so zero, negative and
// non-finite values are refused and the previous size stays.
bool usable_size(Vec2 size) { return std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0; }

}  // namespace

UiCanvas::UiCanvas() : Widget(false) { refresh_scale(); }

UiCanvas::~UiCanvas() {
    // Widgets placed here that live on (moved to another canvas) must not mark this one.
    for (const Ref<Widget>& ref : placed_)
        if (Widget* widget = ref.get(); widget && widget != this && widget->layout_.canvas == this)
            widget->layout_ = WidgetLayout{};
}

void UiCanvas::set_virtual_size(Vec2 size) {
    if (!usable_size(size)) {
        log::error("canvas virtual size must be positive, got ", size.x, " x ", size.y);
        return;
    }
    virtual_size_ = size;
    refresh_scale();
}

void UiCanvas::set_screen_size(Vec2 pixels) {
    if (!usable_size(pixels)) {
        log::warn("ignoring a window size of ", pixels.x, " x ", pixels.y, " for the canvas");
        return;
    }
    screen_size_ = pixels;
    refresh_scale();
    // Laid out at once, where the other setters only mark the layout and leave it to the next
    // update_layout().
    update_layout();
}

void UiCanvas::set_scaling(CanvasScaling scaling) {
    scaling_ = scaling;
    refresh_scale();
}

void UiCanvas::set_text_measurer(const TextMeasurer* measurer) {
    if (measurer != text_measurer_) mark_layout_dirty();
    text_measurer_ = measurer;
}

void UiCanvas::set_sprite_sizes(const SpriteSizeProvider* provider) {
    if (provider != sprite_sizes_) mark_layout_dirty();
    sprite_sizes_ = provider;
}

// A virtual size of 1280 x 720 on a 1920 x 1440 screen gives 2 by height and 1.5 by width. The
// smaller one keeps the whole virtual area on screen and makes the canvas 1280 x 960.
float UiCanvas::scale() const {
    float by_height = screen_size_.y / virtual_size_.y;
    if (scaling_ == CanvasScaling::MatchHeight) return by_height;
    return std::min(screen_size_.x / virtual_size_.x, by_height);
}

Vec2 UiCanvas::canvas_size() const { return screen_size_ / scale(); }

void UiCanvas::refresh_scale() {
    float s = scale();
    // The canvas origin is the middle of the screen and its y points up, hence the -s. At scale
    // 1.5 on 1920 x 1440, canvas (100, 100) lands on screen (1110, 570).
    screen_from_canvas_ = Affine2{s, 0, 0, -s, screen_size_.x * 0.5f, screen_size_.y * 0.5f};
    mark_layout_dirty();
}

Vec2 UiCanvas::screen_to_canvas(Vec2 p) const {
    float s = scale();
    return {(p.x - screen_size_.x * 0.5f) / s, (screen_size_.y * 0.5f - p.y) / s};
}

Vec2 UiCanvas::canvas_to_screen(Vec2 p) const { return screen_from_canvas_.apply(p); }

void UiCanvas::Awake() {
    Widget::Awake();
    if (const UiInput* input = world().system<UiInput>(); input && input->has_screen_size())
        set_screen_size(input->screen_size());
}

void UiCanvas::LateUpdate() { update_layout(); }

void UiCanvas::mark_widget_changed(const Widget& widget) const {
    if (layout_dirty_) return;  // all of it is laid out anyway
    // The index may come from an earlier record, so it counts only if the entry there still points
    // to this widget.
    const std::size_t at = widget.recorded_at_;
    // The canvas's own, one the record does not know, or more marks than objects (a canvas
    // that is not laid out while its widgets change): all of it.
    if (at >= seen_.size() || seen_[at].widget != &widget || changed_.size() >= seen_.size()) {
        layout_dirty_ = true;
        changed_.clear();
        return;
    }
    changed_.push_back(at);
}

void UiCanvas::update_layout() {
    // The indexes in changed_ mean something only while the tree matches the record, so any
    // difference leads to the full pass.
    if (!layout_dirty_ && tree_as_seen()) {
        if (!changed_.empty()) place_changed();
        return;
    }
    // Cleared first: a size the pass itself changes marks the tree again (see place_object()).
    layout_dirty_ = false;
    changed_.clear();
    ++layouts_done_;
    widgets_placed_last_ = 0;
    // Widgets that have left this canvas lose their old layout here; one that another canvas has
    // placed since is left alone.
    for (const Ref<Widget>& ref : placed_)
        if (Widget* widget = ref.get(); widget && widget->layout_.canvas == this) widget->layout_ = WidgetLayout{};
    placed_.clear();
    draw_list_.clear();
    // Placing reads nothing the record holds and changes none of it, so it is made first and
    // the walk below uses what it looked up.
    note_tree();

    set_pivot({0.5f, 0.5f});
    set_size(canvas_size());
    place(*this, Affine2{}, alpha(), Frame{});
    walk(0, seen_.size(), Frame{Affine2{}, local_rect(), alpha(), false, Rect{}});
}

// drawing_order_ serves the whole recursion as a stack: each call adds its siblings at the end and
// cuts them off before returning. Positions are kept as indexes because the inner calls may grow
// the vector.
void UiCanvas::walk(std::size_t first, std::size_t end, const Frame& frame) {
    // Siblings by depth, then in sibling order (the sort is stable).
    const std::size_t from = drawing_order_.size();
    bool deep = false;
    // If the object at 0 has a subtree_end of 3, then 1 and 2 are below it and 3 is its next
    // sibling.
    for (std::size_t i = first; i < end; i = seen_[i].subtree_end) {
        const SeenObject& seen = seen_[i];
        if (!seen.walked || seen.canvas) continue;  // inactive, or a tree of its own
        drawing_order_.push_back(i);
        deep = deep || (seen.widget && seen.widget->depth() != 0);
    }
    const std::size_t to = drawing_order_.size();
    if (deep)
        std::stable_sort(drawing_order_.begin() + static_cast<std::ptrdiff_t>(from),
                         drawing_order_.end(), [this](std::size_t a, std::size_t b) {
                             auto depth = [this](std::size_t i) { return seen_[i].widget ? seen_[i].widget->depth() : 0; };
                             return depth(a) < depth(b);
                         });
    for (std::size_t k = from; k < to; ++k) {
        const std::size_t index = drawing_order_[k];
        // An object is listed before its children, and its whole subtree before the next sibling,
        // so depth orders siblings only and cannot lift a widget out of its parent's place.
        const Frame inner = place_object(index, frame, true);
        walk(index + 1, seen_[index].subtree_end, inner);
    }
    drawing_order_.resize(from);
}

UiCanvas::Frame UiCanvas::place_object(std::size_t index, const Frame& frame, bool listed) {
    SeenObject& seen = seen_[index];
    // Kept so that place_changed() can start at this object without going through its ancestors.
    seen.parent_frame = frame;
    GameObject& child = *seen.object;
    Widget* widget = seen.widget;
    if (widget) {
        const Vec2 size_before = widget->size();
        widget->apply_stretch(frame.rect);
        widget->refresh_size(*this);
        // A size the pass itself changed may change again in the next (a stretched widget
        // that also takes its picture's size): lay out again until the sizes hold still.
        if (widget->size() != size_before) mark_layout_dirty();
    }
    Affine2 to_canvas = frame.to_canvas * local_placement(child, widget, frame.rect);
    // Alpha multiplies down the tree: 0.4 inside a parent at 0.5 gives 0.2.
    float alpha = frame.alpha * (widget ? widget->alpha() : 1.0f);
    if (widget) place(*widget, to_canvas, alpha, frame, listed);

    // Below an object without a widget, children get a default Rect as their parent's, not the
    // rect of a widget further up.
    Frame inner{to_canvas, widget ? widget->local_rect() : Rect{}, alpha, frame.clipped, frame.screen_clip};
    if (const UiClipPanel* clip = seen.clip; clip && clip->enabled()) {
        const Rect clip_rect = clip->has_own_rect() ? clip->own_rect() : widget ? widget->local_rect() : Rect{};
        // The clip is the bounding box on screen, so a rotated panel clips to more than its own
        // outline. Nested clips can only narrow it.
        Rect panel = (screen_from_canvas_ * to_canvas).bounds_of(clip_rect);
        inner.screen_clip = frame.clipped ? frame.screen_clip.intersect(panel) : panel;
        inner.clipped = true;
        // Applied after the panel's rect is computed, so the offset moves the children while the
        // clip area stays put.
        inner.to_canvas = to_canvas * Affine2::translation(-clip->clip_offset());
    }
    return inner;
}

void UiCanvas::place_changed() {
    std::vector<std::size_t> changed;
    changed.swap(changed_);  // marks made while placing are for the next layout
    // Sorted, a parent comes before everything below it. With marks 7, 2 and 4, and the subtree of
    // 2 ending at 6, placing 2 covers 4 and only 7 is left. Repeated marks are skipped the same
    // way.
    std::sort(changed.begin(), changed.end());
    ++layouts_done_;
    widgets_placed_last_ = 0;
    // A subtree placed again takes the changed objects inside it along.
    std::size_t done_until = 0;
    for (std::size_t index : changed) {
        if (index < done_until) continue;
        place_again(index, seen_[index].parent_frame);
        done_until = seen_[index].subtree_end;
    }
}

// Nothing is sorted or listed here: draw_list_ and placed_ stay as the last full pass left them.
void UiCanvas::place_again(std::size_t index, const Frame& frame) {
    const Frame inner = place_object(index, frame, false);
    for (std::size_t i = index + 1; i < seen_[index].subtree_end; i = seen_[i].subtree_end)
        if (seen_[i].walked && !seen_[i].canvas) place_again(i, inner);
}

void UiCanvas::place(Widget& widget, const Affine2& to_canvas, float alpha, const Frame& parent, bool listed) {
    ++widgets_placed_last_;
    WidgetLayout& out = widget.layout_;
    // The reset below wipes the draw order, and a partial pass has to put it back.
    const int draw_order = out.draw_order;
    out = WidgetLayout{};
    out.placed = true;
    out.visible = widget.enabled();
    out.canvas = this;
    out.local_rect = widget.local_rect();
    out.canvas_from_local = to_canvas;
    out.screen_from_local = screen_from_canvas_ * to_canvas;
    out.canvas_rect = to_canvas.bounds_of(out.local_rect);
    out.screen_rect = out.screen_from_local.bounds_of(out.local_rect);
    out.screen_corners = out.screen_from_local.corners_of(out.local_rect);

    // The lengths of the transformed axes carry the scale, so screen_size keeps a rotated widget's
    // own width and height while screen_rect grows to its bounding box.
    Vec2 across = out.screen_from_local.apply_vector({1, 0});
    Vec2 down = out.screen_from_local.apply_vector({0, -1});
    out.screen_center = out.screen_from_local.apply(out.local_rect.center());
    out.screen_size = {across.length() * out.local_rect.width(), down.length() * out.local_rect.height()};
    out.screen_angle = std::atan2(across.y, across.x) * kRadToDeg;
    // Mirroring one axis makes this cross product negative; mirroring both is a half turn and
    // leaves it positive.
    out.screen_flipped = across.x * down.y - across.y * down.x < 0;

    out.world_alpha = alpha;
    out.clipped = parent.clipped;
    out.screen_clip = parent.screen_clip;
    out.screen_visible_rect = out.clipped ? out.screen_rect.intersect(out.screen_clip) : out.screen_rect;
    if (!listed) {
        out.draw_order = draw_order;
        return;
    }
    // draw_order is the index in draw_list_. The canvas itself and disabled widgets are not drawn,
    // yet they go into placed_ so that the next full pass can reset them.
    if (out.visible && &widget != this) {
        out.draw_order = static_cast<int>(draw_list_.size());
        draw_list_.push_back(&widget);
    }
    placed_.emplace_back(&widget);
}

std::vector<UiCanvas*> UiCanvas::canvases_in_draw_order(const World& world) {
    std::vector<UiCanvas*> canvases = world.find_objects_of_type<UiCanvas>();
    std::erase_if(canvases, [](const UiCanvas* c) { return !c->enabled(); });
    // Lower sorting orders come first, and equal ones keep the order the world returned.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const UiCanvas* a, const UiCanvas* b) { return a->sorting_order() < b->sorting_order(); });
    return canvases;
}

}  // namespace engine
