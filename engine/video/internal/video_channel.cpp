/*
 * One mutex guards the queue and the ending, and room_ wakes a worker held back by a full queue.
 * The reading side never waits for a frame: it polls and gets nothing when nothing is due.
 */
#include "engine/video/internal/video_channel.hpp"

#include <utility>

namespace engine::video_internal {

bool VideoChannel::push(VideoFrame frame) {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return stop_requested() || frames_.size() < capacity_; });
    if (stop_requested()) return false;
    frames_.push_back(std::move(frame));
    return true;
}

void VideoChannel::finish(std::string error) {
    std::lock_guard lock(mutex_);
    finished_ = true;
    error_ = std::move(error);
}

void VideoChannel::request_stop() {
    {
        // The flag is atomic, yet it is set under the lock: otherwise a push between its test and
        // its sleep could miss the wake-up.
        std::lock_guard lock(mutex_);
        stop_.store(true, std::memory_order_relaxed);
        frames_.clear();
    }
    room_.notify_all();
}

std::optional<double> VideoChannel::front_time() const {
    std::lock_guard lock(mutex_);
    if (frames_.empty()) return std::nullopt;
    return frames_.front().time;
}

std::optional<VideoFrame> VideoChannel::take_due(double media_time) {
    std::optional<VideoFrame> newest;
    {
        std::lock_guard lock(mutex_);
        // With 0.00, 0.04 and 0.08 queued, a media_time of 0.05 returns 0.04 and leaves 0.08.
        while (!frames_.empty() && frames_.front().time <= media_time) {
            newest = std::move(frames_.front());
            frames_.pop_front();
        }
    }
    if (newest) room_.notify_all();
    return newest;
}

bool VideoChannel::drained() const {
    std::lock_guard lock(mutex_);
    return finished_ && frames_.empty();
}

bool VideoChannel::finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

std::string VideoChannel::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

}  // namespace engine::video_internal
