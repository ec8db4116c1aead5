#pragma once
// AdCheo: the cross-promotion panel. The icon and the banner pictures sit on the main menu and
// on the end screen (each hides with its screen); the video frame sits on the overlay and a tap
// on it opens the promoted app's store page. What shows, and where, is CrossPromotionController's
// to say; without it, or before its pictures have come, every part stays hidden.

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"

namespace engine {
class GameObject;
class PromoVideoPlayer;
}  // namespace engine

namespace game {

class AdCheo : public engine::Component {
public:
    static inline engine::CurrentInstance<AdCheo> _instance;
    static constexpr float kIconSize = 128;  // canvas units, both icons

    // Each carries a UiPicture. A banner is shown at its own pixel size, scaled down to fit the
    // size its widget has in the template when it is larger.
    engine::Ref<engine::GameObject> _BtnIcon, _BtnIconEndGame;
    engine::Ref<engine::GameObject> _BtnBanner, _BtnBannerEndGame;
    // The video frame (the VideoPlayer the world's PromoVideoPlayer drives); a UiMessageButton
    // on it calls ClickVideo. A video that fails hides it again.
    engine::Ref<engine::GameObject> VideoShow;

    void ShowAllStart();
    void ShowVideoEndGame();
    void ShowIcon(bool endGame);
    void ShowBanner(bool endgame);
    void ShowVideo();
    void CloseVideo();
    void ClickVideo();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The world's promotion video (the overlay's frame answers for it); none: no video.
    engine::PromoVideoPlayer* _Video() const;

    engine::Vec2 banner_box_{}, banner_box_end_game_{};
};

}  // namespace game
