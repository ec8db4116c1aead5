// The frame loop ends when the game asks to quit (the main menu's quit, once confirmed), after
// the frame it was asked in, and not before.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace app
