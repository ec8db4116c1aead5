/*
 * Runs one decoding worker per stream and reads its results through a shared VideoChannel. The
 * constructor starts a detached thread that decodes into the channel, and the queries only look at
 * that channel. Both sides hold a share of it, so either may go first.
 */
#include "engine/video/video_stream.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>
#include <thread>
#include <utility>

#include "engine/video/internal/ffmpeg_decoder.hpp"
#include "engine/video/internal/video_channel.hpp"

namespace engine {
namespace {

std::atomic<int> g_live_workers{0};

}  // namespace

std::unique_ptr<VideoStream> VideoStream::open_web(const std::string& address, VideoStreamOptions options) {
    // FFmpeg knows its protocols by their names in small letters only.
    std::string lowered = address;
    const std::size_t scheme_end = std::min(lowered.find(':'), lowered.size());
    for (std::size_t i = 0; i < scheme_end; ++i)
        lowered[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered[i])));
    return std::unique_ptr<VideoStream>(new VideoStream(std::move(lowered), true, options));
}

std::unique_ptr<VideoStream> VideoStream::open_file(const std::filesystem::path& file, VideoStreamOptions options) {
    return std::unique_ptr<VideoStream>(new VideoStream(file.string(), false, options));
}

VideoStream::VideoStream(std::string address, bool web, const VideoStreamOptions& options)
    : channel_(std::make_shared<video_internal::VideoChannel>(options.queued_frames)) {
    // A refused address still yields a stream, one already finished with an error, so callers
    // learn of it from status().
    if (web && !is_web_address(address)) {
        channel_->finish("not an http(s) address");
        return;
    }
    video_internal::DecodeJob job{std::move(address), web, options.stall_seconds, std::max(options.largest_side, 16)};
    // Counted before the thread starts, so live_workers() never misses one about to run; the outer
    // catch takes it back.
    ++g_live_workers;
    try {
        // The worker owns its share of the channel, so closing the stream never waits for it.
        std::thread([job = std::move(job), channel = channel_] {
            // An exception leaving a thread's function would end the process, so it becomes the
            // stream's error.
            try {
                video_internal::decode_video(job, *channel);
            } catch (const std::exception& e) {
                channel->finish(std::string("the decoder failed: ") + e.what());
            }
            --g_live_workers;
        }).detach();
    } catch (const std::exception& e) {
        --g_live_workers;
        channel_->finish(std::string("no worker thread: ") + e.what());
    }
}

VideoStream::~VideoStream() { channel_->request_stop(); }

VideoStream::Status VideoStream::status() const {
    // finish() sets the ending and its error under one lock, so a drained channel already holds
    // its error.
    if (!channel_->drained()) return Status::Running;
    return channel_->error().empty() ? Status::Ended : Status::Failed;
}

std::string VideoStream::error() const { return channel_->error(); }

std::optional<double> VideoStream::next_time() const { return channel_->front_time(); }

std::optional<VideoFrame> VideoStream::take_due(double video_time) { return channel_->take_due(video_time); }

int VideoStream::live_workers() { return g_live_workers.load(); }

}  // namespace engine
