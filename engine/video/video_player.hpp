#pragma once
// A widget that plays a video from an http(s) address (or one of the game's files) once, muted,
// in its rectangle: the picture keeps its shape, letterboxed with the bar colour, and stays on
// its last frame when the video ends. Frames come from a worker (VideoStream) and are shown by
// their timestamps on the world's real clock, so the game's time scale never slows a video.
//
//   auto& video = frame.add_component<engine::VideoPlayer>();
//   video.set_url("https://example.com/promo.mp4");
//   video.set_on_finished([](engine::VideoState how) { ... });   // Ended or Failed
//   video.play();
//
// A video that cannot be played (no server, not a video, 404, silent too long) is logged, draws
// nothing and takes no clicks: the game goes on. Deactivating or destroying the widget stops it.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/math.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/ui_self_drawn.hpp"
#include "engine/ui/widget.hpp"
#include "engine/video/video_frame.hpp"
#include "engine/video/video_stream.hpp"

namespace engine {

enum class VideoState { Idle, Opening, Playing, Ended, Failed };
const char* to_string(VideoState state);

class VideoPlayer : public Widget, public UiSelfDrawn {
public:
    VideoPlayer() : Widget(true) {}
    ~VideoPlayer() override;

    // What the next play() opens: an http(s) address, or a file of the game's (the last one set
    // wins).
    void set_url(std::string url);
    void set_file(const std::filesystem::path& file);
    const std::string& url() const { return source_; }

    // Plays from the start, stopping what played before. False (Failed, logged, the callback
    // told) when the source is empty or not an http(s) address; a source that turns out to be
    // unplayable fails later, from Update.
    bool play();
    // Back to Idle: nothing shown, the worker told to stop (never waited for).
    void stop();

    VideoState state() const { return state_; }
    // Whether a picture is on screen now (Playing or Ended with a frame shown).
    bool showing() const;
    // Called once per play() when the video ends (VideoState::Ended) or fails (Failed); not on
    // stop(). It may call play() or stop().
    void set_on_finished(std::function<void(VideoState)> call) { on_finished_ = std::move(call); }
    // Why the last play failed (empty otherwise).
    const std::string& error() const { return error_; }
    int frames_shown() const { return frames_shown_; }
    // The pictures' size in pixels (zero before the first one).
    Vec2 video_size() const { return {static_cast<float>(texture_width_), static_cast<float>(texture_height_)}; }

    // Round the picture where its shape leaves the rectangle (transparent: nothing).
    Color bar_color() const { return bar_color_; }
    void set_bar_color(Color colour) { bar_color_ = colour; }
    // Seconds the source may stay silent, opening included, before the video fails.
    double stall_seconds() const { return options_.stall_seconds; }
    void set_stall_seconds(double seconds) { options_.stall_seconds = seconds; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool draw_ui(Canvas& canvas, Graphics& graphics, const WidgetLayout& at) override;

private:
    // Shows the newest due frame; a frame far behind the clock moves the clock back to it, so a
    // stalled download resumes at normal speed instead of rushing.
    void advance(double now);
    void finish(VideoState how, std::string error);
    void upload(Graphics& graphics);
    void release_texture();

    std::string source_;
    bool source_is_file_ = false;
    VideoStreamOptions options_;
    std::unique_ptr<VideoStream> stream_;
    VideoState state_ = VideoState::Idle;
    std::string error_;
    std::function<void(VideoState)> on_finished_;
    double clock_start_ = 0;  // real time at which the video's time 0 is shown
    std::optional<VideoFrame> pending_;  // taken, not yet on the texture
    int frames_shown_ = 0;

    Graphics* graphics_ = nullptr;  // holder of the texture
    TextureId texture_ = kNoTexture;
    int texture_width_ = 0, texture_height_ = 0;
    bool has_picture_ = false;  // the texture holds a frame of the current play
    Color bar_color_{0, 0, 0, 1};
};

}  // namespace engine
