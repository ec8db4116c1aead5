/*
 * Feeds the engine clock made-up frame lengths and checks how many fixed steps begin_frame
 * reports, and which clock values hold inside and outside a step.
 */
#include <gtest/gtest.h>

#include "engine/time/time.hpp"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct StepCase {
    float scale;
    int frames;
    int expected_steps;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, FollowScaledTime) {
    const StepCase& c = GetParam();
    Time time;
    time.set_fixed_delta(kFrame);
    time.set_time_scale(c.scale);
    int steps = 0;
    for (int frame = 0; frame < c.frames; ++frame) steps += time.begin_frame(kFrame);
    EXPECT_EQ(steps, c.expected_steps);
    EXPECT_NEAR(time.time(), c.frames * kFrame * c.scale, 1e-9);
    EXPECT_NEAR(time.real_time(), c.frames * kFrame, 1e-9);
}

// At 0.01 a frame adds a hundredth of a step, so 6 steps in 600 frames need the remainder carried
// over. 0.01f lies just under 0.01, so the count must also tolerate rounding.
INSTANTIATE_TEST_SUITE_P(Scales, FixedSteps,
                         ::testing::Values(StepCase{1.0f, 600, 600}, StepCase{0.2f, 600, 120},
                                           StepCase{0.0f, 600, 0}, StepCase{0.01f, 600, 6},
                                           StepCase{2.0f, 60, 120}));

TEST(Time, CatchUpIsCappedAndTheBacklogDropped) {
    Time time;
    time.set_fixed_delta(kFrame);
    time.set_max_steps_per_frame(4);
    // Longer than the 0.5 s frame, so only the step cap limits it.
    time.set_max_frame_delta(1.0);
    EXPECT_EQ(time.begin_frame(0.5), 4);  // 30 steps' worth, capped
    // A kept backlog of 26 steps would give 4 again.
    EXPECT_EQ(time.begin_frame(kFrame), 1);
}

TEST(Time, FixedStepReportsTheStepInsideIt) {
    Time time;
    time.set_fixed_delta(0.02);
    time.begin_frame(1.0 / 30);
    time.begin_fixed_step();
    EXPECT_TRUE(time.in_fixed_step());
    EXPECT_DOUBLE_EQ(time.delta_time(), 0.02);
    // The step's own end, not the frame's 0.0333.
    EXPECT_DOUBLE_EQ(time.time(), 0.02);
    time.end_fixed_step();
    EXPECT_NEAR(time.delta_time(), 1.0 / 30, 1e-12);
}

TEST(Time, RejectsNonsenseSettings) {
    Time time;
    time.set_fixed_delta(kFrame);
    time.set_fixed_delta(0);
    // Refused values leave the earlier setting, here the default scale of 1.
    time.set_time_scale(-1);
    EXPECT_DOUBLE_EQ(time.fixed_delta(), kFrame);
    EXPECT_FLOAT_EQ(time.time_scale(), 1.0f);
}

}  // namespace
}  // namespace engine
