#pragma once
// One playing of a video, decoded on a worker thread of its own: the game takes the frames that
// are due by its clock. Closing it never waits for the worker, which ends on its own within a
// tenth of a second (or when the source's silence runs out), even with a server that hangs.
//
//   auto stream = engine::VideoStream::open_web("https://example.com/promo.mp4");
//   if (auto frame = stream->take_due(seconds_since_start + stream_start)) upload(*frame);
//
// Only http and https addresses are opened from the web; files only through open_file, for the
// game's own files.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/web_client.hpp"  // is_web_address: the one check of what may be fetched
#include "engine/video/video_frame.hpp"

namespace engine {

namespace video_internal {
class VideoChannel;
}

struct VideoStreamOptions {
    // Seconds without a byte from the source (opening included) before the video fails.
    double stall_seconds = 10;
    int largest_side = 1280;  // larger pictures are scaled down to it, pixels
    std::size_t queued_frames = 3;
};

class VideoStream {
public:
    enum class Status { Running, Ended, Failed };

    // Starts the worker on `address`; an address that is not http(s) fails at once.
    static std::unique_ptr<VideoStream> open_web(const std::string& address, VideoStreamOptions options = {});
    static std::unique_ptr<VideoStream> open_file(const std::filesystem::path& file, VideoStreamOptions options = {});

    // Asks the worker to stop and leaves it to end on its own.
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    // Running while the worker decodes or frames wait to be taken; then Ended or Failed.
    Status status() const;
    // Why it failed (empty otherwise).
    std::string error() const;
    // When the next queued frame is to be shown, on the video's clock; none while none is queued.
    std::optional<double> next_time() const;
    // The newest frame due at `video_time`, dropping older due ones; none when nothing is due.
    std::optional<VideoFrame> take_due(double video_time);

    // Workers still running in this process, closed streams' included (tests and shutdown).
    static int live_workers();

private:
    VideoStream(std::string address, bool web, const VideoStreamOptions& options);

    std::shared_ptr<video_internal::VideoChannel> channel_;
};

}  // namespace engine
