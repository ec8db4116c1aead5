/*
 * Checks how coroutine sequences and delayed calls progress as the world is ticked. A test starts
 * a sequence on the Waiter component, ticks the world in frames of a sixtieth of a second, and
 * reads the frame or step numbers the sequence noted on waking. The time scale is varied to tell
 * game time, real time and fixed steps apart. Other tests end the work early, through the handle,
 * the owner's deactivation or destruction, or an exception, and check that nothing more runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A component whose sequences note when each of their waits ended, in frames.
struct Waiter : Component {
    // Holds frame numbers, except in steps(), which stores fixed step counts, and outer(), which
    // adds -1 and -2 as marks of its own progress.
    std::vector<std::int64_t> woke;
    bool finished = false;

    Sequence game_wait(double seconds) {
        co_await wait_seconds(seconds);
        woke.push_back(time().frame_count());
        finished = true;
    }
    Sequence real_wait(double seconds) {
        co_await wait_real(seconds);
        woke.push_back(time().frame_count());
        finished = true;
    }
    Sequence steps(int count) {
        for (int i = 0; i < count; ++i) {
            co_await next_fixed_step();
            woke.push_back(time().fixed_step_count());
        }
        finished = true;
    }
    Sequence frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await next_frame();
            woke.push_back(time().frame_count());
        }
        finished = true;
    }
    Sequence throws_after_a_frame() {
        co_await next_frame();
        throw std::runtime_error("fuse wire snapped");
    }
    // The inner frames() sets finished before this body goes on, so only the -2 shows that outer()
    // itself resumed.
    Sequence outer() {
        woke.push_back(-1);
        co_await frames(2);
        woke.push_back(-2);
    }
};

struct Sequences : ::testing::Test {
    World world;
    // Declared after world because members are initialised in that order and this one is created
    // from it.
    Waiter& waiter = world.create("waiter").add_component<Waiter>();
    Sequences() { world.time().set_fixed_delta(kFrame); }
    // Returns how many ticks it took, counting from 1, or -1 if the limit was reached. The flag is
    // not reset here, so a second call after a finish would return 1.
    int frames_until_finished(int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            world.tick(kFrame);
            if (waiter.finished) return frame;
        }
        return -1;
    }
};

struct ScaledWait {
    float scale;
    double seconds;
    int frames;  // -1: never within the limit
};

class GameTimeWaits : public Sequences, public ::testing::WithParamInterface<ScaledWait> {};

TEST_P(GameTimeWaits, StretchWithTheTimeScale) {
    const ScaledWait& c = GetParam();
    world.time().set_time_scale(c.scale);
    waiter.start_sequence(waiter.game_wait(c.seconds));
    // The limit of 600 lies well above the longest finite case: at scale 0.2 a frame adds 1/300 s
    // of game time, so 0.75 s takes 225 frames. A wait of zero seconds still takes one frame.
    EXPECT_EQ(frames_until_finished(600), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Scales, GameTimeWaits,
                         ::testing::Values(ScaledWait{1.0f, 0.75, 45}, ScaledWait{0.2f, 0.75, 225},
                                           ScaledWait{0.2f, 1.0 / 15.0, 20}, ScaledWait{0.0f, 0.75, -1},
                                           ScaledWait{1.0f, 0.0, 1}));

TEST_F(Sequences, RealTimeWaitsIgnoreTheTimeScale) {
    world.time().set_time_scale(0.0f);
    waiter.start_sequence(waiter.real_wait(1.0));
    EXPECT_EQ(frames_until_finished(), 60);
}

TEST_F(Sequences, FixedStepWaitsFollowThePhysicsSteps) {
    world.time().set_time_scale(0.2f);
    waiter.start_sequence(waiter.steps(2));
    EXPECT_EQ(frames_until_finished(), 10);  // one step every five frames at scale 0.2
    EXPECT_THAT(waiter.woke, ::testing::ElementsAre(1, 2));
}

TEST_F(Sequences, FrameWaitsResumeOncePerFrame) {
    // Moves the frame count to 1 first, so the expected 2, 3, 4 show that waiting is counted from
    // the start of the sequence and not from frame zero.
    world.tick(kFrame);
    waiter.start_sequence(waiter.frames(3));
    EXPECT_EQ(frames_until_finished(), 3);
    EXPECT_THAT(waiter.woke, ::testing::ElementsAre(2, 3, 4));
}

TEST_F(Sequences, WaitUntilTestsItsConditionEachFrame) {
    bool open = false;
    // The coroutine reaches its captures through this lambda object, so the lambda must outlive
    // the suspended sequence. A temporary called in place would leave them dangling after the
    // first wait.
    auto gate = [&]() -> Sequence {
        co_await wait_until([&] { return open; });
        waiter.finished = true;
    };
    waiter.start_sequence(gate());
    for (int i = 0; i < 5; ++i) world.tick(kFrame);
    EXPECT_FALSE(waiter.finished);
    open = true;
    world.tick(kFrame);
    EXPECT_TRUE(waiter.finished);
}

TEST_F(Sequences, AwaitingAnotherSequenceResumesWhenItFinishes) {
    waiter.start_sequence(waiter.outer());
    for (int i = 0; i < 3; ++i) world.tick(kFrame);
    // The -1 is noted when the sequence starts, then 1 and 2 by the awaited frames(2), then -2
    // once control returns to outer().
    EXPECT_THAT(waiter.woke, ::testing::ElementsAre(-1, 1, 2, -2));
}

TEST_F(Sequences, TheHandleStopsIt) {
    SequenceHandle handle = waiter.start_sequence(waiter.game_wait(0.1));
    EXPECT_TRUE(handle.running());
    handle.stop();
    EXPECT_FALSE(handle.running());
    // The wait of 0.1 s would end after about 6 frames, so 30 without a finish show that it was
    // stopped.
    EXPECT_EQ(frames_until_finished(30), -1);
    handle.stop();  // stopping again is harmless
}

TEST_F(Sequences, DestroyingOrDeactivatingTheOwnerStopsThem) {
    SequenceHandle waiting = waiter.start_sequence(waiter.game_wait(0.1));
    waiter.game_object().set_active(false);
    EXPECT_FALSE(waiting.running());
    // Switching the owner back on does not revive a sequence that deactivation stopped.
    waiter.game_object().set_active(true);
    EXPECT_EQ(frames_until_finished(30), -1);

    waiting = waiter.start_sequence(waiter.game_wait(0.1));
    world.destroy(waiter.game_object());
    // destroy() is followed by a tick before the check, unlike the deactivation above, which stops
    // the sequence at once.
    world.tick(kFrame);
    EXPECT_FALSE(waiting.running());
    EXPECT_EQ(world.scheduler().running_count(), 0u);
}

TEST_F(Sequences, AnInactiveOwnerStartsNothing) {
    waiter.game_object().set_active(false);
    SequenceHandle handle = waiter.start_sequence(waiter.game_wait(0.1));
    // Starting on an inactive owner still returns a handle that can be asked; it just reports that
    // nothing runs.
    EXPECT_FALSE(handle.running());
}

TEST_F(Sequences, AnExceptionEndsOnlyThatSequenceWithALoggedError) {
    log::set_capture(true);
    log::clear_captured();
    SequenceHandle failing = waiter.start_sequence(waiter.throws_after_a_frame());
    // A second sequence on the same component, to show that the failure of one does not end its
    // neighbour.
    waiter.start_sequence(waiter.frames(2));
    world.tick(kFrame);
    world.tick(kFrame);
    EXPECT_FALSE(failing.running());
    EXPECT_TRUE(waiter.finished);
    EXPECT_THAT(log::captured(), ::testing::HasSubstr("fuse wire snapped"));
    EXPECT_THAT(log::captured(), ::testing::HasSubstr("on 'waiter'"));
    log::set_capture(false);
}

TEST_F(Sequences, DelayedCallsFireOnceOrRepeatAndCanBeCancelled) {
    int once = 0, repeated = 0, cancelled = 0;
    waiter.invoke("once", 0.5, [&] { ++once; });
    // The second argument is the delay before the first call and the last one the interval after
    // it. Sixty frames make one second, so it fires at 0.25, 0.5, 0.75 and 1.0: four times.
    waiter.invoke("tick", 0.25, [&] { ++repeated; }, 0.25);
    waiter.invoke("never", 0.5, [&] { ++cancelled; });
    EXPECT_TRUE(waiter.is_invoking("never"));
    waiter.cancel_invoke("never");
    EXPECT_FALSE(waiter.is_invoking("never"));
    for (int frame = 0; frame < 60; ++frame) world.tick(kFrame);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 4);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(Sequences, DelayedCallsSurviveDeactivationButNotDestruction) {
    int calls = 0;
    waiter.invoke("a", 0.1, [&] { ++calls; });
    waiter.game_object().set_active(false);
    for (int frame = 0; frame < 10; ++frame) world.tick(kFrame);
    // Ten frames are about 0.17 s, past the 0.1 s delay. The call came although its owner was
    // inactive, which would have stopped a sequence.
    EXPECT_EQ(calls, 1);

    waiter.invoke("b", 0.1, [&] { ++calls; });
    world.destroy(waiter.game_object());
    for (int frame = 0; frame < 10; ++frame) world.tick(kFrame);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
