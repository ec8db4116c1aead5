#pragma once
// The root of a widget tree: a virtual canvas (1280 × 720 by default) scaled onto the window.
//
// Scaling (Fit, the default): scale = min(screen width / 1280, screen height / 720), so the whole
// virtual canvas is always visible; the canvas then grows along the other axis to cover the
// window, and that extra margin belongs to the anchors (a top-right button stays in the window's
// top-right corner). MatchHeight: scale = screen height / 720, the width follows the window.
//
// Canvas space: canvas pixels, origin at the window centre, x right, y up. The canvas's own
// Transform is not used. A canvas below another canvas is a tree of its own; canvases draw in
// order of `sorting_order` (higher on top) and the topmost takes pointer hits first.
//
// A tree that has not changed since its last layout is not laid out again. Widgets mark their
// canvas when what they own changes (size, pivot, anchors, depth, alpha, a resizing label's
// text, a picture's texture); what the game objects own (placement, active flags, children,
// components, enabled flags, destruction) tells nobody when it changes, so the canvas compares
// it with what it saw at the last layout, which is cheap next to laying out. When only where
// things are changed (placement, sizes, alpha, clip offsets), and not which objects are there,
// only the subtrees that changed are placed again; the draw list stays.

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/ui/geometry.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

class Component;
class GameObject;
class SpriteSizeProvider;
class TextMeasurer;
class UiClipPanel;
class World;

enum class CanvasScaling { Fit, MatchHeight };

class UiCanvas : public Widget {
public:
    static constexpr Vec2 kVirtualSize{1280, 720};

    UiCanvas();
    ~UiCanvas() override;

    Vec2 virtual_size() const { return virtual_size_; }
    void set_virtual_size(Vec2 size);
    // The window in screen pixels; lays the tree out again.
    Vec2 screen_size() const { return screen_size_; }
    void set_screen_size(Vec2 pixels);
    CanvasScaling scaling() const { return scaling_; }
    void set_scaling(CanvasScaling scaling);

    // Screen pixels per canvas pixel.
    float scale() const;
    // The window measured in canvas pixels (at least the virtual size with Fit).
    Vec2 canvas_size() const;

    int sorting_order() const { return sorting_order_; }
    void set_sorting_order(int order) { sorting_order_ = order; }

    Vec2 screen_to_canvas(Vec2 screen_point) const;
    Vec2 canvas_to_screen(Vec2 canvas_point) const;
    const Affine2& screen_from_canvas() const { return screen_from_canvas_; }

    // Fonts and atlases, supplied by the renderer (tests pass fakes). Not owned.
    const TextMeasurer* text_measurer() const { return text_measurer_; }
    void set_text_measurer(const TextMeasurer* measurer);
    const SpriteSizeProvider* sprite_sizes() const { return sprite_sizes_; }
    void set_sprite_sizes(const SpriteSizeProvider* provider);

    // Places every active widget of the tree and rebuilds the draw list, unless nothing the
    // layout reads changed since the last time. Runs after LateUpdate; the renderer and hit
    // tests may run it again at any time.
    void update_layout();
    // Lays the tree out at the next update_layout() (widgets call it when they change; a mark
    // changes nothing the canvas shows, so a const canvas takes it too).
    void mark_layout_dirty() const { layout_dirty_ = true; }
    // Lays out again the subtree of a widget this canvas placed (its size or alpha changed).
    void mark_widget_changed(const Widget& widget) const;
    // How many times the tree was laid out, whole or in part; a call that found it unchanged
    // does not count. And how many widgets the last of them placed.
    std::uint64_t layouts_done() const { return layouts_done_; }
    std::size_t widgets_placed_last() const { return widgets_placed_last_; }
    // The widgets to draw this frame, back to front (active objects, enabled widgets; plain
    // containers included, which draw nothing). Valid until the tree changes.
    const std::vector<Widget*>& draw_list() const { return draw_list_; }

    // Active canvases of the world, back to front.
    static std::vector<UiCanvas*> canvases_in_draw_order(const World& world);

    void Awake() override;
    void LateUpdate() override;

private:
    struct Frame {
        Affine2 to_canvas;  // the parent's child frame → canvas space
        Rect rect;          // the parent's anchor rectangle in that frame
        float alpha = 1;
        bool clipped = false;
        Rect screen_clip;
    };

    // One object of the tree as the last layout found it: the parts the layout uses, looked up
    // once, and what the layout read that its owner does not report changes of.
    struct SeenObject {
        GameObject* object = nullptr;
        bool walked = false;  // active, not being destroyed: its placement and children count
        bool widget_enabled = false;
        bool clip_enabled = false;
        bool clip_has_own_rect = false;
        Widget* widget = nullptr;
        const UiClipPanel* clip = nullptr;
        const UiCanvas* canvas = nullptr;  // this one, or a canvas of its own below (not walked)
        std::size_t children = 0;
        std::size_t subtree_end = 0;     // the index in seen_ after this object's descendants
        std::size_t first_component = 0;  // in seen_components_
        std::size_t components = 0;
        Vec3 position, scale;
        float rotation = 0;
        Vec2 clip_offset;
        Rect clip_rect;
        Frame parent_frame;  // what its parent offered it at the last layout
    };
    struct SeenComponent {
        const Component* component;
        const std::type_info* type;  // a new component at an old one's address may be another kind
        bool operator==(const SeenComponent&) const = default;
    };

    // Places the walked objects of seen_[first, end), siblings, in drawing order, and their trees.
    void walk(std::size_t first, std::size_t end, const Frame& frame);
    // Places one walked object of the record in its parent's frame; the frame it offers its children.
    Frame place_object(std::size_t index, const Frame& frame, bool listed);
    // `listed`: a whole layout, which lists the widget for drawing; else it keeps its place there.
    void place(Widget& widget, const Affine2& to_canvas, float alpha, const Frame& parent, bool listed = true);
    // Places again the subtrees of the objects that moved and the widgets that changed.
    void place_changed();
    void place_again(std::size_t index, const Frame& frame);
    void refresh_scale();
    // The record of the tree for tree_as_seen(), made at the start of each whole layout.
    void note_tree();
    void note_children(GameObject& parent);
    void note_object(GameObject& object, SeenObject& seen, const SeenObject* before, std::size_t index);
    bool components_as_seen(const GameObject& object, const SeenObject& seen,
                            const std::vector<SeenComponent>& components) const;
    // Whether the tree has the objects the record has; those whose placement alone changed are
    // added to changed_, their record brought up to date.
    bool tree_as_seen();
    enum class Difference { None, Placement, Objects };
    Difference object_as_seen(const GameObject& object, SeenObject& seen) const;
    bool children_as_seen(const GameObject& parent, std::size_t& at);

    Vec2 virtual_size_ = kVirtualSize;
    Vec2 screen_size_ = kVirtualSize;
    CanvasScaling scaling_ = CanvasScaling::Fit;
    int sorting_order_ = 0;
    Affine2 screen_from_canvas_;
    const TextMeasurer* text_measurer_ = nullptr;
    const SpriteSizeProvider* sprite_sizes_ = nullptr;
    std::vector<Widget*> draw_list_;
    std::vector<Ref<Widget>> placed_;  // to clear what drops out of the next layout
    mutable bool layout_dirty_ = true;
    mutable std::vector<std::size_t> changed_;  // record indices to place again
    std::uint64_t layouts_done_ = 0;
    std::size_t widgets_placed_last_ = 0;
    SeenObject seen_self_;
    std::vector<SeenObject> seen_;                 // the tree below, depth first in child order
    std::vector<SeenComponent> seen_components_;   // each walked object's, in order
    std::vector<SeenObject> seen_before_;          // the last layout's, while noting afresh
    std::vector<SeenComponent> seen_components_before_;
    std::vector<std::size_t> drawing_order_;        // a stack of siblings being placed
};

}  // namespace engine
