/*
 * Places each outline in the target frame, checks it, and then either records it as Box2D-ready
 * pieces or only widens a bounding box, depending on the mode fixed at construction. Circles,
 * polygons and chains share the same placement and range check, so sizes and tolerances are judged
 * after scaling, in metres. Polygons are reduced to a counter-clockwise convex hull and split when
 * they have too many corners; chains are stored twice, once per side. Pieces and bounds accumulate
 * over calls, and a rejected outline leaves what was gathered before it untouched.
 */
#include "engine/physics/internal/shape_builder.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/log.hpp"
#include "engine/core/transform.hpp"

namespace engine::physics_internal {
namespace {

// Points closer than this are one point (Box2D asserts on shorter edges).
constexpr float kWeld = 2.0f * b2_linearSlop;
constexpr float kSmallestArea = 1e-5f;  // m²

// Twice the signed area of triangle o, a, b: positive when the path turns left at a, zero when the
// three are in line.
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull, counter-clockwise, collinear points dropped (Andrew's monotone chain).
std::vector<b2Vec2> convex_hull(std::vector<b2Vec2> points) {
    // Left to right, ties by y: the chain passes below rely on this order.
    std::sort(points.begin(), points.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> unique;
    for (b2Vec2 p : points)
        if (std::none_of(unique.begin(), unique.end(), [&](b2Vec2 q) { return b2DistanceSquared(p, q) < kWeld * kWeld; }))
            unique.push_back(p);
    if (unique.size() < 3) return {};
    std::vector<b2Vec2> hull(2 * unique.size());
    std::size_t k = 0;
    // Lower side: a corner that fails to turn left is popped, which also drops collinear ones.
    for (b2Vec2 p : unique) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // Upper side, walked back from the second-last point. The bound k + 1 keeps the finished lower
    // side from being popped.
    for (std::size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    // The walk ends on the point it began with, so the repeat is cut. Points all in line leave
    // just 2 here, which polygon() rejects.
    hull.resize(k - 1);
    return hull;
}

float area_of(const std::vector<b2Vec2>& hull) {
    float twice = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        b2Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * std::fabs(twice);
}

}  // namespace

ShapeBuilder::ShapeBuilder(const Transform& transform, Vec2 frame_origin, float frame_degrees, Mode mode,
                           std::string owner)
    : transform_(transform), frame_origin_(frame_origin), frame_degrees_(frame_degrees), mode_(mode),
      owner_(std::move(owner)) {
    // A circle must stay a circle under uneven scale, so the larger axis wins: scale (2, -3) turns
    // radius 0.5 into 1.5.
    Vec3 scale = transform.lossy_scale();
    radius_scale_ = std::max(std::fabs(scale.x), std::fabs(scale.y));
}

b2Vec2 ShapeBuilder::place(Vec2 local) const {
    Vec3 world = transform_.transform_point({local.x, local.y, 0});
    Vec2 in_frame = rotate(Vec2{world.x, world.y} - frame_origin_, -frame_degrees_);
    return {in_frame.x, in_frame.y};
}

// Far from its body, or of no number at all (scales multiplied up): Box2D's float geometry
// breaks there, down to its own assertions, so such a shape stays out of the world.
bool ShapeBuilder::out_of_reach(const std::vector<b2Vec2>& placed, float radius) const {
    // Written as a negated <= because NaN fails every comparison and so counts as beyond too.
    const auto beyond = [](float value) { return !(std::fabs(value) <= kMostMetres); };
    const bool far = beyond(radius) || std::any_of(placed.begin(), placed.end(), [&](b2Vec2 p) {
                         return beyond(p.x) || beyond(p.y);
                     });
    if (far) log::warn("collider on '", owner_, "': lies or reaches beyond ", kMostMetres, " m of its body; left out");
    return far;
}

void ShapeBuilder::grow(b2Vec2 point, float radius) {
    Vec2 low{point.x - radius, point.y - radius}, high{point.x + radius, point.y + radius};
    // The first point sets the box outright; merging it with the zero defaults would always pull
    // in the origin.
    if (!has_bounds_) {
        min_ = low;
        max_ = high;
        has_bounds_ = true;
        return;
    }
    min_ = {std::min(min_.x, low.x), std::min(min_.y, low.y)};
    max_ = {std::max(max_.x, high.x), std::max(max_.y, high.y)};
}

void ShapeBuilder::circle(Vec2 center, float radius, float weight) {
    const float scaled = radius * radius_scale_;
    // The negated form also turns away a NaN radius, along with zero and negative ones.
    if (!(scaled >= b2_linearSlop)) {
        log::warn("collider on '", owner_, "': circle radius ", scaled, " m is too small; left out");
        return;
    }
    b2Vec2 at = place(center);
    if (out_of_reach({at}, scaled)) return;
    if (mode_ == Mode::Bounds) return grow(at, scaled);
    Piece piece;
    piece.kind = Piece::Kind::Circle;
    piece.weight = weight;
    piece.circle.m_p = at;
    piece.circle.m_radius = scaled;
    pieces_.push_back(std::move(piece));
}

void ShapeBuilder::polygon(const std::vector<Vec2>& points, Vec2 offset, float weight) {
    std::vector<b2Vec2> placed;
    placed.reserve(points.size());
    for (Vec2 p : points) placed.push_back(place(p + offset));
    if (out_of_reach(placed, 0)) return;
    // No hull is needed here: the extremes of the raw corners are those of their hull.
    if (mode_ == Mode::Bounds) {
        for (b2Vec2 p : placed) grow(p, 0);
        return;
    }
    std::vector<b2Vec2> hull = convex_hull(placed);
    if (hull.size() < 3 || area_of(hull) < kSmallestArea) {
        if (!points.empty())
            log::warn("collider on '", owner_, "': outline of ", points.size(), " points has no area; left out");
        return;
    }
    // Fewer hull corners than points means some were dropped; this pass only decides whether to
    // warn, and the hull is used either way.
    if (hull.size() < placed.size()) {
        // Welded or collinear points are harmless; a point inside the hull means a concave outline.
        for (b2Vec2 p : placed) {
            bool on_hull = std::any_of(hull.begin(), hull.end(),
                                       [&](b2Vec2 q) { return b2DistanceSquared(p, q) < kWeld * kWeld; });
            bool on_edge = false;
            for (std::size_t i = 0; i < hull.size() && !on_hull && !on_edge; ++i)
                on_edge = std::fabs(cross(hull[i], hull[(i + 1) % hull.size()], p)) < 1e-6f;
            if (!on_hull && !on_edge) {
                log::warn("collider on '", owner_, "': outline is concave; its convex hull is used");
                break;
            }
        }
    }
    add_convex(hull, weight);
}

// Box2D polygons have at most b2_maxPolygonVertices corners: larger hulls become a fan.
void ShapeBuilder::add_convex(const std::vector<b2Vec2>& hull, float weight) {
    const std::size_t most = b2_maxPolygonVertices;
    // Every piece starts at hull[0] and shares an edge with the next. With a limit of 8, a hull of
    // 10 gives corners 0 to 7, then 0, 7, 8, 9; stepping by 6 makes corner 7 end one piece and
    // open the next.
    for (std::size_t start = 1; start + 1 < hull.size(); start += most - 2) {
        std::vector<b2Vec2> piece_points{hull[0]};
        for (std::size_t i = start; i < hull.size() && piece_points.size() < most; ++i) piece_points.push_back(hull[i]);
        if (piece_points.size() < 3 || area_of(piece_points) < kSmallestArea) continue;
        Piece piece;
        piece.kind = Piece::Kind::Polygon;
        piece.weight = weight;
        piece.polygon.Set(piece_points.data(), static_cast<int32>(piece_points.size()));
        pieces_.push_back(std::move(piece));
        if (start + most - 1 >= hull.size()) break;
    }
}

void ShapeBuilder::box(Vec2 center, Vec2 size) {
    Vec2 h{size.x * 0.5f, size.y * 0.5f};
    // The hull restores the winding, so a negative size, which merely swaps corners, still gives a
    // box.
    polygon({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, center);
}

void ShapeBuilder::chain(const std::vector<Vec2>& points, Vec2 offset, bool loop) {
    std::vector<b2Vec2> placed;
    for (Vec2 p : points) {
        b2Vec2 at = place(p + offset);
        // Only neighbours are welded, so a path may return to an earlier point.
        if (placed.empty() || b2DistanceSquared(placed.back(), at) > kWeld * kWeld) placed.push_back(at);
    }
    // A loop closes itself, so a repeated first point is removed: a square given as 5 points keeps
    // 4.
    if (loop && placed.size() > 1 && b2DistanceSquared(placed.front(), placed.back()) <= kWeld * kWeld) placed.pop_back();
    if (out_of_reach(placed, 0)) return;
    if (mode_ == Mode::Bounds) {
        for (b2Vec2 p : placed) grow(p, 0);
        return;
    }
    if (placed.size() < (loop ? 3u : 2u)) {
        if (!points.empty())
            log::warn("collider on '", owner_, "': edge of ", points.size(), " points is too short; left out");
        return;
    }
    // Box2D's chain edges collide on their right-hand side only; the reversed copy covers the left.
    for (int side = 0; side < 2; ++side) {
        Piece piece;
        piece.kind = Piece::Kind::Chain;
        piece.chain = placed;
        piece.loop = loop;
        piece.weight = 0.0f;
        if (side == 1) std::reverse(piece.chain.begin(), piece.chain.end());
        const auto& c = piece.chain;
        // Continues the end segment straight on by its own length: from (0, 0) and (1, 0) comes
        // (-1, 0). This must follow the reversal, which swaps the ends, and needs the two points
        // ensured above.
        piece.ghost_before = c[0] + (c[0] - c[1]);
        piece.ghost_after = c.back() + (c.back() - c[c.size() - 2]);
        pieces_.push_back(std::move(piece));
    }
}

}  // namespace engine::physics_internal
