/*
 * Shows the cross-promotion icon, banner and video that CrossPromotionController supplies. Start
 * shows the menu set, and ShowVideoEndGame the end-screen set; each asks the controller which
 * parts are enabled. ShowIcon, ShowBanner and ShowVideo hide their menu picture or frame first,
 * then show something only if there is content for it. Banner sizes rest on the widget boxes
 * measured in Awake, which must happen before a picture is put in.
 */
#include "game/services/cross_promo/ad_cheo.hpp"

#include <algorithm>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/shown.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/desktop_shell.hpp"
#include "engine/ui/ui_message_button.hpp"
#include "engine/ui/ui_picture.hpp"
#include "engine/video/promo_video.hpp"
#include "game/services/cross_promo/cross_promotion_controller.hpp"

namespace game {
namespace {

// Null both when the object is gone and when it has no picture, so callers need a single check.
engine::UiPicture* picture_on(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* found = object.get();
    return found ? found->get_component<engine::UiPicture>() : nullptr;
}

engine::Vec2 box_of(const engine::Ref<engine::GameObject>& object) {
    const engine::UiPicture* picture = picture_on(object);
    return picture ? picture->size() : engine::Vec2{};
}

// `size` scaled down, keeping its shape, to fit `box`; as it is when it fits or the box is unset.
engine::Vec2 fitted(engine::Vec2 size, engine::Vec2 box) {
    // A box with a zero side means the widget had no measured size, and a picture with one would
    // cause a division by zero below.
    if (box.x <= 0 || box.y <= 0 || size.x <= 0 || size.y <= 0) return size;
    // The 1 in the list prevents enlarging. A 600 by 200 banner in a 300 by 150 box gives min(1,
    // 0.5, 0.75) = 0.5, so it is shown at 300 by 100.
    const float scale = std::min({1.0f, box.x / size.x, box.y / size.y});
    return size * scale;
}

void put_picture(const engine::Ref<engine::GameObject>& object, const std::string& name, engine::Vec2 size) {
    engine::UiPicture* picture = picture_on(object);
    if (!picture) return;
    picture->set_native_size(false);
    picture->set_texture(name);
    picture->set_size(size);
}

}  // namespace

void AdCheo::Awake() {
    world().install_instance(*this);
    // Measured now because put_picture later overwrites the widget's size; measuring afterwards
    // would take an already shrunken banner as the limit.
    banner_box_ = box_of(_BtnBanner);
    banner_box_end_game_ = box_of(_BtnBannerEndGame);
    if (engine::GameObject* frame = VideoShow.get())
        if (auto* button = frame->get_component<engine::UiMessageButton>()) button->set_target(*this);
}

void AdCheo::Start() { ShowAllStart(); }

void AdCheo::OnDestroy() { world().uninstall_instance(*this); }

engine::PromoVideoPlayer* AdCheo::_Video() const { return world().instance<engine::PromoVideoPlayer>(); }

void AdCheo::ShowAllStart() {
    const CrossPromotionController* promo = world().instance<CrossPromotionController>();
    // EnableCrossPromotion is the master switch: while it is off the flags for single parts are
    // not even asked.
    if (!promo || !promo->EnableCrossPromotion) return;
    if (promo->EnableIconOnMenu()) ShowIcon(false);
    if (promo->EnableVideoOnStart()) ShowVideo();
    if (promo->EnableBannerOnSetting()) ShowBanner(false);
}

void AdCheo::ShowVideoEndGame() {
    const CrossPromotionController* promo = world().instance<CrossPromotionController>();
    if (!promo || !promo->EnableCrossPromotion) return;
    if (promo->EnableVideoOnEndgame()) ShowVideo();
    if (promo->EnableIconOnEndgame()) ShowIcon(true);
    if (promo->EnableBannerOnEndGame()) ShowBanner(true);
}

void AdCheo::ShowIcon(bool endGame) {
    // Hidden before the checks, so an early return leaves no menu icon without a picture, and an
    // end-screen request leaves the menu one hidden.
    engine::set_shown(_BtnIcon, false);
    const CrossPromotionController* promo = world().instance<CrossPromotionController>();
    if (!promo || promo->appIcon.empty()) return;
    // Both icons get the picture, though only the one for the requested screen is shown.
    for (const auto* icon : {&_BtnIcon, &_BtnIconEndGame}) put_picture(*icon, promo->appIcon, {kIconSize, kIconSize});
    engine::set_shown(endGame ? _BtnIconEndGame : _BtnIcon, true);
}

void AdCheo::ShowBanner(bool endgame) {
    engine::set_shown(_BtnBanner, false);
    const CrossPromotionController* promo = world().instance<CrossPromotionController>();
    if (!promo || promo->appBanner.empty()) return;
    // Each banner is fitted to its own box, so the same picture may come out at different sizes on
    // the two screens.
    put_picture(_BtnBanner, promo->appBanner, fitted(promo->app_banner_size, banner_box_));
    put_picture(_BtnBannerEndGame, promo->appBanner, fitted(promo->app_banner_size, banner_box_end_game_));
    engine::set_shown(endgame ? _BtnBannerEndGame : _BtnBanner, true);
}

void AdCheo::ShowVideo() {
    engine::set_shown(VideoShow, false);
    CrossPromotionController* promo = world().instance<CrossPromotionController>();
    const std::string address = promo ? promo->GetVideoURL() : std::string{};
    engine::PromoVideoPlayer* player = _Video();
    // A missing controller ends up here as well, since it yields an empty address.
    if (address.empty() || !player) {
        engine::log::info("No Video");
        return;
    }
    // A video that cannot be played takes its empty frame away with it.
    engine::Ref<AdCheo> self(this);
    // Set before play, so it is in place for a failure that comes at any time after the start. It
    // holds a Ref and not a bare this because the player may outlive the panel. Other end states
    // leave the frame up.
    player->set_on_finished([self](engine::VideoState how) {
        if (AdCheo* panel = self.get(); panel && how == engine::VideoState::Failed) engine::set_shown(panel->VideoShow, false);
    });
    engine::set_shown(VideoShow, true);
    // A refused start is handled here directly and does not rely on the callback.
    if (!player->play(address)) engine::set_shown(VideoShow, false);
}

void AdCheo::CloseVideo() {
    if (engine::PromoVideoPlayer* player = _Video()) player->stop();
    // Hidden explicitly, because the finish callback does so only for a failed video.
    engine::set_shown(VideoShow, false);
}

// The list index is updated even when no store link is set, and the video is closed before the
// browser is asked to open the page.
void AdCheo::ClickVideo() {
    CrossPromotionController* promo = world().instance<CrossPromotionController>();
    if (promo) promo->SetIndexVideoOnList();
    CloseVideo();
    // The store link chosen with the video; anything but an http(s) address is refused.
    if (promo && !promo->AndroidAppPackage.empty()) engine::open_web_address(world(), promo->AndroidAppPackage);
}

}  // namespace game
