#pragma once
// What plays the cross-promotion video: a player the app installs in the world
// (world.install_instance<game::PromoVideoPlayer>). Without one the panel shows no video.

#include <string>

namespace game {

class PromoVideoPlayer {
public:
    virtual ~PromoVideoPlayer() = default;
    // Plays the video at `address` (http or https) in the panel's video frame.
    virtual void play(const std::string& address) = 0;
    virtual void stop() = 0;
};

}  // namespace game
