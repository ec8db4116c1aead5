/*
 * Passes each request on to a VideoPlayer found at first need, and offers itself as the world's
 * PromoVideoPlayer from Awake until OnDestroy.
 */
#include "engine/video/promo_video.hpp"

#include <utility>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace engine {

VideoPlayer* PromoVideo::player() const {
    // A search that finds nothing is repeated at the next call, so a frame added later is still
    // picked up.
    if (!player_) player_ = game_object().get_component_in_children<VideoPlayer>(true);
    return player_.get();
}

bool PromoVideo::play(std::string url) {
    VideoPlayer* video = player();
    if (!video) {
        log::warn("no video frame to play ", url, " in");
        return false;
    }
    video->set_url(std::move(url));
    return video->play();
}

void PromoVideo::stop() {
    if (VideoPlayer* video = player()) video->stop();
}

VideoState PromoVideo::state() const {
    const VideoPlayer* video = player();
    return video ? video->state() : VideoState::Idle;
}

void PromoVideo::set_on_finished(std::function<void(VideoState)> call) {
    // Without a frame the callback is dropped, not kept for one that appears later.
    if (VideoPlayer* video = player()) video->set_on_finished(std::move(call));
}

void PromoVideo::Awake() { world().install_instance<PromoVideoPlayer>(*this); }

void PromoVideo::OnDestroy() { world().uninstall_instance<PromoVideoPlayer>(*this); }

}  // namespace engine
