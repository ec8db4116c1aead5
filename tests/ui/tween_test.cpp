/*
 * Plays tweens in a ticking world and checks where the value stands after a given number of
 * frames. The factor runs from 0 at `from` to 1 at `to`, reverse play counts it down, and the ease
 * or keyframe curve turns it into the value that is written. A tween that plays once disables
 * itself on arrival and calls `on_finished`; Loop and PingPong go on without doing either. Sixty
 * frames are one second, so each expected value can be worked out from the frame count.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/tweens.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using testing::kFrame;
using testing::UiWorld;

struct Tweens : UiWorld {
    // The base class is built first, so `root` already has its canvas when this initialiser runs.
    GameObject& target = add<UiSprite>(root, "Panel", {100, 100}).game_object();

    // At a time scale of 1, `count` / 60 is the number of seconds that pass.
    void frames(int count) {
        for (int i = 0; i < count; ++i) world.tick(kFrame);
    }
    // Adds a tween to the shared target on each call. It needs no call to play: the next tick
    // already moves it.
    TweenPosition& slide(float from_x, float to_x, double seconds) {
        auto& tween = target.add_component<TweenPosition>();
        tween.set_values({from_x, 0, 0}, {to_x, 0, 0});
        tween.set_duration(seconds);
        return tween;
    }
    float x() const { return target.transform().local_position().x; }
};

TEST_F(Tweens, EachKindHoldsThroughTheDelayIsHalfwayHalfwayAndEndsAtTo) {
    struct Kind {
        const char* name;
        // Returns the base class, so the loop can set delay and duration alike for every kind.
        std::function<Tween&(GameObject&)> make;
        std::function<float(GameObject&)> read;
        // `before` is the object's own value, not `from`: the position tween starts at 100 but
        // must still read 0 during the delay. `half` is the midpoint, here (100 + 300) / 2 = 200.
        float before, half, end;
    };
    const Kind kinds[] = {
        {"position",
         [](GameObject& o) -> Tween& {
             auto& t = o.add_component<TweenPosition>();
             t.set_values({100, 0, 0}, {300, 0, 0});
             return t;
         },
         [](GameObject& o) { return o.transform().local_position().x; }, 0, 200, 300},
        {"scale",
         [](GameObject& o) -> Tween& {
             auto& t = o.add_component<TweenScale>();
             t.set_values({2, 2, 2}, {4, 4, 4});
             return t;
         },
         [](GameObject& o) { return o.transform().local_scale().y; }, 1, 3, 4},
        {"rotation",
         [](GameObject& o) -> Tween& {
             auto& t = o.add_component<TweenRotation>();
             t.set_values(30, 90);
             return t;
         },
         [](GameObject& o) { return o.transform().local_rotation(); }, 0, 60, 90},
        {"alpha",
         [](GameObject& o) -> Tween& {
             auto& t = o.add_component<TweenAlpha>();
             t.set_values(0.8f, 0.2f);
             return t;
         },
         [](GameObject& o) { return o.get_component<Widget>()->alpha(); }, 1, 0.5f, 0.2f},
        {"colour",
         [](GameObject& o) -> Tween& {
             auto& t = o.add_component<TweenColor>();
             t.set_values({0, 0, 0, 1}, {1, 0.5f, 0, 1});
             return t;
         },
         [](GameObject& o) { return o.get_component<Widget>()->color().g; }, 1, 0.25f, 0.5f},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // A new object for each kind keeps one tween's result out of the next one's `before`
        // value.
        GameObject& object = add<UiSprite>(root, kind.name, {10, 10}).game_object();
        Tween& tween = kind.make(object);
        tween.set_start_delay(0.5);
        tween.set_duration(1);
        frames(29);  // inside the delay
        EXPECT_FLOAT_EQ(kind.read(object), kind.before);
        frames(31);  // 0.5 s delay + 0.5 s of 1 s
        EXPECT_NEAR(kind.read(object), kind.half, 1e-3f);
        EXPECT_NEAR(tween.tween_factor(), 0.5f, 1e-3f);
        // That makes 105 frames or 1.75 s, past the end at 1.5 s, so the value must be exactly
        // `to`.
        frames(45);
        EXPECT_FLOAT_EQ(kind.read(object), kind.end);
        EXPECT_FALSE(tween.enabled());
    }
}

TEST_F(Tweens, CurveShapesTheWayBetweenFromAndTo) {
    TweenPosition& tween = slide(0, 100, 1);
    tween.set_ease(Ease::EaseIn);
    frames(30);
    EXPECT_NEAR(x(), 29.289f, 0.01f);  // 1 − cos(π/4) of the way
    // A new curve keeps the factor reached so far. Fifteen more frames take it from 0.5 to 0.75,
    // where BackOut is already above 1.
    tween.set_ease(Ease::BackOut);
    frames(15);
    EXPECT_GT(x(), 100);  // overshoots before settling
    frames(20);
    EXPECT_FLOAT_EQ(x(), 100);
}

TEST_F(Tweens, ReversePlaysBackAndResetGoesToTheStartOfTheDirection) {
    TweenPosition& tween = slide(0, 100, 1);
    int finished = 0;
    tween.on_finished.add([&](Tween&) { ++finished; });
    // Ten frames more than the run needs, to show that arriving counts once and the value then
    // stays.
    frames(70);
    EXPECT_FLOAT_EQ(x(), 100);
    EXPECT_EQ(finished, 1);

    tween.play_reverse();
    frames(30);
    EXPECT_NEAR(x(), 50, 0.01f);
    EXPECT_FALSE(tween.playing_forward());
    frames(40);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_EQ(finished, 2);

    tween.reset_to_beginning();  // the beginning of a reverse play is `to`
    EXPECT_FLOAT_EQ(x(), 100);
    EXPECT_FLOAT_EQ(tween.tween_factor(), 1);
    // Sets the direction forward again, so the reset that follows goes to `from` instead of `to`.
    tween.play(true);
    tween.reset_to_beginning();
    EXPECT_FLOAT_EQ(x(), 0);
    frames(15);
    EXPECT_NEAR(x(), 25, 0.01f);
}

TEST_F(Tweens, LoopStartsOverAndPingPongTurnsRoundWithoutFinishing) {
    struct Case {
        TweenStyle style;
        int frames;
        // PingPong folds the time back: at 1.5 s the factor is 1 - 0.5 = 0.5 going backwards, at
        // 2.25 s it is 0.25 going forwards.
        float factor;
        bool forward;
    };
    const Case cases[] = {
        {TweenStyle::Loop, 75, 0.25f, true},       // 1.25 s
        {TweenStyle::Loop, 150, 0.5f, true},       // 2.5 s
        {TweenStyle::PingPong, 45, 0.75f, true},   // 0.75 s
        {TweenStyle::PingPong, 90, 0.5f, false},   // 1.5 s: on the way back
        {TweenStyle::PingPong, 135, 0.25f, true},  // 2.25 s: forward again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        GameObject& object = add<UiSprite>(root, "Spinner", {10, 10}).game_object();
        auto& tween = object.add_component<TweenRotation>();
        tween.set_values(0, 360);
        // No duration is set here, so the expected factors rest on a default of 1 s.
        tween.set_style(c.style);
        int finished = 0;
        tween.on_finished.add([&](Tween&) { ++finished; });
        frames(c.frames);
        EXPECT_NEAR(tween.tween_factor(), c.factor, 1e-3f);
        // The tolerance is wider because 0.001 of the factor is already 0.36 degrees.
        EXPECT_NEAR(object.transform().local_rotation(), 360 * c.factor, 0.5f);
        EXPECT_EQ(tween.playing_forward(), c.forward);
        EXPECT_EQ(finished, 0);
        EXPECT_TRUE(tween.enabled());
        world.destroy_immediate(object);
    }
}

TEST_F(Tweens, IgnoringTimeScaleRunsOnRealTime) {
    struct Case {
        float time_scale;
        bool ignore;
        float factor_after_half_second;
    };
    const Case cases[] = {{0, true, 0.5f}, {0, false, 0}, {0.5f, false, 0.25f}, {0.5f, true, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.time_scale << (c.ignore ? " ignoring" : ""));
        world.time().set_time_scale(c.time_scale);
        TweenPosition& tween = slide(0, 100, 1);
        tween.set_ignore_time_scale(c.ignore);
        // Half a second of real time: at scale 0.5 a tween that follows the scale gets 0.25 s, and
        // at scale 0 it gets nothing.
        frames(30);
        EXPECT_NEAR(tween.tween_factor(), c.factor_after_half_second, 1e-3f);
        // The tween is removed, with a tick after it, before the next pass adds another to the
        // same target; two would both write its position.
        world.destroy(tween);
        world.tick(kFrame);
    }
}

TEST_F(Tweens, DisabledTweenStopsWhereItIsAndEnablingGoesOn) {
    TweenPosition& tween = slide(0, 100, 1);
    frames(15);
    tween.set_enabled(false);
    // Frames spent disabled are not caught up later: 15 + 15 enabled frames give 50, where
    // counting these 30 as well would give 100.
    frames(30);
    EXPECT_NEAR(x(), 25, 0.01f);
    tween.set_enabled(true);
    frames(15);
    EXPECT_NEAR(x(), 50, 0.01f);
}

TEST_F(Tweens, FinishedListenersFireOncePerRunAndMayPlayItAgain) {
    TweenPosition& tween = slide(0, 100, 0.5);
    int finished = 0, first_run_only = 0;
    bool sent_back = false;
    tween.on_finished.add([&](Tween& t) {
        ++finished;
        // Without this flag the listener would send the tween back again on its second finish, and
        // the count could not be expected to rest at 2.
        if (!sent_back) {
            sent_back = true;
            t.play_reverse();  // straight back once it arrives
        }
    });
    tween.on_finished.add_once([&](Tween&) { ++first_run_only; });
    // It arrives after 30 frames and the listener turns it round, so at frame 40 it is on its way
    // back and still enabled.
    frames(40);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(tween.enabled());
    frames(60);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(first_run_only, 1);
    EXPECT_FLOAT_EQ(x(), 0);
    frames(60);
    EXPECT_EQ(finished, 2);
}

TEST_F(Tweens, ResetToBeginningArmsTheStartDelayAgain) {
    TweenPosition& tween = slide(0, 100, 1);
    tween.set_start_delay(0.5);
    frames(100);
    ASSERT_FLOAT_EQ(x(), 100);
    tween.reset_to_beginning();
    // The tween disabled itself at the end of its first run, so it has to be played again after
    // the reset.
    tween.play_forward();
    EXPECT_FLOAT_EQ(x(), 0);
    // A quarter second lies inside the renewed delay; had the delay not been armed again, x would
    // be 25.
    frames(15);
    EXPECT_FLOAT_EQ(x(), 0);
    frames(45);  // 0.5 s delay, then 0.5 s
    EXPECT_NEAR(x(), 50, 0.01f);
}

TEST_F(Tweens, SampleJumpsToAClampedFactorThroughTheCurve) {
    TweenPosition& tween = slide(0, 100, 1);
    tween.set_enabled(false);
    // The curve ends at 0, so factor 1 puts x back at `from`; factor 0.25 is halfway up the first
    // leg and gives 50.
    tween.set_keyframes(KeyframeCurve::linear({{0, 0}, {0.5f, 1}, {1, 0}}));  // out and back
    tween.sample(0.25f);
    EXPECT_FLOAT_EQ(x(), 50);
    tween.sample(0.5f);
    EXPECT_FLOAT_EQ(x(), 100);
    // Clamped to 1 before the curve is read.
    tween.sample(4);
    EXPECT_FLOAT_EQ(tween.tween_factor(), 1);
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(Tweens, BeginTweenStartsFromTheCurrentValue) {
    target.transform().set_local_position({40, 7, 0});
    // `from` is the present x of 40, so halfway to 140 is 90.
    TweenPosition& tween = begin_tween<TweenPosition>(target, 1, {140, 7, 0});
    frames(30);
    EXPECT_NEAR(x(), 90, 0.01f);
    // Again from wherever it is now; a zero duration lands at once and finishes.
    int finished = 0;
    tween.on_finished.add([&](Tween&) { ++finished; });
    begin_tween<TweenPosition>(target, 0, {-10, 7, 0});
    EXPECT_FLOAT_EQ(x(), -10);
    EXPECT_EQ(finished, 1);
    // The second call reused the component already there, which is why the listener added through
    // `tween` heard it finish.
    EXPECT_EQ(target.get_components<TweenPosition>().size(), 1u);
}

}  // namespace
}  // namespace engine
