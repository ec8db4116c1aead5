// The frame loop ends when the game asks to quit (the main menu's quit, once confirmed), after
// the frame it was asked in, and not before. A minimised window sleeps on its events: no frame,
// no game time, until it is restored.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/frame_loop.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/input.hpp"

namespace app {
namespace {

// Asks to quit at the end of a given frame, as a confirmed quit button would.
class QuitAt : public engine::WorldSystem {
public:
    QuitAt(engine::World& world, int frame) : world_(world), frame_(frame) {}
    void frame_end() override {
        if (++frames_ == frame_) world_.request_quit();
    }

private:
    engine::World& world_;
    int frame_;
    int frames_ = 0;
};

TEST(FrameLoop, TheGamesQuitRequestEndsTheLoopAfterThatFrame) {
    engine::DisplayOptions options;
    options.headless = true;
    auto display = engine::Display::open(options);
    ASSERT_NE(display, nullptr);
    for (int asked_at : {1, 7}) {
        engine::World world(1);
        world.add_system<QuitAt>(world, asked_at);
        engine::Input input;
        EXPECT_FALSE(world.quit_requested());
        const LoopResult result = run_frames(world, *display, input, LoopLimits{100, {}, {}});
        EXPECT_EQ(result.frames, asked_at);
    }
    engine::World world(1);
    engine::Input input;
    EXPECT_EQ(run_frames(world, *display, input, LoopLimits{5, {}, {}}).frames, 5) << "no request: the limit ends it";
}

// Records the pauses the loop hands on, and counts the frames the world ticked.
class PauseLog : public engine::WorldSystem {
public:
    void application_paused(bool paused) override { pauses.push_back(paused); }
    void frame_end() override { ++frames; }
    std::vector<bool> pauses;
    int frames = 0;
};

void push_window_event(engine::Display& display, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = SDL_GetWindowID(display.sdl_window());
    SDL_PushEvent(&event);
}

Uint32 restore_later(Uint32 /*interval*/, void* display) {
    push_window_event(*static_cast<engine::Display*>(display), SDL_WINDOWEVENT_RESTORED);
    return 0;  // once
}

Uint32 quit_later(Uint32 /*interval*/, void* /*unused*/) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
}

// A headless window that has just been minimised, with nothing else waiting in the queue.
struct MinimisedWindow : ::testing::Test {
    std::unique_ptr<engine::Display> display;
    engine::World world{1};
    engine::Input input;

    void SetUp() override {
        engine::DisplayOptions options;
        options.headless = true;
        display = engine::Display::open(options);
        ASSERT_NE(display, nullptr);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        push_window_event(*display, SDL_WINDOWEVENT_MINIMIZED);
    }
};

TEST_F(MinimisedWindow, WaitsOnItsEventsAndTicksNoGameTime) {
    PauseLog& log = world.add_system<PauseLog>();
    const SDL_TimerID timer = SDL_AddTimer(100, restore_later, display.get());
    const LoopResult result = run_frames(world, *display, input, LoopLimits{3, {}, {}});
    SDL_RemoveTimer(timer);

    EXPECT_EQ(log.pauses, (std::vector<bool>{true, false})) << "paused while minimised, resumed on restore";
    EXPECT_EQ(result.frames, 3) << "the frames asked for are all ticked, after the restore";
    EXPECT_EQ(log.frames, 3) << "no frame ran while minimised";
    EXPECT_NEAR(world.time().time(), 3 * kHeadlessFrame, 1e-9) << "game time stood still while minimised";
    // A spinning loop would look thousands of times in the tenth of a second away.
    EXPECT_GE(result.waits, 1);
    EXPECT_LE(result.waits, 8);
}

TEST_F(MinimisedWindow, QuittingEndsTheLoopWithoutAFrame) {
    const SDL_TimerID timer = SDL_AddTimer(50, quit_later, nullptr);
    const LoopResult result = run_frames(world, *display, input, LoopLimits{5, {}, {}});
    SDL_RemoveTimer(timer);
    EXPECT_EQ(result.frames, 0);
    EXPECT_GE(result.waits, 1) << "the quit came while it slept";
    EXPECT_EQ(world.time().time(), 0);
}

}  // namespace
}  // namespace app
