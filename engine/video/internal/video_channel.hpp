#pragma once
// What a decoding worker and the game's thread share: a short queue of frames (the worker waits
// while it is full, so it never runs far ahead of the picture), the request to stop, and how the
// worker ended. Every member is safe to call from either thread.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "engine/video/video_frame.hpp"

namespace engine::video_internal {

class VideoChannel {
public:
    explicit VideoChannel(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

    // --- The worker ---
    // Queues a frame, waiting for room; false (frame dropped) once a stop was asked.
    bool push(VideoFrame frame);
    // The worker is done: the video ended (`error` empty) or could not be played.
    void finish(std::string error);
    bool stop_requested() const { return stop_.load(std::memory_order_relaxed); }

    // --- The game ---
    void request_stop();
    // When the oldest queued frame is to be shown; none while the queue is empty.
    std::optional<double> front_time() const;
    // Takes every queued frame due at `media_time` and hands back the newest of them (older
    // ones are dropped: the picture never lags behind the clock); none when nothing is due.
    std::optional<VideoFrame> take_due(double media_time);
    // The worker has finished and every frame it made has been taken.
    bool drained() const;
    bool finished() const;
    std::string error() const;

private:
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable room_;
    std::deque<VideoFrame> frames_;
    std::atomic<bool> stop_{false};
    bool finished_ = false;
    std::string error_;
};

}  // namespace engine::video_internal
