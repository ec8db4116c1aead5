#pragma once
// 2D placement used by the drawing code: rectangles of a drawing frame and the affine maps from
// a drawing's local frame (world units of an object, or canvas pixels) to the pixels of the frame.
// The map is the engine's one Affine2 (engine/ui/geometry.hpp), so a widget's laid-out placement
// goes to the canvas as it is. DrawRect is the drawing code's own rectangle: top-left corner and
// size in a y-down frame (the UI's Rect is min/max corners in y-up canvas space).

#include <cmath>

#include "engine/base/math.hpp"
#include "engine/ui/geometry.hpp"

namespace engine {

// Axis-aligned rectangle: x, y is the top-left corner in a y-down frame (screen, canvas).
struct DrawRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float right() const { return x + width; }
    constexpr float bottom() const { return y + height; }
    constexpr Vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
    constexpr bool overlaps(const DrawRect& o) const {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    // The shared part of both (zero-sized when they do not meet).
    DrawRect intersect(const DrawRect& o) const {
        const float left = std::fmax(x, o.x), top = std::fmax(y, o.y);
        const float w = std::fmax(0.0f, std::fmin(right(), o.right()) - left);
        const float h = std::fmax(0.0f, std::fmin(bottom(), o.bottom()) - top);
        return {left, top, w, h};
    }
    constexpr bool operator==(const DrawRect&) const = default;
};

// How many output units one local unit becomes, on average over the two axes.
inline float mean_scale(const Affine2& map) { return std::sqrt(std::fabs(map.determinant())); }

}  // namespace engine
