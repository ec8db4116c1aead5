#include "engine/video/internal/ffmpeg_decoder.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <sstream>
#include <utility>

namespace engine::video_internal {
namespace {

using Clock = std::chrono::steady_clock;

// FFmpeg's own log would write to standard error from the worker; our message carries the reason.
void quiet_ffmpeg() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

std::string describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// FFmpeg asks this between (and, on a network, every 100 ms during) its blocking reads: it gives
// up when the game stops the video or the source has been silent too long.
struct Watchdog {
    VideoChannel* channel = nullptr;
    Clock::duration stall{};
    Clock::time_point last_progress = Clock::now();
    bool timed_out = false;

    void progress() { last_progress = Clock::now(); }
    static int interrupt(void* opaque) {
        auto* self = static_cast<Watchdog*>(opaque);
        if (self->channel->stop_requested()) return 1;
        if (Clock::now() - self->last_progress > self->stall) {
            self->timed_out = true;
            return 1;
        }
        return 0;
    }
};

struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecCloser {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameCloser {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketCloser {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerCloser {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

class Decoder {
public:
    Decoder(const DecodeJob& job, VideoChannel& channel) : job_(job), channel_(channel) {
        watchdog_.channel = &channel;
        watchdog_.stall = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::max(job.stall_seconds, 0.05)));
    }

    // Empty when the video played to its end; else why it could not.
    std::string run() {
        if (std::string error = open(); !error.empty()) return error;
        return pump();
    }

private:
    std::string failure(const char* what, int code) const {
        if (channel_.stop_requested()) return "stopped";
        if (watchdog_.timed_out) {
            std::ostringstream text;
            text << what << ": nothing came for " << job_.stall_seconds << " s";
            return text.str();
        }
        return std::string(what) + ": " + describe(code);
    }

    std::string open() {
        AVFormatContext* context = avformat_alloc_context();
        if (!context) return "out of memory";
        context->interrupt_callback = {&Watchdog::interrupt, &watchdog_};
        AVDictionary* options = nullptr;
        // Only the web's protocols for an address (so a playlist cannot point at files), only
        // files for a file. No FFmpeg timeout: the watchdog alone tells silence from a stop.
        av_dict_set(&options, "protocol_whitelist", job_.web ? "http,https,tls,tcp" : "file", 0);
        const std::string target = job_.web ? job_.address : "file:" + job_.address;
        watchdog_.progress();
        int code = avformat_open_input(&context, target.c_str(), nullptr, &options);
        av_dict_free(&options);
        if (code < 0) return failure("cannot open it", code);  // the context is freed
        format_.reset(context);
        watchdog_.progress();
        if ((code = avformat_find_stream_info(context, nullptr)) < 0) return failure("cannot read its streams", code);

        const AVCodec* codec = nullptr;
        stream_index_ = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (stream_index_ < 0 || !codec) return stream_index_ == AVERROR_DECODER_NOT_FOUND ? "no decoder for its pictures" : "no pictures in it";
        for (unsigned i = 0; i < context->nb_streams; ++i)
            if (static_cast<int>(i) != stream_index_) context->streams[i]->discard = AVDISCARD_ALL;
        stream_ = context->streams[stream_index_];

        codec_.reset(avcodec_alloc_context3(codec));
        if (!codec_) return "out of memory";
        if ((code = avcodec_parameters_to_context(codec_.get(), stream_->codecpar)) < 0) return failure("bad stream", code);
        codec_->thread_count = 1;  // one worker thread a video: a phone-sized picture needs no more
        if ((code = avcodec_open2(codec_.get(), codec, nullptr)) < 0) return failure("cannot decode it", code);

        const AVRational rate = av_guess_frame_rate(context, stream_, nullptr);
        frame_step_ = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 25;
        return {};
    }

    std::string pump() {
        std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
        frame_.reset(av_frame_alloc());
        if (!packet || !frame_) return "out of memory";
        for (;;) {
            if (channel_.stop_requested()) return "stopped";
            const int code = av_read_frame(format_.get(), packet.get());
            if (code == AVERROR_EOF) break;
            if (code < 0) return failure("reading stopped", code);
            watchdog_.progress();
            const bool ours = packet->stream_index == stream_index_;
            // A damaged packet costs its pictures, not the video.
            const int sent = ours ? avcodec_send_packet(codec_.get(), packet.get()) : 0;
            av_packet_unref(packet.get());
            if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR(EAGAIN)) return failure("cannot decode it", sent);
            if (std::string error = receive(); !error.empty()) return error;
        }
        avcodec_send_packet(codec_.get(), nullptr);  // the decoder hands out what it holds back
        if (std::string error = receive(); !error.empty()) return error;
        return frames_ > 0 ? std::string() : "no pictures in it";
    }

    // Hands every picture the decoder has ready to the channel.
    std::string receive() {
        for (;;) {
            const int code = avcodec_receive_frame(codec_.get(), frame_.get());
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return {};
            if (code < 0) return failure("cannot decode it", code);
            const bool kept = deliver(*frame_);
            av_frame_unref(frame_.get());
            if (!kept) return "stopped";
        }
    }

    bool deliver(const AVFrame& picture) {
        if (picture.width <= 0 || picture.height <= 0) return true;
        const double shrink = std::min(1.0, static_cast<double>(job_.largest_side) / std::max(picture.width, picture.height));
        VideoFrame out;
        out.width = std::max(1, static_cast<int>(std::lround(picture.width * shrink)));
        out.height = std::max(1, static_cast<int>(std::lround(picture.height * shrink)));
        SwsContext* scaler = sws_getCachedContext(scaler_.release(), picture.width, picture.height,
                                                  static_cast<AVPixelFormat>(picture.format), out.width, out.height,
                                                  AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        scaler_.reset(scaler);
        if (!scaler) return true;  // a pixel format swscale does not know: the picture is skipped
        out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
        std::uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {out.width * 4, 0, 0, 0};
        sws_scale(scaler, picture.data, picture.linesize, 0, picture.height, planes, strides);

        const std::int64_t stamp = picture.best_effort_timestamp;
        double time = stamp != AV_NOPTS_VALUE ? stamp * av_q2d(stream_->time_base) : last_time_ + frame_step_;
        if (frames_ > 0) time = std::max(time, last_time_);  // the queue stays in showing order
        out.time = last_time_ = time;
        ++frames_;
        const bool kept = channel_.push(std::move(out));
        watchdog_.progress();  // time spent waiting for the game is not the source's silence
        return kept;
    }

    const DecodeJob& job_;
    VideoChannel& channel_;
    Watchdog watchdog_;
    std::unique_ptr<AVFormatContext, FormatCloser> format_;
    std::unique_ptr<AVCodecContext, CodecCloser> codec_;
    std::unique_ptr<AVFrame, FrameCloser> frame_;
    std::unique_ptr<SwsContext, ScalerCloser> scaler_;
    AVStream* stream_ = nullptr;
    int stream_index_ = -1;
    double frame_step_ = 1.0 / 25;
    double last_time_ = 0;
    long frames_ = 0;
};

}  // namespace

void decode_video(const DecodeJob& job, VideoChannel& channel) {
    quiet_ffmpeg();
    std::string error;
    {
        Decoder decoder(job, channel);
        error = decoder.run();
    }  // FFmpeg's contexts are closed before the game hears the worker is done
    channel.finish(std::move(error));
}

}  // namespace engine::video_internal
