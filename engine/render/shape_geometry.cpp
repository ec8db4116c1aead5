/*
 * Turns a ShapeGeometry into closed point loops, and loops into untextured triangles in a
 * DrawList. contour() builds a loop from arcs or offset corners; fill() covers a loop, as a fan
 * when convex or through triangulate() when not, and fill_band() joins two loops. That joining
 * goes by index, so contour() has to give the same number of points whatever the growth. Arcs from
 * contour() run anticlockwise in a y-up frame, while the polygon code reads the winding from
 * signed_area() and accepts both.
 */
#include "engine/render/shape_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vec2 normalised(Vec2 v) {
    const float len = v.length();
    return len > 1e-9f ? v / len : Vec2{};
}
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

std::vector<Vec2> line_box(Vec2 a, Vec2 b, float half_width) {
    Vec2 along = normalised(b - a);
    // A line whose ends coincide has no direction, so it is treated as lying along x and keeps its
    // width.
    if (along == Vec2{}) along = {1, 0};
    const Vec2 side{-along.y * half_width, along.x * half_width};
    return {a - side, b - side, b + side, a + side};
}

}  // namespace

namespace geometry {

void append_arc(std::vector<Vec2>& out, Vec2 centre, float radius, float start_degrees, float sweep_degrees,
                int segments) {
    segments = std::max(segments, 1);
    for (int i = 0; i <= segments; ++i) {
        const float angle = (start_degrees + sweep_degrees * static_cast<float>(i) / segments) * kDegToRad;
        out.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
}

int quarter_segments(float radius_pixels) {
    // One segment per 4 pixels of radius, held between 2 and 16: radius 10 gives 3, and anything
    // above 60 gives 16.
    return std::clamp(static_cast<int>(std::ceil(radius_pixels / 4.0f)), 2, 16);
}

float signed_area(std::span<const Vec2> loop) {
    float twice = 0;
    for (std::size_t i = 0, n = loop.size(); i < n; ++i) twice += cross(loop[i], loop[(i + 1) % n]);
    return twice * 0.5f;
}

std::vector<Vec2> offset_loop(std::span<const Vec2> loop, float distance) {
    const std::size_t n = loop.size();
    std::vector<Vec2> out(loop.begin(), loop.end());
    if (n < 3 || distance == 0) return out;
    // Outward normal of edge (p, q): right of the direction for an anticlockwise loop.
    const float side = signed_area(loop) >= 0 ? 1.0f : -1.0f;
    auto edge_normal = [&](std::size_t from) {
        const Vec2 dir = normalised(loop[(from + 1) % n] - loop[from]);
        return Vec2{dir.y * side, -dir.x * side};
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 before = edge_normal((i + n - 1) % n), after = edge_normal(i);
        Vec2 bisector = normalised(before + after);
        // Where the loop doubles straight back the two normals cancel, so the following edge's
        // normal stands in for the bisector.
        if (bisector == Vec2{}) bisector = after;
        // Dividing by the cosine of the half angle moves both edges by the full distance: at a
        // square corner it is 0.707, so distance 1 moves the point 1.414. The 0.25 floor caps the
        // move at 4 times the distance.
        const float cos_half = std::max(before.x * bisector.x + before.y * bisector.y, 0.25f);
        out[i] = loop[i] + bisector * (distance / cos_half);
    }
    return out;
}

std::vector<std::array<int, 3>> triangulate(std::span<const Vec2> loop) {
    std::vector<std::array<int, 3>> triangles;
    std::vector<int> open(loop.size());
    for (std::size_t i = 0; i < loop.size(); ++i) open[i] = static_cast<int>(i);
    const float winding = signed_area(loop) >= 0 ? 1.0f : -1.0f;
    auto inside = [&](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return cross(b - a, p - a) * winding >= 0 && cross(c - b, p - b) * winding >= 0 &&
               cross(a - c, p - c) * winding >= 0;
    };
    // Bounds the search at n * n tries, so a loop in which no further ear is found still ends,
    // with the triangles cut so far.
    int guard = static_cast<int>(open.size()) * open.size();
    std::size_t at = 0;
    while (open.size() > 3 && guard-- > 0) {
        const std::size_t m = open.size();
        const int ia = open[(at + m - 1) % m], ib = open[at % m], ic = open[(at + 1) % m];
        const Vec2 a = loop[ia], b = loop[ib], c = loop[ic];
        // An ear is a corner that turns with the winding and whose triangle holds no other open
        // point, borders included. For a square, corner 0 passes first and gives {3, 0, 1}; the
        // remaining {1, 2, 3} is added after the loop.
        bool ear = cross(b - a, c - b) * winding > 0;
        for (std::size_t k = 0; ear && k < m; ++k) {
            const int ip = open[k];
            if (ip != ia && ip != ib && ip != ic && inside(loop[ip], a, b, c)) ear = false;
        }
        if (ear) {
            triangles.push_back({ia, ib, ic});
            open.erase(open.begin() + static_cast<long>(at % m));
        } else {
            ++at;
        }
    }
    if (open.size() == 3) triangles.push_back({open[0], open[1], open[2]});
    return triangles;
}

void fill(DrawList& list, std::span<const Vec2> loop, Rgba8 colour, bool convex) {
    if (loop.size() < 3) return;
    const std::uint32_t base = list.begin_mesh(kNoTexture);
    for (Vec2 p : loop) list.vertex(p, colour);
    if (convex) {
        // A fan from point 0: five points give three triangles. In a concave loop such triangles
        // could fall outside the shape.
        for (std::uint32_t i = 1; i + 1 < loop.size(); ++i) list.triangle(base, base + i, base + i + 1);
        return;
    }
    for (const auto& t : triangulate(loop))
        list.triangle(base + static_cast<std::uint32_t>(t[0]), base + static_cast<std::uint32_t>(t[1]),
                      base + static_cast<std::uint32_t>(t[2]));
}

void fill_band(DrawList& list, std::span<const Vec2> inner, std::span<const Vec2> outer, Rgba8 inner_colour,
               Rgba8 outer_colour) {
    const std::size_t n = std::min(inner.size(), outer.size());
    if (n < 2) return;
    const std::uint32_t base = list.begin_mesh(kNoTexture);
    for (std::size_t i = 0; i < n; ++i) {
        list.vertex(inner[i], inner_colour);
        list.vertex(outer[i], outer_colour);
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t j = (i + 1) % n;
        // Inner points sit at even offsets and outer ones at odd; with n = 4 the last quad is 6,
        // 7, 1, 0, which closes the ring.
        list.quad(base + 2 * i, base + 2 * i + 1, base + 2 * j + 1, base + 2 * j);
    }
}

}  // namespace geometry

bool ShapeGeometry::is_convex(std::span<const Vec2> loop) {
    const std::size_t n = loop.size();
    if (n < 3) return true;
    float sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float turn = cross(loop[(i + 1) % n] - loop[i], loop[(i + 2) % n] - loop[(i + 1) % n]);
        // Straight runs and repeated points turn by almost nothing, and must neither set the sign
        // nor count as a change of direction.
        if (std::fabs(turn) < 1e-9f) continue;
        if (sign == 0) sign = turn;
        else if ((turn > 0) != (sign > 0)) return false;
    }
    return true;
}

std::vector<Vec2> ShapeGeometry::contour(float grow, float units_per_pixel) const {
    std::vector<Vec2> loop;
    const float pixel = std::max(units_per_pixel, 1e-6f);
    switch (kind) {
        case ShapeKind::Circle: {
            const float r = std::max(radius + grow, 0.0f);
            // The segment count comes from the ungrown radius, not r, so that different growths
            // yield matching point counts for fill_band().
            const int quarter = geometry::quarter_segments(std::max(radius, 0.0f) / pixel);
            geometry::append_arc(loop, centre, r, 0, 360, quarter * 4);
            loop.pop_back();  // the last point repeats the first
            break;
        }
        case ShapeKind::Capsule: {
            const float r = std::max(radius + grow, 0.0f);
            const int half = 2 * geometry::quarter_segments(std::max(radius, 0.0f) / pixel);
            Vec2 along = b - a;
            const float heading = along.length() > 1e-9f ? std::atan2(along.y, along.x) * kRadToDeg : 0.0f;
            // Two half circles, whose joins form the straight sides. With a = (0, 0), b = (2, 0)
            // and r = 0.5, the first runs from (2, -0.5) to (2, 0.5) and the second from (0, 0.5)
            // to (0, -0.5).
            geometry::append_arc(loop, b, r, heading - 90, 180, half);
            geometry::append_arc(loop, a, r, heading + 90, 180, half);
            break;
        }
        case ShapeKind::RoundedBox: {
            // The corner cannot exceed the shorter half side: half sizes 0.5 and 0.25 with radius
            // 0.4 give corner 0.25 and inset (0.25, 0).
            const float corner = std::clamp(radius, 0.0f, std::min(half_size.x, half_size.y));
            const float r = std::max(corner + grow, 0.0f);
            const Vec2 inset{std::max(half_size.x - corner, 0.0f), std::max(half_size.y - corner, 0.0f)};
            const int quarter = geometry::quarter_segments(corner / pixel);
            geometry::append_arc(loop, centre + Vec2{inset.x, inset.y}, r, 0, 90, quarter);
            geometry::append_arc(loop, centre + Vec2{-inset.x, inset.y}, r, 90, 90, quarter);
            geometry::append_arc(loop, centre + Vec2{-inset.x, -inset.y}, r, 180, 90, quarter);
            geometry::append_arc(loop, centre + Vec2{inset.x, -inset.y}, r, 270, 90, quarter);
            break;
        }
        case ShapeKind::Polygon: loop = geometry::offset_loop(points, grow); break;
        case ShapeKind::Line: loop = geometry::offset_loop(line_box(a, b, width * 0.5f), grow); break;
    }
    return loop;
}

float ShapeGeometry::bounding_radius() const {
    switch (kind) {
        case ShapeKind::Circle: return centre.length() + radius;
        case ShapeKind::Capsule: return std::max(a.length(), b.length()) + radius;
        case ShapeKind::RoundedBox: return centre.length() + half_size.length();
        case ShapeKind::Line: return std::max(a.length(), b.length()) + width;
        case ShapeKind::Polygon: {
            float r = 0;
            for (Vec2 p : points) r = std::max(r, p.length());
            return r;
        }
    }
    return 0;
}

}  // namespace engine
