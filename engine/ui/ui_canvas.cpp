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
bool usable_size(Vec2 size) { return std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0; }

// Children ordered for drawing: by depth, then by sibling order.
std::vector<GameObject*> children_in_draw_order(const GameObject& parent) {
    std::vector<GameObject*> children;
    children.reserve(parent.child_count());
    for (std::size_t i = 0; i < parent.child_count(); ++i) children.push_back(&parent.child(i));
    auto depth = [](const GameObject* object) {
        const Widget* widget = widget_of(*object);
        return widget ? widget->depth() : 0;
    };
    std::stable_sort(children.begin(), children.end(),
                     [&](const GameObject* a, const GameObject* b) { return depth(a) < depth(b); });
    return children;
}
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

float UiCanvas::scale() const {
    float by_height = screen_size_.y / virtual_size_.y;
    if (scaling_ == CanvasScaling::MatchHeight) return by_height;
    return std::min(screen_size_.x / virtual_size_.x, by_height);
}

Vec2 UiCanvas::canvas_size() const { return screen_size_ / scale(); }

void UiCanvas::refresh_scale() {
    float s = scale();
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

void UiCanvas::update_layout() {
    if (!layout_dirty_ && tree_as_seen()) return;
    // Cleared first: what the pass itself changes (a stretched or self-sizing widget's size)
    // marks the tree again, so the next call lays it out once more, as the layout always did.
    layout_dirty_ = false;
    ++layouts_done_;
    for (const Ref<Widget>& ref : placed_)
        if (Widget* widget = ref.get(); widget && widget->layout_.canvas == this) widget->layout_ = WidgetLayout{};
    placed_.clear();
    draw_list_.clear();

    set_pivot({0.5f, 0.5f});
    set_size(canvas_size());
    place(*this, Affine2{}, alpha(), Frame{});
    walk(game_object(), Frame{Affine2{}, local_rect(), alpha(), false, Rect{}});
    note_tree();
}

void UiCanvas::walk(GameObject& parent, const Frame& frame) {
    for (GameObject* child : children_in_draw_order(parent)) {
        if (!child->active_in_hierarchy() || child->destroy_pending()) continue;
        if (child->get_component<UiCanvas>()) continue;  // a tree of its own
        Widget* widget = widget_of(*child);
        if (widget) {
            widget->apply_stretch(frame.rect);
            widget->refresh_size(*this);
        }
        Affine2 to_canvas = frame.to_canvas * local_placement(*child, frame.rect);
        float alpha = frame.alpha * (widget ? widget->alpha() : 1.0f);
        if (widget) place(*widget, to_canvas, alpha, frame);

        Frame inner{to_canvas, widget ? widget->local_rect() : Rect{}, alpha, frame.clipped, frame.screen_clip};
        if (const UiClipPanel* clip = child->get_component<UiClipPanel>(); clip && clip->enabled()) {
            Rect panel = (screen_from_canvas_ * to_canvas).bounds_of(clip->clip_rect());
            inner.screen_clip = frame.clipped ? frame.screen_clip.intersect(panel) : panel;
            inner.clipped = true;
            inner.to_canvas = to_canvas * child_frame(*child);
        }
        walk(*child, inner);
    }
}

void UiCanvas::place(Widget& widget, const Affine2& to_canvas, float alpha, const Frame& parent) {
    WidgetLayout& out = widget.layout_;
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

    Vec2 across = out.screen_from_local.apply_vector({1, 0});
    Vec2 down = out.screen_from_local.apply_vector({0, -1});
    out.screen_center = out.screen_from_local.apply(out.local_rect.center());
    out.screen_size = {across.length() * out.local_rect.width(), down.length() * out.local_rect.height()};
    out.screen_angle = std::atan2(across.y, across.x) * kRadToDeg;
    out.screen_flipped = across.x * down.y - across.y * down.x < 0;

    out.world_alpha = alpha;
    out.clipped = parent.clipped;
    out.screen_clip = parent.screen_clip;
    out.screen_visible_rect = out.clipped ? out.screen_rect.intersect(out.screen_clip) : out.screen_rect;
    if (out.visible && &widget != this) {
        out.draw_order = static_cast<int>(draw_list_.size());
        draw_list_.push_back(&widget);
    }
    placed_.emplace_back(&widget);
}

std::vector<UiCanvas*> UiCanvas::canvases_in_draw_order(const World& world) {
    std::vector<UiCanvas*> canvases = world.find_objects_of_type<UiCanvas>();
    std::erase_if(canvases, [](const UiCanvas* c) { return !c->enabled(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const UiCanvas* a, const UiCanvas* b) { return a->sorting_order() < b->sorting_order(); });
    return canvases;
}

}  // namespace engine
