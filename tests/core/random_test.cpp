/*
 * Checks that whole and range stay within their bounds and that equal seeds repeat the same run.
 * The seeds are fixed, so a result does not change from run to run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.hpp"

namespace engine {
namespace {

TEST(Random, WholeNumbersIncludeBothEnds) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = random.whole(40, 69);
        ASSERT_GE(v, 40);
        ASSERT_LE(v, 69);
        seen.insert(v);
    }
    // 40 to 69 inclusive is 30 values; 2000 draws are ample to meet each one.
    EXPECT_EQ(seen.size(), 30u);
    EXPECT_EQ(random.whole(5, 5), 5);
    // Reversed bounds are accepted and cover the same values.
    int swapped = random.whole(3, 1);
    EXPECT_TRUE(swapped >= 1 && swapped <= 3);
}

TEST(Random, RealRangesStayInside) {
    Random random(9);
    for (int i = 0; i < 2000; ++i) {
        float v = random.range(-0.5f, 0.5f);
        ASSERT_GE(v, -0.5f);
        ASSERT_LE(v, 0.5f);
    }
}

TEST(Random, TheSameSeedGivesTheSameRun) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.whole(0, 1000);
        EXPECT_EQ(x, b.whole(0, 1000));
        differs |= x != c.whole(0, 1000);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace engine
