#pragma once
// A headless frame with one VideoPlayer widget on the UI canvas, and the ticking the tests need:
// the world's clock moves 1/60 s a frame, while the decoding worker runs on real time.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/video_player.hpp"
#include "engine/video/video_stream.hpp"
#include "tests/render/ui_scene.hpp"

namespace video_test {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
// Lossy MPEG-4 and its colour conversion leave flat colours this close.
constexpr int kTolerance = 24;

class VideoScene : public render_test::UiScene {
public:
    VideoScene() {
        video = &add<engine::VideoPlayer>("Video", {160, 90}, {128, 72});
        video->set_on_finished([this](engine::VideoState how) { finishes.push_back(how); });
    }

    // The colour at the widget's centre in a frame just drawn.
    std::uint32_t centre(const engine::FrameImage& frame) const {
        const engine::Vec2 c = video->layout().screen_rect.center();
        return frame.pixel(static_cast<int>(c.x), static_cast<int>(c.y));
    }

    // One frame; while the video opens, the worker gets a moment of real time first, so the
    // video's first frame is not at the mercy of the machine's load.
    engine::FrameImage step() {
        for (int i = 0; i < 200 && video->state() == engine::VideoState::Opening; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        return frame();
    }

    // Steps until `done` holds for a drawn frame, at most `frames` of them; true when it did.
    bool step_until(const std::function<bool(const engine::FrameImage&)>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i)
            if (done(step())) return true;
        return false;
    }

    engine::VideoPlayer* video = nullptr;
    std::vector<engine::VideoState> finishes;
};

inline bool near(std::uint32_t a, std::uint32_t b) { return render_test::near_colour(a, b, kTolerance); }

// Waits, in real time, until `done` holds; false after `most`.
inline bool within(std::chrono::milliseconds most, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + most;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Every decoding worker of the process has ended within `most`.
inline bool workers_end_within(std::chrono::milliseconds most) {
    return within(most, [] { return engine::VideoStream::live_workers() == 0; });
}

}  // namespace video_test
