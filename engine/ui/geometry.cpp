/*
 * Rectangle set operations and the building, chaining and inverting of affine maps. Nothing here
 * changes its operands; each function returns a new value.
 */
#include "engine/ui/geometry.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Rect Rect::intersect(const Rect& other) const {
    Vec2 lo{std::max(min.x, other.min.x), std::max(min.y, other.min.y)};
    Vec2 hi{std::min(max.x, other.max.x), std::min(max.y, other.max.y)};
    // Keeps the result from turning inside out: x ranges 0..1 and 3..4 give lo 3 and hi 1, which
    // becomes a zero width at x = 3.
    return {lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)}};
}

Rect Rect::united(const Rect& other) const {
    // An empty rectangle still counts by its corners, which bounds_of() relies on to add single
    // points.
    return {{std::min(min.x, other.min.x), std::min(min.y, other.min.y)},
            {std::max(max.x, other.max.x), std::max(max.y, other.max.y)}};
}

Affine2 Affine2::translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }

Affine2 Affine2::rotation(float degrees) {
    float cs = std::cos(degrees * kDegToRad), sn = std::sin(degrees * kDegToRad);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine2 Affine2::scaling(Vec2 factors) { return {factors.x, 0, 0, factors.y, 0, 0}; }

Affine2 Affine2::placement(Vec2 position, float degrees, Vec2 scale) {
    Affine2 turned = degrees == 0 ? Affine2{} : rotation(degrees);
    Affine2 placed = turned * scaling(scale);
    // Setting the offset directly equals multiplying by a translation on the left, which leaves
    // the other four numbers unchanged.
    placed.tx = position.x;
    placed.ty = position.y;
    return placed;
}

Affine2 Affine2::operator*(const Affine2& in) const {
    return {a * in.a + c * in.b,         b * in.a + d * in.b,         a * in.c + c * in.d,
            b * in.c + d * in.d,         a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

std::optional<Affine2> Affine2::inverse() const {
    float det = determinant();
    // The limit applies to the determinant, so a uniform scale of 1e-7, with a determinant of
    // 1e-14, also has no inverse.
    if (std::fabs(det) < 1e-12f || !std::isfinite(det)) return std::nullopt;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The last two terms send the old offset back to the origin.
    return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

std::array<Vec2, 4> Affine2::corners_of(const Rect& r) const {
    return {apply(r.min), apply({r.max.x, r.min.y}), apply(r.max), apply({r.min.x, r.max.y})};
}

Rect Affine2::bounds_of(const Rect& r) const {
    std::array<Vec2, 4> corners = corners_of(r);
    // Starts at a mapped corner, because a default rectangle could pull an unrelated point into
    // the bounds.
    Rect bounds{corners[0], corners[0]};
    for (const Vec2& p : corners) bounds = bounds.united({p, p});
    return bounds;
}

}  // namespace engine
