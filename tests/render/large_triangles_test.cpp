// Triangles too large for SDL's software fill are cut up before they reach it: a backdrop two
// thousand pixels across, mapped from far into the atlas, crashed SDL_RenderPresent on frames of
// 3000 × 3000.

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/render/graphics.hpp"
#include "engine/render/triangle_split.hpp"
#include "tests/render/headless_scene.hpp"

namespace engine {
namespace {

// Runs split_large_triangles on its own, then draws one large textured triangle through Graphics
// and reads the pixels back. The function returns false and adds nothing to its output lists when
// no triangle needs cutting; otherwise it fills them with the vertices and indices to draw
// instead. An empty texture size means untextured.
DrawVertex at(float x, float y, float u = 0, float v = 0, Rgba8 colour = {}) { return {x, y, colour, u, v}; }

// Twice the signed area, from the cross product of two edges. The sign gives the winding: (0, 0),
// (40, 0), (40, 40) gives 40 × 40 - 0 × 40 = 1600, and swapping two corners gives -1600.
double doubled_area(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(LargeTriangles, SmallOnesPassAsTheyAre) {
    const DrawVertex corners[] = {at(0, 0, 0.9f, 0.9f), at(40, 0, 1, 0.9f), at(40, 40, 1, 1)};
    const int indices[] = {0, 1, 2};
    std::vector<DrawVertex> vertices;
    std::vector<int> out;
    EXPECT_FALSE(split_large_triangles(corners, indices, 3, {2048, 2048}, vertices, out)) << "40² px at texel 2048";
    // The limit depends on the texture: 2000 px passes here untextured, while a triangle of the
    // same size mapped into an atlas is cut in the next test.
    const DrawVertex wide[] = {at(0, 0), at(2000, 0), at(2000, 2000)};
    EXPECT_FALSE(split_large_triangles(wide, indices, 3, {}, vertices, out)) << "2000² px untextured";
    EXPECT_TRUE(vertices.empty());
}

TEST(LargeTriangles, LargeOnesAreCutIntoPiecesThatCoverThemEachWithinTheLimit) {
    struct Case {
        const char* what;
        DrawVertex a, b, c;
        Vec2 texture;
    };
    // The first two cases have a positive doubled area, 9,000,000 for the first, and the mirrored
    // one a negative area, so both windings are covered.
    const Case cases[] = {
        {"untextured, 3000 px", at(0, 0), at(3000, 0), at(3000, 3000), {}},
        {"textured far into the atlas", at(100, 100, 0.25f, 0), at(2100, 100, 0.38f, 0), at(2100, 2100, 0.38f, 0.15f),
         {2045, 1735}},
        {"mirrored, off the top of the frame", at(2739, -1047, 1, 1), at(659, -605, 0, 1), at(1920, 214, 0, 0), {64, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DrawVertex corners[] = {c.a, c.b, c.c};
        const int indices[] = {0, 1, 2};
        std::vector<DrawVertex> vertices;
        std::vector<int> out;
        ASSERT_TRUE(split_large_triangles(corners, indices, 3, c.texture, vertices, out));
        ASSERT_EQ(out.size() % 3, 0u);
        ASSERT_GT(out.size(), 3u);
        double covered = 0;
        for (std::size_t i = 0; i < out.size(); i += 3) {
            const DrawVertex &a = vertices[out[i]], &b = vertices[out[i + 1]], &d = vertices[out[i + 2]];
            covered += doubled_area(a, b, d);
            // The product is positive only when both areas have the same sign, so this also
            // rejects pieces with no area.
            EXPECT_GT(doubled_area(a, b, d) * doubled_area(c.a, c.b, c.c), 0) << "every piece keeps the winding";
            const DrawVertex piece[] = {a, b, d};
            std::vector<DrawVertex> piece_vertices;
            std::vector<int> piece_indices;
            // Asks the splitter itself whether a piece would need another cut, so the test needs
            // no copy of the limit.
            EXPECT_FALSE(split_large_triangles(piece, indices, 3, c.texture, piece_vertices, piece_indices))
                << "piece " << i / 3 << " is small enough";
        }
        // As all pieces share one sign, a gap lowers the sum and an overlap raises it. The
        // tolerance is a thousandth, 9,000 for the first case.
        EXPECT_NEAR(covered, doubled_area(c.a, c.b, c.c), 1e-3 * std::abs(doubled_area(c.a, c.b, c.c)));
    }
}

TEST(LargeTriangles, PiecesInterpolateTextureAndColour) {
    // The corners make u, v and red linear in the position: u = x / 4000, v = y / 4000, red = 255
    // × x / 4000. A vertex added at x = 2000 must then have u = 0.5 and red near 127.5, which
    // whole colour steps can only approach; hence the wider tolerance for red.
    const DrawVertex corners[] = {at(0, 0, 0, 0, {0, 0, 0, 255}), at(4000, 0, 1, 0, {255, 255, 255, 255}),
                                  at(0, 4000, 0, 1, {0, 0, 0, 255})};
    const int indices[] = {0, 1, 2};
    std::vector<DrawVertex> vertices;
    std::vector<int> out;
    ASSERT_TRUE(split_large_triangles(corners, indices, 3, {}, vertices, out));
    for (const DrawVertex& v : vertices) {
        EXPECT_NEAR(v.u, v.x / 4000, 1e-5);
        EXPECT_NEAR(v.v, v.y / 4000, 1e-5);
        EXPECT_NEAR(v.colour.r, 255 * v.x / 4000, 1.5);
    }
}

// The whole way through SDL: a frame of 3000 × 3000 in the software renderer, a textured
// triangle across it mapped from the far corner of a 2048-texel texture.
TEST(LargeTriangles, AFrameOf3000PixelsDrawsThemWhole) {
    render_test::HeadlessScene scene(3000, 3000);
    Graphics& graphics = scene.render->graphics();
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(pixels, nullptr);
    SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 200, 40, 40));
    const TextureId texture = graphics.create_texture(pixels);
    // Freed before anything is drawn, so the drawing below must not depend on the surface.
    SDL_FreeSurface(pixels);
    graphics.clear({0, 0, 0, 1});
    DrawList list;
    list.begin_mesh(texture);
    const auto a = list.vertex({10, 10}, {}, {0.9f, 0.9f});
    const auto b = list.vertex({2990, 10}, {}, {1, 0.9f});
    const auto c = list.vertex({2990, 2990}, {}, {1, 1});
    list.triangle(a, b, c);
    graphics.submit(list);
    const FrameImage frame = read_frame(*scene.display);
    ASSERT_EQ(frame.width, 3000);
    // The triangle covers the half of the frame where x is greater than y, so (2900, 100) lies
    // inside and (100, 2900) outside. 0xC82828 is the fill colour 200, 40, 40.
    EXPECT_TRUE(render_test::near_colour(frame.pixel(2900, 100), 0xC82828)) << std::hex << frame.pixel(2900, 100);
    EXPECT_TRUE(render_test::near_colour(frame.pixel(100, 2900), 0x000000)) << "outside the triangle";
}

}  // namespace
}  // namespace engine
