#pragma once
// The FFmpeg side of a video: opens an address or file, decodes its best video stream, converts
// every picture to RGBA and queues it on the channel. Runs on the worker's thread; FFmpeg's
// headers stay in the .cpp.

#include <string>

#include "engine/video/internal/video_channel.hpp"

namespace engine::video_internal {

struct DecodeJob {
    std::string address;  // an http(s) address, or a file's path when `web` is false
    bool web = true;
    // Seconds without a byte from the source (opening included) before it counts as failed.
    double stall_seconds = 10;
    // Pictures larger than this on either side are scaled down to it, pixels.
    int largest_side = 1280;
};

// Decodes until the video ends, fails or the channel asks to stop; always ends with
// channel.finish(). A stop is seen within a tenth of a second even while the server is silent.
void decode_video(const DecodeJob& job, VideoChannel& channel);

}  // namespace engine::video_internal
