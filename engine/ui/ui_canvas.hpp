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

#include <vector>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/ui/geometry.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

class GameObject;
class SpriteSizeProvider;
class TextMeasurer;
class World;

enum class CanvasScaling { Fit, MatchHeight };

class UiCanvas : public Widget {
public:
    static constexpr Vec2 kVirtualSize{1280, 720};

    UiCanvas();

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
    void set_text_measurer(const TextMeasurer* measurer) { text_measurer_ = measurer; }
    const SpriteSizeProvider* sprite_sizes() const { return sprite_sizes_; }
    void set_sprite_sizes(const SpriteSizeProvider* provider) { sprite_sizes_ = provider; }

    // Places every active widget of the tree and rebuilds the draw list. Runs after LateUpdate;
    // the renderer and hit tests may run it again at any time.
    void update_layout();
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

    void walk(GameObject& parent, const Frame& frame);
    void place(Widget& widget, const Affine2& to_canvas, float alpha, const Frame& parent);
    void refresh_scale();

    Vec2 virtual_size_ = kVirtualSize;
    Vec2 screen_size_ = kVirtualSize;
    CanvasScaling scaling_ = CanvasScaling::Fit;
    int sorting_order_ = 0;
    Affine2 screen_from_canvas_;
    const TextMeasurer* text_measurer_ = nullptr;
    const SpriteSizeProvider* sprite_sizes_ = nullptr;
    std::vector<Widget*> draw_list_;
    std::vector<Ref<Widget>> placed_;  // to clear what drops out of the next layout
};

}  // namespace engine
