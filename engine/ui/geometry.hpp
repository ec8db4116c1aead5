#pragma once
// Flat geometry of the user interface: rectangles and 2-D affine maps between widget, canvas and
// screen spaces.
//
// Widget and canvas space: canvas pixels, x to the right, y up. Screen space: window pixels,
// origin at the top-left corner, y down (what the app's pointer events and the renderer use).

#include <array>
#include <optional>

#include "engine/base/math.hpp"

namespace engine {

// An axis-aligned rectangle by its smallest and largest corners. In y-up spaces `min` is the
// bottom-left corner; in screen space it is the top-left one.
struct Rect {
    Vec2 min, max;

    static constexpr Rect from_size(Vec2 origin, Vec2 size) { return {origin, origin + size}; }
    static constexpr Rect around(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }

    constexpr float width() const { return max.x - min.x; }
    constexpr float height() const { return max.y - min.y; }
    constexpr Vec2 size() const { return {width(), height()}; }
    constexpr Vec2 center() const { return (min + max) * 0.5f; }
    // No area: a point, a line or inside out.
    constexpr bool empty() const { return !(max.x > min.x) || !(max.y > min.y); }
    // Edges included.
    constexpr bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    constexpr bool operator==(const Rect&) const = default;

    // The common part; an empty rectangle (zero width or height) when they do not overlap.
    Rect intersect(const Rect& other) const;
    // The smallest rectangle holding both.
    Rect united(const Rect& other) const;
    Rect translated(Vec2 by) const { return {min + by, max + by}; }
};

// x' = a·x + c·y + tx,  y' = b·x + d·y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 translation(Vec2 offset);
    // Counter-clockwise in a y-up space, degrees.
    static Affine2 rotation(float degrees);
    static Affine2 scaling(Vec2 factors);
    // translate · rotate · scale: how a Transform places its object in the parent.
    static Affine2 placement(Vec2 position, float degrees, Vec2 scale);

    Vec2 apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    // A direction or a displacement: no translation.
    Vec2 apply_vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this ∘ inner: `inner` is applied first.
    Affine2 operator*(const Affine2& inner) const;
    float determinant() const { return a * d - b * c; }
    // None when the map squashes the plane (a zero scale).
    std::optional<Affine2> inverse() const;

    // The four corners of `r` mapped: bottom-left, bottom-right, top-right, top-left (as named
    // in the y-up source space).
    std::array<Vec2, 4> corners_of(const Rect& r) const;
    // Axis-aligned bounds of the mapped rectangle.
    Rect bounds_of(const Rect& r) const;
};

}  // namespace engine
