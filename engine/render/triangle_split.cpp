/*
 * Cuts triangles whose bounding box, weighted by the texels they reach, exceeds a fixed limit. A
 * first pass only looks for one such triangle, so the usual list costs no copying. If one turns
 * up, the whole list is rebuilt, each triangle going through a recursion that quarters it until
 * its pieces fit or the depth runs out.
 */
#include "engine/render/triangle_split.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Enough halvings for a full-screen triangle mapping texels two thousand pixels into a texture.
constexpr int kMostHalvings = 10;

// A triangle's doubled area is at most its bounding box, so limiting the box limits the area.
double box_of(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    const double width = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    const double height = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    return width * height;
}

// Magnitudes are compared, so coordinates below zero or beyond one count in full.
double largest_texel(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, Vec2 texture_pixels) {
    const double u = std::max({std::fabs(a.u), std::fabs(b.u), std::fabs(c.u)}) * texture_pixels.x;
    const double v = std::max({std::fabs(a.v), std::fabs(b.v), std::fabs(c.v)}) * texture_pixels.y;
    return std::max(u, v);
}

// For a box of 512 × 512 reaching texel 255 the weight is 256 and the product 67108864. Two
// halvings shrink the box to 128 × 128, whose product is exactly the limit and passes.
bool too_large(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, Vec2 texture_pixels) {
    const double box = box_of(a, b, c);
    const bool textured = texture_pixels.x > 0 && texture_pixels.y > 0;
    const double weight = textured ? largest_texel(a, b, c, texture_pixels) + 1 : 1;
    return !(box * weight <= kMostFilledBox);
}

// The sum is computed as int, so it cannot wrap; halves round up, 0 and 255 giving 128.
std::uint8_t halfway(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a + b + 1) / 2); }

DrawVertex midpoint(const DrawVertex& a, const DrawVertex& b) {
    DrawVertex m;
    m.x = (a.x + b.x) * 0.5f;
    m.y = (a.y + b.y) * 0.5f;
    m.u = (a.u + b.u) * 0.5f;
    m.v = (a.v + b.v) * 0.5f;
    m.colour = {halfway(a.colour.r, b.colour.r), halfway(a.colour.g, b.colour.g), halfway(a.colour.b, b.colour.b),
                halfway(a.colour.a, b.colour.a)};
    return m;
}

void emit(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, Vec2 texture_pixels, int halvings,
          std::vector<DrawVertex>& vertices, std::vector<int>& indices) {
    // At depth zero a triangle is emitted whatever its size, which caps one input triangle at 4^10
    // pieces.
    if (halvings == 0 || !too_large(a, b, c, texture_pixels)) {
        for (const DrawVertex* corner : {&a, &b, &c}) {
            // Corners are not shared between pieces: each gets three new vertices, numbered in
            // order.
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(*corner);
        }
        return;
    }
    // Four halves of the sides: the corners keep their winding.
    const DrawVertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    emit(a, ab, ca, texture_pixels, halvings - 1, vertices, indices);
    emit(ab, b, bc, texture_pixels, halvings - 1, vertices, indices);
    emit(ca, bc, c, texture_pixels, halvings - 1, vertices, indices);
    emit(ab, bc, ca, texture_pixels, halvings - 1, vertices, indices);
}

}  // namespace

// The inputs must not point into the output vectors, which are cleared before the inputs are read
// again. One or two indices left over at the end are ignored.
bool split_large_triangles(const DrawVertex* vertices, const int* indices, int index_count, Vec2 texture_pixels,
                           std::vector<DrawVertex>& out_vertices, std::vector<int>& out_indices) {
    bool any = false;
    for (int i = 0; i + 2 < index_count && !any; i += 3)
        any = too_large(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], texture_pixels);
    if (!any) return false;
    out_vertices.clear();
    out_indices.clear();
    for (int i = 0; i + 2 < index_count; i += 3)
        emit(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], texture_pixels, kMostHalvings,
             out_vertices, out_indices);
    return true;
}

}  // namespace engine
