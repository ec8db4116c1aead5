// The geometry under UI sprites: 9-slice maps (flips, shrinking borders, picture uv) and clock
// fills, checked without drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/ui_sprite_mesh.hpp"

namespace {

using engine::Rect;
using engine::SliceAxis;
using engine::Vec2;

void expect_axis(const SliceAxis& axis, std::array<float, 4> local, std::array<float, 4> native) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(axis.local[i], local[i]) << "slice line " << i;
        EXPECT_FLOAT_EQ(axis.native[i], native[i]) << "slice line " << i;
    }
}

TEST(UiSliceMap, BordersStayNativeAndFlipsShowTheOtherSide) {
    // A 96 x 64 sprite with borders left 10, right 20, bottom 6, top 12, over a 200 x 100 rect.
    const Rect rect{{-100, -50}, {100, 50}};
    const engine::SliceBorders borders{10, 20, 6, 12};
    const auto plain = engine::sprite_art_map(rect, {96, 64}, borders, false, false);
    expect_axis(plain.x, {-100, -90, 80, 100}, {0, 10, 76, 96});
    // y up in the widget, down in the art: the bottom edge shows the art's last row.
    expect_axis(plain.y, {-50, -44, 38, 50}, {64, 58, 12, 0});

    const auto flipped = engine::sprite_art_map(rect, {96, 64}, borders, true, true);
    expect_axis(flipped.x, {-100, -80, 90, 100}, {96, 76, 10, 0});
    expect_axis(flipped.y, {-50, -38, 44, 50}, {0, 12, 58, 64});
}

TEST(UiSliceMap, BordersShrinkTogetherInARectangleSmallerThanThem) {
    const auto map = engine::sprite_art_map({{0, 0}, {30, 100}}, {96, 96}, {28, 32, 0, 0}, false, false);
    // 60 native pixels of border in 30: each shown at half, still showing all of its art.
    expect_axis(map.x, {0, 14, 14, 30}, {0, 28, 64, 96});
}

TEST(UiSliceMap, PicturesStretchTheirUvPartAndMapPointsInsideCells) {
    const auto map = engine::picture_art_map({{0, 0}, {100, 50}}, {200, 100}, {{0.25f, 0.5f}, {0.75f, 1}});
    EXPECT_FLOAT_EQ(map.x.native_at(1, 0), 50);
    EXPECT_FLOAT_EQ(map.x.native_at(1, 50), 100);
    EXPECT_FLOAT_EQ(map.x.native_at(1, 100), 150);
    EXPECT_FLOAT_EQ(map.y.native_at(1, 0), 100);  // the bottom edge: the image's last row
    EXPECT_FLOAT_EQ(map.y.native_at(1, 50), 50);
}

float area_of(const std::vector<Vec2>& triangles) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

float polygon_area(const std::vector<Vec2>& points) {
    float twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

TEST(UiClockFill, TrianglesCoverTheSweptShareInsideTheRectangle) {
    struct Case {
        float start, sweep;
        Rect holds;  // where every point must lie
    };
    const Rect rect{{-80, -40}, {80, 40}};  // wide, so corners are not at 45 degrees
    const Case cases[] = {
        {90, -90, {{0, 0}, {80, 40}}},     // twelve to three, clockwise
        {90, 90, {{-80, 0}, {0, 40}}},     // twelve to nine, counter-clockwise
        {0, -180, {{-80, -40}, {80, 0}}},  // three round to nine through six
        {180, -270, rect},
        {45, -360, rect},
        {10, 33, rect},
    };
    for (const Case& c : cases) {
        const auto triangles = engine::radial_fill_triangles(rect, c.start, c.sweep);
        const float share = std::fabs(c.sweep) / 360.0f;
        // A straight-edged wedge of a rectangle covers the swept share only at multiples of a
        // quarter turn from an axis; the others are checked against their exact wedge.
        if (std::fmod(c.start, 90.0f) == 0 && std::fmod(c.sweep, 90.0f) == 0) {
            EXPECT_NEAR(area_of(triangles), share * rect.width() * rect.height(), 0.5f) << c.start << " " << c.sweep;
        }
        for (Vec2 p : triangles) {
            EXPECT_GE(p.x, c.holds.min.x - 1e-3f);
            EXPECT_LE(p.x, c.holds.max.x + 1e-3f);
            EXPECT_GE(p.y, c.holds.min.y - 1e-3f);
            EXPECT_LE(p.y, c.holds.max.y + 1e-3f);
        }
    }
    // 10 through 43 degrees: from the right edge round the corner (at 26.6) to the top edge, so
    // the wedge is two triangles meeting at the corner.
    const auto small = engine::radial_fill_triangles(rect, 10, 33);
    ASSERT_EQ(small.size(), 6u);
    const float expected = 0.5f * 80 * (40 - 80 * std::tan(10 * engine::kDegToRad)) +
                           0.5f * 40 * (80 - 40 / std::tan(43 * engine::kDegToRad));
    EXPECT_NEAR(area_of(small), expected, 0.5f);
    EXPECT_TRUE(engine::radial_fill_triangles(rect, 90, 0).empty());
    EXPECT_TRUE(engine::radial_fill_triangles({{0, 0}, {0, 10}}, 90, -180).empty());
}

TEST(UiClockFill, ClippingAConvexPieceToACellKeepsOnlyWhatIsInside) {
    const std::vector<Vec2> triangle{{0, 0}, {100, 0}, {0, 100}};
    // The square lies wholly inside (x + y <= 100 there); a square across the slanted edge loses
    // the corner beyond it.
    EXPECT_NEAR(polygon_area(engine::clip_convex(triangle, {{0, 0}, {50, 50}})), 2500, 1e-2);
    EXPECT_NEAR(polygon_area(engine::clip_convex(triangle, {{40, 40}, {80, 80}})), 200, 1e-2);
    EXPECT_TRUE(engine::clip_convex(triangle, {{60, 60}, {90, 90}}).empty());
}

}  // namespace
