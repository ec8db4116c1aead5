#pragma once
// SDL's software renderer fills triangles with 32-bit fixed-point sums (1/16 pixel) that
// overflow on large ones: a triangle's doubled area times 256 must stay below 2^31, and for a
// textured one that area times the texel coordinates it maps as well. Past that it draws garbage
// or reads outside the texture and crashes in SDL_RenderPresent (a mirrored backdrop two
// thousand pixels across did, on frames of 3000 × 3000). Such triangles are cut into smaller ones
// first, halving each side, colour and texture coordinates interpolated.

#include <vector>

#include "engine/base/math.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

// A triangle is drawn whole while its bounding box (pixels², width × height) is at most this,
// and, when textured, the box times its largest texel coordinate plus one as well: half of
// SDL's limit (2^31 / 256).
inline constexpr double kMostFilledBox = 4194304.0;

// The triangles of `indices` (three per triangle, into `vertices`) with every one too large cut
// up, into `out_vertices` and `out_indices`. `texture_pixels` is the texture's size, or zero
// for none. False, with nothing written, when none is too large (the usual case).
bool split_large_triangles(const DrawVertex* vertices, const int* indices, int index_count, Vec2 texture_pixels,
                           std::vector<DrawVertex>& out_vertices, std::vector<int>& out_indices);

}  // namespace engine
