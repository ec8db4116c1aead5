// Shapes and sprites as drawn: outlines that line up point for point, concave fills that stay
// inside, 9-slice borders that keep their width, fill amounts and clipping.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/canvas.hpp"
#include "engine/render/shape_geometry.hpp"
#include "headless_scene.hpp"

using engine::ShapeGeometry;
using engine::ShapeKind;
using engine::Vec2;

namespace {

// Checks shapes first as numbers, through contours, offset loops and triangles, and then as pixels
// in a 320 x 180 headless frame. Each pixel test passes a paint callback to draw(), which installs
// it as a UI pass for a single frame and returns the image. Canvas coordinates are pixels with y
// growing downwards, and samples sit clear of edges so that exact colours can be compared. The
// batching test at the end needs no display: it fills a draw list by hand and inspects its batches
// and indices.
std::vector<ShapeGeometry> every_kind() {
    std::vector<ShapeGeometry> shapes(5);
    shapes[0].kind = ShapeKind::Circle;
    shapes[0].radius = 0.4f;
    shapes[1].kind = ShapeKind::Capsule;
    shapes[1].a = {-0.5f, 0};
    shapes[1].b = {0.5f, 0.2f};
    shapes[1].radius = 0.15f;
    shapes[2].kind = ShapeKind::RoundedBox;
    shapes[2].half_size = {0.6f, 0.3f};
    shapes[2].radius = 0.1f;
    shapes[3].kind = ShapeKind::Polygon;
    shapes[3].points = {{-1, -1}, {1, -1}, {1, 1}, {0, 0}, {-1, 1}};
    shapes[4].kind = ShapeKind::Line;
    shapes[4].a = {0, 0};
    shapes[4].b = {1, 1};
    shapes[4].width = 0.1f;
    return shapes;
}

TEST(ShapeGeometryTest, OutlineLoopsMatchPointForPointAndGrowOutwards) {
    for (const ShapeGeometry& shape : every_kind()) {
        SCOPED_TRACE(static_cast<int>(shape.kind));
        const auto inner = shape.contour(-0.02f, 0.01f);
        const auto outer = shape.contour(0.02f, 0.01f);
        ASSERT_GE(inner.size(), 4u);
        // An outline is the band between two such loops, and joining them by index needs the same
        // number of points in both. Different counts would leave gaps or twisted triangles.
        ASSERT_EQ(inner.size(), outer.size());
        // The sign of signed_area depends on the winding, so sizes are compared without it.
        EXPECT_GT(std::fabs(engine::geometry::signed_area(outer)), std::fabs(engine::geometry::signed_area(inner)));
    }
    // Entry 0 is the circle of radius 0.4; moved out by 0.1, its points must all lie at 0.5.
    const auto circle = every_kind()[0].contour(0.1f, 0.01f);
    for (Vec2 p : circle) EXPECT_NEAR(p.length(), 0.5f, 1e-5);
}

TEST(ShapeGeometryTest, OffsettingASquareWorksForEitherWinding) {
    const std::vector<Vec2> anticlockwise{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const std::vector<Vec2> clockwise{{0, 0}, {0, 2}, {2, 2}, {2, 0}};
    for (const auto& square : {anticlockwise, clockwise}) {
        // A positive distance must grow the loop whichever way it runs, although the outward side
        // of an edge swaps with the winding. Each side of the 2 x 2 square moves by 0.5, giving 3
        // x 3, or 1 x 1 when shrunk.
        const auto grown = engine::geometry::offset_loop(square, 0.5f);
        EXPECT_NEAR(std::fabs(engine::geometry::signed_area(grown)), 9, 1e-4);  // 3 x 3
        const auto shrunk = engine::geometry::offset_loop(square, -0.5f);
        EXPECT_NEAR(std::fabs(engine::geometry::signed_area(shrunk)), 1, 1e-4);
    }
}

TEST(ShapeGeometryTest, ConcavePolygonsTriangulateToTheirArea) {
    const std::vector<Vec2> notch{{-1, -1}, {1, -1}, {1, 1}, {0, 0}, {-1, 1}};
    const std::vector<Vec2> comb{{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    for (const auto& polygon : {notch, comb}) {
        EXPECT_FALSE(ShapeGeometry::is_convex(polygon));
        const auto triangles = engine::geometry::triangulate(polygon);
        // Cutting a simple polygon of n corners without adding points gives n - 2 triangles: 3 for
        // the notch, 10 for the comb.
        EXPECT_EQ(triangles.size(), polygon.size() - 2);
        float area = 0;
        for (const auto& t : triangles) {
            const Vec2 pts[3] = {polygon[t[0]], polygon[t[1]], polygon[t[2]]};
            area += std::fabs(engine::geometry::signed_area(pts));
        }
        // Triangles that overlap or cross a gap would push the sum above the polygon's own area.
        // The comb, for example, is 5 x 3 less two gaps of 1 x 2, so 11.
        EXPECT_NEAR(area, std::fabs(engine::geometry::signed_area(polygon)), 1e-4);
    }
}

// UI-pass drawing into a small frame, looked at pixel by pixel.
struct CanvasPixels : ::testing::Test {
    // No test here adds a camera, so whatever the UI pass leaves untouched shows kEmpty.
    render_test::HeadlessScene scene{320, 180};
    const std::uint32_t empty = render_test::rgb(render_test::kEmpty);

    // The pass is removed again after its frame; otherwise a second draw() in the same test would
    // paint the earlier picture too. The image is kept apart from later frames, so two results can
    // be compared.
    engine::FrameImage draw(std::function<void(engine::Canvas&)> paint) {
        const int id = scene.render->add_ui_pass([paint](engine::Canvas& c, Vec2) { paint(c); });
        engine::FrameImage frame = scene.frame();
        scene.render->remove_ui_pass(id);
        return frame;
    }
    // Dark outline pixels met walking right from x = from along row y.
    static int ink_run(const engine::FrameImage& frame, int from, int y) {
        int run = 0;
        // The width is tested first, so pixel() is not asked for an x past the right edge. The
        // wide tolerance of 40 a channel lets slightly blended ink count; the run is 0 if the
        // start is not ink.
        for (int x = from; x < frame.width && render_test::near_colour(frame.pixel(x, y), 0x2A2238, 40); ++x) ++run;
        return run;
    }
};

TEST_F(CanvasPixels, ConcaveFillsLeaveTheNotchEmpty) {
    const auto frame = draw([](engine::Canvas& c) {
        // Y points down, so the notch opens at the top and its tip is at (160, 100). At y = 50 it
        // spans x 97.5 to 222.5, with (160, 50) well inside. The last style value, 0, is the
        // outline width.
        const Vec2 notch[] = {{60, 160}, {260, 160}, {260, 20}, {160, 100}, {60, 20}};
        c.polygon(notch, {{1, 0, 0, 1}, {0, 0, 0, 1}, 0});
    });
    EXPECT_EQ(frame.pixel(160, 140), 0xFF0000u);
    EXPECT_EQ(frame.pixel(80, 40), 0xFF0000u);
    EXPECT_EQ(frame.pixel(160, 50), empty) << "the fill crossed the notch";
}

TEST_F(CanvasPixels, OutlinesAreCentredOnTheEdge) {
    const auto frame = draw([](engine::Canvas& c) {
        // Smoothing would blend the colours near the edges, and the checks below want them exact.
        c.set_antialiasing(false);
        c.circle({160, 90}, 50, {{1, 1, 0, 1}, {0, 0, 1, 1}, 10});
    });
    EXPECT_EQ(frame.pixel(160, 90), 0xFFFF00u);
    // A 10 px outline centred on radius 50 covers 45 to 55. The samples at 43, 47, 53 and 57 lie 2
    // px either side of both limits.
    EXPECT_EQ(frame.pixel(160 + 43, 90), 0xFFFF00u);
    EXPECT_EQ(frame.pixel(160 + 47, 90), 0x0000FFu);
    EXPECT_EQ(frame.pixel(160 + 53, 90), 0x0000FFu);
    EXPECT_EQ(frame.pixel(160 + 57, 90), empty);
}

TEST_F(CanvasPixels, NineSliceBordersKeepTheirWidthWhenStretched) {
    const auto stretched = draw([](engine::Canvas& c) { c.sprite("panel", {10, 10, 300, 160}); });
    engine::SpriteDraw sliced;
    sliced.name = "panel";
    sliced.rect = {10, 10, 300, 160};
    sliced.sliced = true;
    const auto nine = draw([&](engine::Canvas& c) { c.sprite(sliced); });
    // panel.svg: a 4 px ink border on 96 px. Stretched 3x it grows; sliced it stays.
    EXPECT_NEAR(ink_run(nine, 10, 90), 4, 1);
    // The rectangle is 300 px wide, so the 4 px border becomes 4 x 300 / 96 = 12.5 px; 10 leaves
    // room for blended edges.
    EXPECT_GE(ink_run(stretched, 10, 90), 10);
    EXPECT_TRUE(render_test::near_colour(nine.pixel(160, 60), 0xFFF1D6));
}

TEST_F(CanvasPixels, FillAmountShowsThatShareOfTheSprite) {
    struct Case {
        engine::SpriteFill method;
        bool reverse;
        Vec2 shown, hidden;
    };
    // The bar sprite drawn over x 60..260, y 40..140.
    const Case cases[] = {
        {engine::SpriteFill::Horizontal, false, {100, 90}, {220, 90}},
        {engine::SpriteFill::Horizontal, true, {220, 90}, {100, 90}},
        {engine::SpriteFill::Vertical, false, {160, 60}, {160, 120}},
        {engine::SpriteFill::Radial, false, {220, 60}, {100, 120}},  // a quarter: twelve to three o'clock
    };
    for (const Case& c : cases) {
        engine::SpriteDraw bar;
        bar.name = "bar_fill";
        bar.rect = {60, 40, 200, 100};
        bar.fill_method = c.method;
        bar.fill_reverse = c.reverse;
        // A radial quarter ends on the axes through the centre, which leaves just the top right
        // part visible; a half would not tell the two lower quarters apart as sharply.
        bar.fill_amount = c.method == engine::SpriteFill::Radial ? 0.25f : 0.5f;
        const auto frame = draw([&](engine::Canvas& canvas) { canvas.sprite(bar); });
        EXPECT_NE(frame.pixel(int(c.shown.x), int(c.shown.y)), empty) << int(c.method) << c.reverse;
        EXPECT_EQ(frame.pixel(int(c.hidden.x), int(c.hidden.y)), empty) << int(c.method) << c.reverse;
    }
}

TEST_F(CanvasPixels, ClipRectanglesKeepDrawingInside) {
    const auto frame = draw([](engine::Canvas& c) {
        // The clip is x, y, width and height, so it covers x 100 to 150 and y 50 to 100. The
        // samples at x = 90 and 160 are 10 px outside it on either side, though the green
        // rectangle spans the whole frame.
        c.push_clip({100, 50, 50, 50});
        c.rect({0, 0, 320, 180}, {0, 1, 0, 1});
        c.pop_clip();
        c.rect({0, 0, 20, 20}, {1, 0, 0, 1});
    });
    EXPECT_EQ(frame.pixel(120, 70), 0x00FF00u);
    EXPECT_EQ(frame.pixel(90, 70), empty);
    EXPECT_EQ(frame.pixel(160, 70), empty);
    EXPECT_EQ(frame.pixel(10, 10), 0xFF0000u);  // unclipped after pop_clip
}

TEST_F(CanvasPixels, TurnedAndMirroredSpritesPointWhereTheyShould) {
    // icon_arrow points right: 6 px right of its centre and 10 up lies inside the arrow's head,
    // 6 px left and 10 up lies above its shaft, outside. Turning and mirroring move both.
    const Vec2 in_head{6, -10}, above_shaft{-6, -10};
    struct Case {
        float degrees;  // the canvas frame is y down: positive turns clockwise on screen
        bool flip;
    };
    for (const Case& c : {Case{0, false}, Case{90, false}, Case{30, false}, Case{-135, false}, Case{0, true},
                          Case{30, true}}) {
        // The rotation applies first and the move second. The arrow's rectangle is centred on the
        // origin, so it turns about its own middle and then lands at (160, 90); the other order
        // would swing it around the frame's corner.
        const engine::Affine2 place = engine::Affine2::translation({160, 90}) * engine::Affine2::rotation(c.degrees);
        const auto frame = draw([&](engine::Canvas& canvas) {
            canvas.push_transform(place);
            engine::SpriteDraw arrow;
            arrow.name = "icon_arrow";
            arrow.rect = {-32, -32, 64, 64};
            arrow.flip_x = c.flip;
            canvas.sprite(arrow);
        });
        auto at = [&](Vec2 local) {
            // Mirroring happens in the sprite's own space, before it is turned, so the sample's x
            // is negated before place is applied. Turned by 90 without mirroring, (6, -10) becomes
            // (10, 6) and so pixel (170, 96).
            const Vec2 p = place.apply(c.flip ? Vec2{-local.x, local.y} : local);
            // Turned points fall between pixels. Rounding takes the nearest, where a plain cast
            // would lean towards the top left.
            return frame.pixel(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
        };
        EXPECT_TRUE(render_test::near_colour(at(in_head), 0xFFF8EC, 12))
            << c.degrees << (c.flip ? " mirrored: " : ": ") << std::hex << at(in_head);
        EXPECT_EQ(at(above_shaft), empty) << c.degrees << (c.flip ? " mirrored" : "");
    }
}

TEST_F(CanvasPixels, UnknownSpritesShowAsMagenta) {
    // A missing name neither throws nor leaves a hole: the rectangle is filled, so the mistake is
    // visible on screen.
    const auto frame = draw([](engine::Canvas& c) { c.sprite("no_such_art", {10, 10, 40, 40}); });
    EXPECT_EQ(frame.pixel(30, 30), 0xFF00FFu);
}

TEST(DrawListBatching, SameTextureRunsShareOneBatch) {
    engine::DrawList list;
    for (int i = 0; i < 3; ++i) {
        // The returned number stands for the mesh's first vertex, so it has to be fetched before
        // the vertices are added and used as the base in triangle(). Texture and clip stay the
        // same for all three meshes, so their 9 indices go into one batch.
        const auto a = list.begin_mesh(7);
        list.vertex({0, 0}, {});
        list.vertex({1, 0}, {});
        list.vertex({1, 1}, {});
        list.triangle(a, a + 1, a + 2);
    }
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].index_count, 9u);
    list.push_clip({0, 0, 5, 5});
    // The texture is still 7; the clip pushed just before is all that differs, and one batch can
    // have only one clip.
    const auto b = list.begin_mesh(7);
    list.vertex({0, 0}, {});
    list.vertex({1, 0}, {});
    list.vertex({1, 1}, {});
    list.triangle(b, b + 1, b + 2);
    ASSERT_EQ(list.batches().size(), 2u) << "a new clip starts a batch";
    EXPECT_EQ(list.batches()[1].first_vertex, 9u);
    // This is the first index of the second batch. It starts again at 0 instead of 9, so whoever
    // draws the batch has to add its first_vertex.
    EXPECT_EQ(list.indices()[9], 0) << "indices count from their batch's first vertex";
}

}  // namespace
