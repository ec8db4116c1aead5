/*
 * Pins the easing functions to known values and to properties shared by groups of curves, then
 * does the same for curves built from keys. The end-point test walks the kAll table, so it covers
 * only the entries listed there. Keyframe curves are evaluated on their own first, and then
 * through a TweenCurve, which holds both an Ease and its keys and chooses between them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ease.hpp"

namespace engine {
namespace {

// Keyframes is left out, as its shape comes from the keys in a TweenCurve. A new curve has to be
// added here by hand to get the end-point check.
const Ease kAll[] = {Ease::Linear, Ease::EaseIn,    Ease::EaseOut,    Ease::EaseInOut, Ease::QuadIn,
                     Ease::QuadOut, Ease::QuadInOut, Ease::CubicIn,    Ease::CubicOut,  Ease::CubicInOut,
                     Ease::BackIn,  Ease::BackOut,   Ease::BounceIn,   Ease::BounceOut};

TEST(Ease, KnownValuesInsideTheCurve) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::EaseIn, 0.5f, 0.29289322f},      // 1 − cos(π/4)
        {Ease::EaseOut, 0.5f, 0.70710678f},     // sin(π/4)
        {Ease::EaseInOut, 0.25f, 0.14644661f},  // (1 − cos(π/4)) / 2
        {Ease::QuadIn, 0.5f, 0.25f},
        {Ease::QuadOut, 0.5f, 0.75f},
        {Ease::QuadInOut, 0.25f, 0.125f},
        {Ease::QuadInOut, 0.75f, 0.875f},
        {Ease::CubicIn, 0.5f, 0.125f},
        {Ease::CubicOut, 0.5f, 0.875f},
        {Ease::CubicInOut, 0.25f, 0.0625f},
        {Ease::BackIn, 0.5f, -0.0876975f},  // pulls back below 0 first
        {Ease::BackOut, 0.5f, 1.0876975f},  // overshoots 1
        {Ease::BounceOut, 0.5f, 0.765625f},
        {Ease::BounceIn, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(ease(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsOutside) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(ease(e, 0), 0, 1e-6f);
        EXPECT_NEAR(ease(e, 1), 1, 1e-6f);
        // Without the clamp a quadratic would give 9 at −3 instead of 0.
        EXPECT_NEAR(ease(e, -3), 0, 1e-6f);
        EXPECT_NEAR(ease(e, 7), 1, 1e-6f);
    }
}

TEST(Ease, InOutCurvesAreSymmetricAboutTheMiddle) {
    // Pairs t with 1 − t: QuadInOut at 0.1 and 0.9 gives 0.02 + 0.98 = 1.
    for (Ease e : {Ease::EaseInOut, Ease::QuadInOut, Ease::CubicInOut})
        for (float t : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(ease(e, t) + ease(e, 1 - t), 1, 1e-5f);
}

TEST(KeyframeCurve, LinearKeysInterpolateStraightAndHoldBeyondTheEnds) {
    // Given out of order: the curve sorts its keys.
    KeyframeCurve curve = KeyframeCurve::linear({{1, 0}, {0, 0}, {0.5f, 1}});
    EXPECT_FLOAT_EQ(curve.evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 1);
    // Three quarters of the way from (0.5, 1) to (1, 0), hence 1 − 0.75.
    EXPECT_FLOAT_EQ(curve.evaluate(0.875f), 0.25f);
    EXPECT_FLOAT_EQ(curve.evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.evaluate(2), 0);
}

TEST(KeyframeCurve, FlatSlopesGiveASmoothStep) {
    KeyframeCurve curve({{0, 0}, {1, 1}});
    EXPECT_FLOAT_EQ(curve.evaluate(0.25f), 0.15625f);  // 3s² − 2s³
    EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.5f);
}

TEST(KeyframeCurve, SlopesShapeTheSegment) {
    // Leaving 0 at slope 2 and arriving at 1 with slope 0: ahead of the straight line early on.
    KeyframeCurve curve({{0, 0, 0, 2}, {1, 1, 0, 0}});
    EXPECT_GT(curve.evaluate(0.25f), 0.25f);
    // With these slopes the segment is 2s − s², so the quotient is 1.999, inside the tolerance.
    EXPECT_NEAR((curve.evaluate(0.001f) - curve.evaluate(0)) / 0.001f, 2, 0.01f);
}

TEST(TweenCurve, KeyframesWithoutKeysFallBackToLinear) {
    TweenCurve curve{Ease::Keyframes, {}};
    EXPECT_FLOAT_EQ(curve.evaluate(0.4f), 0.4f);
    curve.keys = KeyframeCurve::linear({{0, 0}, {1, 2}});
    // Keys may go past 1: 0.4 of the way from 0 to 2.
    EXPECT_FLOAT_EQ(curve.evaluate(0.4f), 0.8f);
}

}  // namespace
}  // namespace engine
