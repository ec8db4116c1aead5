/*
 * Makes small MP4 files of flat-coloured frames through the FFmpeg libraries, and reads files back
 * as bytes. `solid_runs` lays out one colour per frame, and `write_clip` hands the clip to a
 * Writer, which paints, encodes and muxes each frame in turn. Errors travel up as text, and an
 * empty string means success. The encoder must be flushed with a null frame before the trailer is
 * written, or packets it still holds would be lost.
 */
#include "test_clip.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <fstream>
#include <iterator>
#include <sstream>

namespace video_test {
namespace {

struct Yuv {
    std::uint8_t y, u, v;
};

// Studio-range BT.601, what the decoder's default conversion expects.
Yuv to_yuv(std::uint32_t rgb) {
    const double r = ((rgb >> 16) & 0xff) / 255.0, g = ((rgb >> 8) & 0xff) / 255.0, b = (rgb & 0xff) / 255.0;
    // Adding 0.5 before the cast rounds to the nearest value; the limits keep the cast within a
    // byte.
    auto byte = [](double v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v + 0.5); };
    // White gives 235, 128, 128 and black 16, 128, 128; pure red gives 81, 90, 240.
    return {byte(16 + 65.481 * r + 128.553 * g + 24.966 * b), byte(128 - 37.797 * r - 74.203 * g + 112.0 * b),
            byte(128 + 112.0 * r - 93.786 * g - 18.214 * b)};
}

std::string av_text(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// Owns the FFmpeg objects for one file. Call `write` once per object: a second call would
// overwrite the pointers without freeing what they hold.
class Writer {
public:
    // Runs after every return from `write`, however far it got; the free functions accept null.
    // The file must be closed first, because its handle sits in the format context, which also
    // frees the stream.
    ~Writer() {
        if (format_ && format_->pb) avio_closep(&format_->pb);
        avformat_free_context(format_);
        avcodec_free_context(&codec_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
    }

    std::string write(const std::filesystem::path& file, const Clip& clip) {
        av_log_set_level(AV_LOG_ERROR);  // the muxer's notes are not the test's
        int code = avformat_alloc_output_context2(&format_, nullptr, "mp4", file.string().c_str());
        if (code < 0) return "no mp4 muxer: " + av_text(code);
        const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        if (!encoder) return "no MPEG-4 encoder";
        codec_ = avcodec_alloc_context3(encoder);
        codec_->width = clip.width;
        codec_->height = clip.height;
        // One tick per frame, so a frame's index serves as its timestamp.
        codec_->time_base = {1, clip.fps};
        codec_->framerate = {clip.fps, 1};
        codec_->pix_fmt = AV_PIX_FMT_YUV420P;
        codec_->gop_size = 4;  // key frames and predicted ones, as a real video has
        codec_->max_b_frames = 0;
        codec_->flags |= AV_CODEC_FLAG_QSCALE;
        codec_->global_quality = FF_QP2LAMBDA * 2;  // near lossless: flat colours stay flat
        // Such a container keeps the codec's header in its own, and the encoder has to be told
        // before it is opened.
        if (format_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((code = avcodec_open2(codec_, encoder, nullptr)) < 0) return "cannot open the encoder: " + av_text(code);
        stream_ = avformat_new_stream(format_, nullptr);
        // Copied after opening, because the encoder fills in its header data only then.
        avcodec_parameters_from_context(stream_->codecpar, codec_);
        stream_->time_base = codec_->time_base;
        if ((code = avio_open(&format_->pb, file.string().c_str(), AVIO_FLAG_WRITE)) < 0)
            return "cannot write the file: " + av_text(code);
        AVDictionary* options = nullptr;
        // Moves the index to the front of the file, so a player can start before it has the end.
        av_dict_set(&options, "movflags", "+faststart", 0);
        code = avformat_write_header(format_, &options);
        // The muxer leaves options it didn't use in the dictionary, so it is freed before the
        // result is checked.
        av_dict_free(&options);
        if (code < 0) return "cannot write the header: " + av_text(code);

        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        frame_->format = codec_->pix_fmt;
        frame_->width = clip.width;
        frame_->height = clip.height;
        // The buffer's size is worked out from the format, width and height set just above.
        if ((code = av_frame_get_buffer(frame_, 0)) < 0) return "no frame: " + av_text(code);
        for (std::size_t i = 0; i < clip.colours.size(); ++i) {
            // The encoder may still hold the last frame's buffer; this gives the frame its own
            // copy if so.
            av_frame_make_writable(frame_);
            fill(clip.colours[i]);
            frame_->pts = static_cast<std::int64_t>(i);
            if (std::string error = encode(frame_); !error.empty()) return error;
        }
        if (std::string error = encode(nullptr); !error.empty()) return error;
        if ((code = av_write_trailer(format_)) < 0) return "cannot finish the file: " + av_text(code);
        return {};
    }

private:
    // Colour planes have half the width and height, so sizes should be even: 64 × 48 has 32 × 24
    // colour samples. Rows are stepped by `linesize`, which padding can make larger than the
    // width.
    void fill(std::uint32_t rgb) {
        const Yuv c = to_yuv(rgb);
        for (int y = 0; y < frame_->height; ++y)
            for (int x = 0; x < frame_->width; ++x) frame_->data[0][y * frame_->linesize[0] + x] = c.y;
        for (int y = 0; y < frame_->height / 2; ++y)
            for (int x = 0; x < frame_->width / 2; ++x) {
                frame_->data[1][y * frame_->linesize[1] + x] = c.u;
                frame_->data[2][y * frame_->linesize[2] + x] = c.v;
            }
    }

    // Sends one frame, or null to flush, then writes out the packets that are ready, which may be
    // none. EAGAIN means the encoder wants another frame, EOF that it is drained; both are normal
    // ends.
    std::string encode(AVFrame* frame) {
        int code = avcodec_send_frame(codec_, frame);
        if (code < 0) return "cannot encode: " + av_text(code);
        while ((code = avcodec_receive_packet(codec_, packet_)) == 0) {
            packet_->duration = 1;  // one frame: the file's length then counts the last one whole
            // The muxer may have replaced the stream's time base when it wrote the header. From
            // 1/25 to 1/12800, for example, timestamp 3 becomes 1536.
            av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            if ((code = av_interleaved_write_frame(format_, packet_)) < 0) return "cannot write: " + av_text(code);
        }
        return code == AVERROR(EAGAIN) || code == AVERROR_EOF ? std::string() : "cannot encode: " + av_text(code);
    }

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
};

}  // namespace

// Runs of {red, 2} and {blue, 1} give red, red, blue; a count of 0 adds nothing.
Clip solid_runs(std::initializer_list<std::pair<std::uint32_t, int>> runs, int fps) {
    Clip clip;
    clip.fps = fps;
    for (const auto& [colour, frames] : runs)
        for (int i = 0; i < frames; ++i) clip.colours.push_back(colour);
    return clip;
}

// The temporary Writer is destroyed before this returns, so the file is already closed when the
// caller opens it.
std::string write_clip(const std::filesystem::path& file, const Clip& clip) { return Writer().write(file, clip); }

// Binary mode keeps the bytes unchanged; a file that can't be opened gives an empty string.
std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace video_test
