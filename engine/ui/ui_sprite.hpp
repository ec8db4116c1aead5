#pragma once
// A sprite from the renderer's atlases drawn over the widget's rectangle, tinted by the widget's
// colour: plain, 9-sliced (borders keep their pixel size, the middle stretches) and/or filled
// (a progress bar or a cooldown clock showing `fill_amount` of itself).

#include <string>

#include "engine/base/math.hpp"
#include "engine/ui/geometry.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where the fill starts: Horizontal from the Left or Right edge, Vertical from the Bottom or Top,
// Radial360 from the middle of that edge, sweeping round the centre.
enum class FillOrigin { Left, Right, Bottom, Top };

// 9-slice borders in sprite pixels.
struct SliceBorders {
    float left = 0, right = 0, bottom = 0, top = 0;
    constexpr bool operator==(const SliceBorders&) const = default;
};

// The part of a filled sprite to draw.
struct FillShape {
    // Horizontal, Vertical and None: the part of the widget's local rectangle shown, and the
    // matching part of the sprite image in 0..1 image coordinates (origin top-left, y down),
    // flips already accounted for (the renderer still flips the blit).
    Rect local_rect;
    Rect uv{{0, 0}, {1, 1}};
    // Radial360: a pie of the local rectangle about its centre, from `start_degrees`
    // (counter-clockwise from +x, y up) through `sweep_degrees` (negative: clockwise).
    bool radial = false;
    float start_degrees = 0;
    float sweep_degrees = 0;
};

class UiSprite : public Widget {
public:
    UiSprite() : Widget(true) {}

    const std::string& sprite() const { return sprite_; }
    void set_sprite(std::string name) { sprite_ = std::move(name); }

    // 0..1, clamped; NaN reads as 0.
    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float amount);
    FillMethod fill_method() const { return fill_method_; }
    // Also puts the origin at the method's usual start: Left, Bottom, Top (twelve o'clock).
    void set_fill_method(FillMethod method);
    FillOrigin fill_origin() const { return fill_origin_; }
    // An origin the method has no use for (Horizontal from the Top) is refused and logged.
    void set_fill_origin(FillOrigin origin);
    // Radial only: sweeping clockwise (true, like a clock) or counter-clockwise.
    bool fill_clockwise() const { return fill_clockwise_; }
    void set_fill_clockwise(bool clockwise) { fill_clockwise_ = clockwise; }
    FillShape fill_shape() const;

    bool sliced() const { return sliced_; }
    void set_sliced(bool sliced) { sliced_ = sliced; }
    // Borders set here; all zero means "take them from the atlas".
    const SliceBorders& borders() const { return borders_; }
    void set_borders(const SliceBorders& borders) { borders_ = borders; }

    bool flip_horizontal() const { return flip_horizontal_; }
    bool flip_vertical() const { return flip_vertical_; }
    void set_flip(bool horizontal, bool vertical);

    // Sizes the widget to the sprite's pixels (through the canvas's sprite sizes); false when
    // they are unknown.
    bool make_pixel_perfect();

private:
    std::string sprite_;
    float fill_amount_ = 1;
    FillMethod fill_method_ = FillMethod::None;
    FillOrigin fill_origin_ = FillOrigin::Left;
    bool fill_clockwise_ = true;
    bool sliced_ = false;
    SliceBorders borders_;
    bool flip_horizontal_ = false;
    bool flip_vertical_ = false;
};

}  // namespace engine
