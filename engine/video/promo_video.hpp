#pragma once
// What the cross-promotion panel asks of its video frame, reached as the world's instance
// (`world.instance<engine::PromoVideoPlayer>()`), so the panel needs no video header beyond
// this one and a world without a frame simply shows no video.
//
// PromoVideo answers for it: put it on an object that is active when the scene starts (the
// panel's root), with the frame's VideoPlayer on it or below it, shown or hidden.

#include <functional>
#include <string>

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"
#include "engine/video/video_player.hpp"

namespace engine {

class PromoVideoPlayer {
public:
    virtual ~PromoVideoPlayer() = default;
    // Plays `url` (http or https) once from its start. False when it cannot even begin (no
    // frame, not a web address), logged; a video that later proves unplayable fails quietly
    // and the frame draws nothing.
    virtual bool play(std::string url) = 0;
    virtual void stop() = 0;
    virtual VideoState state() const = 0;
    // Told once per play when the video ends or fails.
    virtual void set_on_finished(std::function<void(VideoState)> call) = 0;
};

class PromoVideo : public Component, public PromoVideoPlayer {
public:
    // The frame it drives; none: the first VideoPlayer on its object or below, hidden ones too.
    void set_player(VideoPlayer* player) { player_ = player; }
    VideoPlayer* player() const;

    bool play(std::string url) override;
    void stop() override;
    VideoState state() const override;
    void set_on_finished(std::function<void(VideoState)> call) override;

    void Awake() override;
    void OnDestroy() override;

private:
    mutable Ref<VideoPlayer> player_;
};

}  // namespace engine
