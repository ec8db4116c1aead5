/*
 * Builds the triangles for UI sprites and pictures. An art map splits each axis at four stops,
 * pairing positions in the widget with positions in the art, which makes a grid of up to nine
 * cells. UiMeshWriter cuts every convex shape it is given along that grid, because the art
 * stretches at a different rate in each cell, and sends the pieces to the draw list as triangle
 * fans. Radial fills come as triangles from radial_fill_triangles() and take the same path.
 */
#include "engine/render/ui_sprite_mesh.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Both borders of an axis shrunk by the same factor when they would not fit the length.
void fit_borders(float& low, float& high, float length) {
    length = std::fabs(length);
    // Borders of 30 and 10 on a length of 20 are halved to 15 and 5.
    if (low + high > length && low + high > 0) {
        const float f = length / (low + high);
        low *= f;
        high *= f;
    }
}

// An axis whose art runs from `native_start` at `start` to `native_end` at `end`, with borders
// `low` (at start) and `high` (at end) shown `shown_low`, `shown_high` long.
SliceAxis axis(float start, float end, float native_start, float native_end, float low, float high) {
    // Only the shown lengths shrink. The native stops keep the full borders, so a squeezed border
    // still shows all of its art.
    float shown_low = low, shown_high = high;
    fit_borders(shown_low, shown_high, end - start);
    const float direction = native_end >= native_start ? 1.0f : -1.0f;
    SliceAxis a;
    // A length of 300 showing 100 art pixels with borders of 20 gives local stops 0, 20, 280, 300
    // and native stops 0, 20, 80, 100. Flipped, the native stops run 100, 80, 20, 0.
    a.local = {start, start + shown_low, end - shown_high, end};
    a.native = {native_start, native_start + direction * low, native_end - direction * high, native_end};
    return a;
}

// Points on one side of an axis-aligned line: `keep(p)` says which.
template <class Inside, class Cross>
std::vector<Vec2> clip_by(const std::vector<Vec2>& in, Inside inside, Cross cross) {
    std::vector<Vec2> out;
    if (in.empty()) return out;
    out.reserve(in.size() + 2);
    // Starting from the last point brings in the edge that closes the polygon.
    Vec2 previous = in.back();
    bool previous_in = inside(previous);
    for (const Vec2& p : in) {
        const bool now_in = inside(p);
        // The crossing goes in before the point itself, which keeps the outline in order.
        if (now_in != previous_in) out.push_back(cross(previous, p));
        if (now_in) out.push_back(p);
        previous = p;
        previous_in = now_in;
    }
    return out;
}

// Called only for edges whose ends lie on opposite sides of the line, so the divisor is not zero.
// From (0, 0) to (10, 20), x = 5 gives (5, 10).
Vec2 at_x(Vec2 a, Vec2 b, float x) {
    const float t = (x - a.x) / (b.x - a.x);
    return {x, a.y + (b.y - a.y) * t};
}

Vec2 at_y(Vec2 a, Vec2 b, float y) {
    const float t = (y - a.y) / (b.y - a.y);
    return {a.x + (b.x - a.x) * t, y};
}

}  // namespace

float SliceAxis::native_at(int cell, float position) const {
    const float from = local[cell], to = local[cell + 1];
    // An empty cell has no length to divide by, so it answers with its first native stop.
    if (!(to > from)) return native[cell];
    const float t = (position - from) / (to - from);
    return native[cell] + (native[cell + 1] - native[cell]) * t;
}

// A flip reverses the art's direction and swaps the two borders with it, since a border belongs to
// an edge of the art: flipped horizontally, the art's right border shows at the widget's left.
ArtMap sprite_art_map(const Rect& rect, Vec2 native_size, const SliceBorders& borders, bool flip_horizontal,
                      bool flip_vertical) {
    ArtMap map;
    // Unflipped, the widget's left edge shows the art's left (native x 0) and its bottom edge the
    // art's bottom (native y = height, the art running down).
    map.x = flip_horizontal ? axis(rect.min.x, rect.max.x, native_size.x, 0, borders.right, borders.left)
                            : axis(rect.min.x, rect.max.x, 0, native_size.x, borders.left, borders.right);
    map.y = flip_vertical ? axis(rect.min.y, rect.max.y, 0, native_size.y, borders.top, borders.bottom)
                          : axis(rect.min.y, rect.max.y, native_size.y, 0, borders.bottom, borders.top);
    return map;
}

ArtMap picture_art_map(const Rect& rect, Vec2 native_size, const Rect& uv) {
    ArtMap map;
    // Without borders the outer cells are empty and the middle one carries everything. A uv range
    // of 0.25 to 0.75 on art 200 pixels wide shows pixels 50 to 150.
    map.x = axis(rect.min.x, rect.max.x, uv.min.x * native_size.x, uv.max.x * native_size.x, 0, 0);
    map.y = axis(rect.min.y, rect.max.y, uv.max.y * native_size.y, uv.min.y * native_size.y, 0, 0);
    return map;
}

// Returns three points per triangle, each starting at the centre. The sign of the sweep sets its
// direction, and an empty rectangle or zero sweep gives no triangles.
std::vector<Vec2> radial_fill_triangles(const Rect& rect, float start_degrees, float sweep_degrees) {
    std::vector<Vec2> out;
    sweep_degrees = std::clamp(sweep_degrees, -360.0f, 360.0f);
    if (rect.empty() || sweep_degrees == 0 || !std::isfinite(start_degrees)) return out;
    const Vec2 centre = rect.center();
    const float hw = rect.width() * 0.5f, hh = rect.height() * 0.5f;
    auto boundary = [&](float degrees) {
        const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
        // The ray stops at whichever side it meets first; 1e9 stands in for a side it runs
        // parallel to. With half sizes 50 and 25, 45 degrees gives about 35.4, the point (25, 25)
        // from the centre.
        const float t = std::min(std::fabs(c) > 1e-6f ? hw / std::fabs(c) : 1e9f,
                                 std::fabs(s) > 1e-6f ? hh / std::fabs(s) : 1e9f);
        return Vec2{centre.x + c * t, centre.y + s * t};
    };
    // The hand bends round every corner it passes, so each triangle has its outer edge on one side.
    const float corner = std::atan2(hh, hw) * kRadToDeg;
    std::vector<float> progress{0.0f, 1.0f};
    for (float k : {corner, 180 - corner, 180 + corner, 360 - corner})
        for (float turn = -720; turn <= 720; turn += 360) {
            // How far through the sweep a corner is passed. On a square, starting at 90 and
            // sweeping -180, the corners at 45 and -45 fall at 0.25 and 0.75, making three
            // triangles. The turns tried cover starts from -360 to 720.
            const float p = (k + turn - start_degrees) / sweep_degrees;
            if (p > 0 && p < 1) progress.push_back(p);
        }
    // Corners are found out of order, and the triangles join neighbouring entries.
    std::sort(progress.begin(), progress.end());
    for (std::size_t i = 0; i + 1 < progress.size(); ++i) {
        out.push_back(centre);
        out.push_back(boundary(start_degrees + sweep_degrees * progress[i]));
        out.push_back(boundary(start_degrees + sweep_degrees * progress[i + 1]));
    }
    return out;
}

// Cuts by one side of the box at a time. The input must be convex; the result then is too, and may
// have fewer than three points when little or nothing is inside.
std::vector<Vec2> clip_convex(std::span<const Vec2> polygon, const Rect& box) {
    std::vector<Vec2> v(polygon.begin(), polygon.end());
    v = clip_by(v, [&](Vec2 p) { return p.x >= box.min.x; }, [&](Vec2 a, Vec2 b) { return at_x(a, b, box.min.x); });
    v = clip_by(v, [&](Vec2 p) { return p.x <= box.max.x; }, [&](Vec2 a, Vec2 b) { return at_x(a, b, box.max.x); });
    v = clip_by(v, [&](Vec2 p) { return p.y >= box.min.y; }, [&](Vec2 a, Vec2 b) { return at_y(a, b, box.min.y); });
    v = clip_by(v, [&](Vec2 p) { return p.y <= box.max.y; }, [&](Vec2 a, Vec2 b) { return at_y(a, b, box.max.y); });
    return v;
}

UiMeshWriter::UiMeshWriter(DrawList& list, const Affine2& pixels_from_local, const AtlasSprite* art,
                           const ArtMap& map, Rgba8 colour, bool snap)
    : list_(list), pixels_from_local_(pixels_from_local), art_(art), map_(map), colour_(colour), snap_(snap) {}

void UiMeshWriter::polygon(std::span<const Vec2> convex) {
    if (convex.size() < 3) return;
    for (int cy = 0; cy < 3; ++cy) {
        const float y0 = map_.y.local[cy], y1 = map_.y.local[cy + 1];
        // Skips cells without area, such as those of absent borders.
        if (!(y1 > y0)) continue;
        for (int cx = 0; cx < 3; ++cx) {
            const float x0 = map_.x.local[cx], x1 = map_.x.local[cx + 1];
            if (!(x1 > x0)) continue;
            const std::vector<Vec2> piece = clip_convex(convex, Rect{{x0, y0}, {x1, y1}});
            if (piece.size() >= 3) emit_cell(piece, cx, cy);
        }
    }
}

void UiMeshWriter::rect(const Rect& local) {
    // The corners go round the rectangle, since clipping treats neighbours in the list as edges.
    const Vec2 corners[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    polygon(corners);
}

void UiMeshWriter::triangles(std::span<const Vec2> points) {
    // Points left over after the last full three are ignored.
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) polygon(points.subspan(i, 3));
}

void UiMeshWriter::emit_cell(std::span<const Vec2> piece, int cell_x, int cell_y) {
    // Without art the mesh has no texture and shows the plain colour.
    list_.begin_mesh(art_ ? art_->texture : kNoTexture);
    std::uint32_t first = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const Vec2 p = piece[i];
        Vec2 pixel = pixels_from_local_.apply(p);
        // Cells that meet at a stop round to the same pixel, so no gap opens between them. The UI
        // drawer asks for this only on unrotated shapes, as rounding would bend slanted edges.
        if (snap_) pixel = {std::round(pixel.x), std::round(pixel.y)};
        const Vec2 uv = art_ ? art_->uv_at({map_.x.native_at(cell_x, p.x), map_.y.native_at(cell_y, p.y)}) : Vec2{};
        const std::uint32_t index = list_.vertex(pixel, colour_, uv);
        if (i == 0) first = index;
        if (i >= 2) {
            // Four points make triangles 0-1-2 and 0-2-3, which fill the piece because it is
            // convex. This needs the list to number a mesh's vertices consecutively.
            list_.triangle(first, index - 1, index);
            ++triangles_;
        }
    }
}

}  // namespace engine
