/*
 * Works out which part of a sprite a fill shows, and the part of the image that goes with it. The
 * setters store the settings, holding the amount to 0..1 and the origin to one the method can use.
 * fill_shape derives its result from them and the widget's local rectangle on each call, so there
 * is no cached shape to refresh.
 */
#include "engine/ui/ui_sprite.hpp"

#include <cmath>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/sprite_size_provider.hpp"
#include "engine/ui/ui_canvas.hpp"

namespace engine {
namespace {
bool fits(FillMethod method, FillOrigin origin) {
    switch (method) {
        case FillMethod::Horizontal: return origin == FillOrigin::Left || origin == FillOrigin::Right;
        case FillMethod::Vertical: return origin == FillOrigin::Bottom || origin == FillOrigin::Top;
        case FillMethod::None:
        case FillMethod::Radial360: return true;
    }
    return true;
}

// With y up, Top is 90 and Bottom 270; a value outside the enum gets the Top angle.
float radial_start(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right: return 0;
        case FillOrigin::Top: return 90;
        case FillOrigin::Left: return 180;
        case FillOrigin::Bottom: return 270;
    }
    return 90;
}

// The range [lo, hi] of 0..1 mirrored when flipped.
void mirror(float& lo, float& hi, bool flipped) {
    // Flipped, 0..0.25 becomes 0.75..1, while the full range maps to itself.
    if (!flipped) return;
    float old_lo = lo;
    lo = 1 - hi;
    hi = 1 - old_lo;
}
}  // namespace

void UiSprite::set_fill_amount(float amount) { fill_amount_ = std::isfinite(amount) ? clamp01(amount) : 0.0f; }

void UiSprite::set_fill_method(FillMethod method) {
    fill_method_ = method;
    // The old origin is replaced even when the method stays the same, so a custom origin has to be
    // set after the method.
    fill_origin_ = method == FillMethod::Vertical ? FillOrigin::Bottom
                   : method == FillMethod::Radial360 ? FillOrigin::Top
                                                     : FillOrigin::Left;
}

void UiSprite::set_fill_origin(FillOrigin origin) {
    if (!fits(fill_method_, origin)) {
        log::warn("sprite '", game_object().name(), "': that fill origin does not suit its fill method; kept");
        return;
    }
    fill_origin_ = origin;
}

void UiSprite::set_flip(bool horizontal, bool vertical) {
    flip_horizontal_ = horizontal;
    flip_vertical_ = vertical;
}

FillShape UiSprite::fill_shape() const {
    FillShape shape;
    const Rect full = local_rect();
    shape.local_rect = full;
    const float f = fill_method_ == FillMethod::None ? 1.0f : fill_amount_;
    // Image coordinates run top-down: local y up maps to 1 − v.
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    switch (fill_method_) {
        case FillMethod::None: break;
        case FillMethod::Horizontal:
            if (fill_origin_ == FillOrigin::Right) {
                shape.local_rect.min.x = full.max.x - full.width() * f;
                u0 = 1 - f;
            } else {
                shape.local_rect.max.x = full.min.x + full.width() * f;
                u1 = f;
            }
            break;
        case FillMethod::Vertical:
            if (fill_origin_ == FillOrigin::Top) {
                shape.local_rect.min.y = full.max.y - full.height() * f;
                v1 = f;
            } else {
                shape.local_rect.max.y = full.min.y + full.height() * f;
                // Filled to 0.25 from the bottom, the lowest quarter of the rectangle shows image
                // rows 0.75..1.
                v0 = 1 - f;
            }
            break;
        case FillMethod::Radial360:
            shape.radial = true;
            shape.start_degrees = radial_start(fill_origin_);
            // The rectangle and uv stay whole here. At 0.25 clockwise from Top the sweep is -90,
            // from 90 down to 0.
            shape.sweep_degrees = (fill_clockwise_ ? -360.0f : 360.0f) * f;
            break;
    }
    // Only the image range is mirrored: the fill still grows from the chosen edge.
    mirror(u0, u1, flip_horizontal_);
    mirror(v0, v1, flip_vertical_);
    shape.uv = Rect{{u0, v0}, {u1, v1}};
    return shape;
}

bool UiSprite::make_pixel_perfect() {
    const UiCanvas* owner = canvas();
    // A missing canvas, a missing provider and an unknown sprite all end as an empty optional,
    // handled by one branch.
    const SpriteSizeProvider* sizes = owner ? owner->sprite_sizes() : nullptr;
    std::optional<Vec2> native = sizes ? sizes->native_size(sprite_) : std::nullopt;
    if (!native) {
        log::warn("sprite '", sprite_, "' on '", game_object().name(), "': native size unknown; size kept");
        return false;
    }
    set_size(*native);
    return true;
}

}  // namespace engine
