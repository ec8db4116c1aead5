#pragma once
// The base of every piece of the user interface: a rectangle on a game object.
//
// The game-object hierarchy under a UiCanvas is the widget tree. A widget's rectangle has its
// `size` in canvas pixels and its `pivot` (fractions of the size, (0,0) bottom-left, (1,1)
// top-right) at the object's origin. The object's Transform local position is the offset, in the
// parent's canvas pixels, of that pivot from the parent's anchor point, which the `anchor` picks
// on the parent's rectangle (left/centre/right × bottom/centre/top, or stretched to the parent
// with insets). Local scale and rotation about z then apply about the pivot. An object without a
// widget is a point: it sits at the centre of its parent's rectangle and offers its children a
// rectangle of zero size at its origin.
//
// One widget per object. A canvas lays its tree out (UiCanvas::update_layout) after LateUpdate
// and before every hit test, when something changed; the result is in layout(), which is what
// the renderer draws. A setter that changes where or how big the widget is marks the canvas that
// last placed it; a widget no canvas placed has nothing to mark (its arrival is seen there).

#include <array>
#include <cstddef>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/geometry.hpp"

namespace engine {

class UiCanvas;

enum class HAnchor { Left, Center, Right, Stretch };
enum class VAnchor { Bottom, Center, Top, Stretch };

struct Anchor {
    HAnchor horizontal = HAnchor::Center;
    VAnchor vertical = VAnchor::Center;
    // Distances from the parent's edges, canvas pixels; only a stretched axis uses its pair.
    float left = 0, right = 0, bottom = 0, top = 0;
};

// Where a widget ended up in the last layout of its canvas.
struct WidgetLayout {
    bool placed = false;   // laid out: active and under a canvas
    bool visible = false;  // placed and the widget component enabled: it is drawn and can be hit
    UiCanvas* canvas = nullptr;

    Rect local_rect;            // the widget's rectangle in its own space (pivot at the origin)
    Affine2 canvas_from_local;  // own space → canvas space (y up, origin at the canvas centre)
    Affine2 screen_from_local;  // own space → screen pixels (y down, origin top-left)
    Rect canvas_rect;           // axis-aligned bounds in canvas space
    Rect screen_rect;           // axis-aligned bounds in screen pixels
    // Corners in screen pixels: bottom-left, bottom-right, top-right, top-left of local_rect.
    std::array<Vec2, 4> screen_corners{};
    // The same rectangle for a rotated blit (SDL_RenderCopyEx): centre and size in screen
    // pixels, turned clockwise on screen by `screen_angle` degrees about its centre, mirrored
    // top to bottom when `screen_flipped` (a negative scale somewhere above).
    Vec2 screen_center, screen_size;
    float screen_angle = 0;
    bool screen_flipped = false;

    float world_alpha = 1;  // own alpha times every alpha above
    int draw_order = -1;    // index in the canvas draw list; later is drawn on top

    // Clipping by the clip panels above, intersected; screen pixels. Drawing and hits outside
    // `screen_clip` are cut away when `clipped`.
    bool clipped = false;
    Rect screen_clip;
    Rect screen_visible_rect;  // screen_rect cut by screen_clip (screen_rect when not clipped)

    // Own space → screen pixels for one point (label lines, sprite fill corners).
    Vec2 to_screen(Vec2 local) const { return screen_from_local.apply(local); }
    // Clipping leaves nothing of it on screen.
    bool fully_clipped() const { return clipped && screen_visible_rect.empty(); }
};

class Widget : public Component {
public:
    Widget() = default;

    // Canvas pixels, never negative; 100 × 100 until set. A stretched axis is set by the layout.
    Vec2 size() const { return size_; }
    void set_size(Vec2 size);
    void set_width(float width) { set_size({width, size_.y}); }
    void set_height(float height) { set_size({size_.x, height}); }

    // Fractions of the size; (0.5, 0.5) is the centre.
    Vec2 pivot() const { return pivot_; }
    void set_pivot(Vec2 pivot);

    const Anchor& anchor() const { return anchor_; }
    void set_anchor(const Anchor& anchor);
    void set_anchor(HAnchor horizontal, VAnchor vertical);

    // Orders siblings for drawing and hits: a higher depth is drawn later (on top); equal
    // depths keep the sibling order. Children are always drawn after their parent.
    int depth() const { return depth_; }
    void set_depth(int depth);

    // 0..1; multiplies every alpha below it in the tree.
    float alpha() const { return alpha_; }
    void set_alpha(float alpha);

    // Tint of what this widget draws (a sprite's or label's colour); alpha multiplies too.
    Color color() const { return color_; }
    void set_color(Color color) { color_ = color; }

    // Whether pointer hits may land on this widget. Sprites and pictures are targets by
    // default; labels and plain widgets are not.
    bool raycast_target() const { return raycast_target_; }
    void set_raycast_target(bool target) { raycast_target_ = target; }

    // The rectangle in own space from size and pivot.
    Rect local_rect() const;
    const WidgetLayout& layout() const { return layout_; }
    // The canvas above this widget (nullptr when there is none).
    UiCanvas* canvas() const;

    // Called by the layout, top-down, before this widget is placed: widgets that size
    // themselves (auto-sized labels, pictures at native size) do it here.
    virtual void refresh_size(const UiCanvas& /*canvas*/) {}

    void Awake() override;

protected:
    explicit Widget(bool raycast_target) : raycast_target_(raycast_target) {}
    // After the size changed.
    virtual void size_changed() {}
    // Something the layout reads changed: the canvas that placed this widget lays out again
    // (only this widget's subtree, as far as it can tell).
    void mark_layout_dirty() const;

private:
    friend class UiCanvas;
    // Sets the stretched axes from the parent's rectangle.
    void apply_stretch(const Rect& parent_rect);

    static constexpr std::size_t kNotRecorded = static_cast<std::size_t>(-1);
    std::size_t recorded_at_ = kNotRecorded;  // in the record of the canvas that placed it
    Vec2 size_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    Anchor anchor_;
    int depth_ = 0;
    float alpha_ = 1;
    Color color_;
    bool raycast_target_ = false;
    WidgetLayout layout_;
};

}  // namespace engine
