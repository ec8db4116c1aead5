/*
 * Turns the timed frames of a VideoStream into one texture drawn inside the widget's rectangle.
 * play() opens the stream, Update runs the clock and takes the newest due frame into pending_, and
 * draw_ui uploads that frame and draws it, since it is the one handed a Graphics. An ending goes
 * through finish(), which closes the stream before it tells the callback; stop() tells nobody.
 */
#include "engine/video/video_player.hpp"

#include <algorithm>
#include <utility>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/render_system.hpp"

namespace engine {
namespace {

// A frame shown this late (seconds) means the source stalled: the clock waits for it instead.
constexpr double kMostLag = 0.25;

// A quad over `area` (own space, y up) showing all of `texture` upright.
void draw_quad(DrawList& list, const Affine2& to_pixels, const Rect& area, TextureId texture, Rgba8 colour) {
    list.begin_mesh(texture);
    // Local y points up while the picture's first row is its top, so the lower corners take v = 1
    // and the upper ones v = 0.
    const auto a = list.vertex(to_pixels.apply(area.min), colour, {0, 1});
    const auto b = list.vertex(to_pixels.apply({area.max.x, area.min.y}), colour, {1, 1});
    const auto c = list.vertex(to_pixels.apply(area.max), colour, {1, 0});
    const auto d = list.vertex(to_pixels.apply({area.min.x, area.max.y}), colour, {0, 0});
    list.quad(a, b, c, d);
}

}  // namespace

const char* to_string(VideoState state) {
    switch (state) {
        case VideoState::Idle: return "idle";
        case VideoState::Opening: return "opening";
        case VideoState::Playing: return "playing";
        case VideoState::Ended: return "ended";
        case VideoState::Failed: return "failed";
    }
    return "?";
}

VideoPlayer::~VideoPlayer() = default;  // the stream, if any, tells its worker to stop

void VideoPlayer::set_url(std::string url) {
    source_ = std::move(url);
    source_is_file_ = false;
}

void VideoPlayer::set_file(const std::filesystem::path& file) {
    source_ = file.string();
    source_is_file_ = true;
}

bool VideoPlayer::play() {
    // Stopping comes before the checks, so a refused play also clears the old picture; its
    // callback runs before play() returns.
    stop();
    if (source_.empty()) {
        finish(VideoState::Failed, "no address to play");
        return false;
    }
    if (!source_is_file_ && !is_web_address(source_)) {
        finish(VideoState::Failed, "not an http(s) address");
        return false;
    }
    stream_ = source_is_file_ ? VideoStream::open_file(source_, options_) : VideoStream::open_web(source_, options_);
    state_ = VideoState::Opening;
    return true;
}

void VideoPlayer::stop() {
    // The texture outlives a stop, so a next video of the same size can reuse it; clearing
    // has_picture_ keeps its old contents off the screen.
    stream_.reset();
    state_ = VideoState::Idle;
    error_.clear();
    pending_.reset();
    frames_shown_ = 0;
    has_picture_ = false;
    set_raycast_target(false);
}

bool VideoPlayer::showing() const {
    // pending_ counts too: draw_ui returns early when this is false, so without it the first frame
    // would never reach the texture.
    return (state_ == VideoState::Playing || state_ == VideoState::Ended) && (has_picture_ || pending_);
}

void VideoPlayer::Update() {
    if (!stream_) return;
    // Frames are taken before the status is read, because taking the last one is what lets a
    // finished stream leave Running. The ending can then come in this same Update, with that frame
    // still in pending_ for draw_ui.
    advance(world().time().real_time());
    if (!stream_) return;
    switch (stream_->status()) {
        case VideoStream::Status::Running: break;
        case VideoStream::Status::Ended:
            if (frames_shown_ > 0) finish(VideoState::Ended, {});
            else finish(VideoState::Failed, "no pictures in it");
            break;
        // error() returns a copy, so the text survives finish() destroying the stream.
        case VideoStream::Status::Failed: finish(VideoState::Failed, stream_->error()); break;
    }
}

void VideoPlayer::advance(double now) {
    if (state_ == VideoState::Opening) {
        const std::optional<double> first = stream_->next_time();
        if (!first) return;
        // Time spent opening does not count: with now at 100 and a first frame at 1.5, the start
        // becomes 98.5 and that frame is due at once.
        clock_start_ = now - *first;
        state_ = VideoState::Playing;
    }
    const double video_time = now - clock_start_;
    std::optional<VideoFrame> frame = stream_->take_due(video_time);
    if (!frame) return;
    // With the start at 100 and now at 110, a frame stamped 9 is 1 second late, so the start moves
    // to 101 and playback goes on from 9. A lag of 0.1 leaves the clock alone.
    if (video_time - frame->time > kMostLag) clock_start_ = now - frame->time;
    pending_ = std::move(frame);
    ++frames_shown_;
    set_raycast_target(true);
}

void VideoPlayer::finish(VideoState how, std::string error) {
    stream_.reset();
    state_ = how;
    error_ = std::move(error);
    if (how == VideoState::Failed) {
        log::warn("the video ", source_, " cannot be played: ", error_);
        pending_.reset();
        has_picture_ = false;
        set_raycast_target(false);
    }
    // State and stream are settled by now, so the callback can start another play without this one
    // undoing it.
    if (on_finished_) {
        auto call = on_finished_;  // the call may set another
        call(how);
    }
}

void VideoPlayer::OnDisable() {
    // An ended video is left alone, so its last frame is there again when the widget is enabled.
    if (state_ == VideoState::Opening || state_ == VideoState::Playing) stop();
}

void VideoPlayer::OnDestroy() {
    stop();
    release_texture();
}

void VideoPlayer::release_texture() {
    // The world's systems outlive its objects; a graphics that is no longer the world's took
    // its textures with it.
    RenderSystem* render = world().system<RenderSystem>();
    if (texture_ != kNoTexture && render && &render->graphics() == graphics_) graphics_->destroy_texture(texture_);
    texture_ = kNoTexture;
    graphics_ = nullptr;
    texture_width_ = texture_height_ = 0;
}

void VideoPlayer::upload(Graphics& graphics) {
    VideoFrame frame = std::move(*pending_);
    pending_.reset();
    // Frames of one size share a texture; a change from 640x360 to 1280x720, or another Graphics,
    // needs a new one.
    if (texture_ == kNoTexture || graphics_ != &graphics || frame.width != texture_width_ ||
        frame.height != texture_height_) {
        if (graphics_ == &graphics && texture_ != kNoTexture) graphics.destroy_texture(texture_);
        texture_ = graphics.create_streaming_texture(frame.width, frame.height);
        graphics_ = &graphics;
        texture_width_ = texture_ != kNoTexture ? frame.width : 0;
        texture_height_ = texture_ != kNoTexture ? frame.height : 0;
        if (texture_ == kNoTexture) return finish(VideoState::Failed, "no texture for its pictures");
    }
    if (graphics.update_texture(texture_, frame.rgba.data(), frame.width * 4)) has_picture_ = true;
}

bool VideoPlayer::draw_ui(Canvas& canvas, Graphics& graphics, const WidgetLayout& at) {
    if (!showing()) return false;
    // A newer frame replaces pending_ between draws, so only the latest costs an upload.
    if (pending_) upload(graphics);
    // upload() can fail, and its callback may even have restarted the player, so the picture is
    // checked again.
    if (!has_picture_ || texture_ == kNoTexture || graphics_ != &graphics) return false;
    const Affine2 to_pixels = canvas.transform() * at.screen_from_local;
    // A zero determinant means the widget is flattened to a line or a point.
    if (to_pixels.determinant() == 0) return false;

    const Rect& area = at.local_rect;
    // The smaller ratio fits both sides: 1280x720 in a 400x400 area gives 0.3125, a 400x225
    // picture with 87.5 left above and below.
    const float fit = std::min(area.width() / texture_width_, area.height() / texture_height_);
    const Rect picture = Rect::around(area.center(), {texture_width_ * fit, texture_height_ * fit});
    DrawList& list = canvas.draw_list();
    Color bars = bar_color_;
    bars.a *= at.world_alpha;
    // The bars are one quad over the whole area, drawn first; a translucent picture therefore
    // shows their colour through it.
    if (bars.a > 0 && picture != area) draw_quad(list, to_pixels, area, kNoTexture, to_rgba8(bars));
    Color tint = color();
    tint.a *= at.world_alpha;
    draw_quad(list, to_pixels, picture, texture_, to_rgba8(tint));
    return true;
}

}  // namespace engine
