/*
 * Binds component classes to the names that templates and scenes call them by, and lists through
 * field() which members a template fills in. These names are a contract with the asset data:
 * changing one here means changing each asset that uses it.
 */
#include "game/services/register_services_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_messages.hpp"
#include "engine/ui/ui_picture.hpp"
#include "game/services/admob_controller.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/services/community/app_tracking_transparency_controller.hpp"
#include "game/services/community/community_controller.hpp"
#include "game/services/community/rate_controller.hpp"
#include "game/services/community/share_notice.hpp"
#include "game/services/cross_promo/ad_cheo.hpp"
#include "game/services/cross_promo/cross_promotion_controller.hpp"
#include "game/services/even_ads.hpp"
#include "game/services/house_ads/house_ad_card.hpp"
#include "game/services/house_ads/house_banner.hpp"
#include "game/services/max_controller.hpp"
#include "game/services/service_controller.hpp"

namespace game {

void register_services_components(engine::ComponentRegistry& registry) {
    // cacheTimeIntersitialIdle is not a template field: Awake reads it from the saved value.
    registry.add<BridgeController>("BridgeController");
    registry.add<ServiceController>("ServiceController");
    registry.add<EvenADS>("EvenADS");
    registry.add<AdmobController>("AdmobController");
    // The one template value of this class; its callbacks, retry counters and pacing times are
    // run-time state and stay out. The flag is read when the network has finished initializing, so
    // setting it after that has no effect.
    registry.add<MaxController>("MaxController").field("isTestMediation", &MaxController::isTestMediation);
    // The community links' addresses are not template fields: they come from the settings.
    registry.add<CommunityController>("CommunityController");
    registry.add<RateController>("RateController");
    registry.add<AppTrackingTransparencyController>("AppTrackingTransparencyController");
    // The text is the key in the asset and the pointer is the member it fills, so a member can be
    // renamed in C++ while the text stays as it is.
    registry.add<ShareNotice>("ShareNotice").field("panel", &ShareNotice::panel).field("label", &ShareNotice::label);
    // What the panel promotes comes from the remote configuration, never from a template.
    registry.add<CrossPromotionController>("CrossPromotionController");
    registry.add<AdCheo>("AdCheo")
        .field("_BtnIcon", &AdCheo::_BtnIcon)
        .field("_BtnIconEndGame", &AdCheo::_BtnIconEndGame)
        .field("_BtnBanner", &AdCheo::_BtnBanner)
        .field("_BtnBannerEndGame", &AdCheo::_BtnBannerEndGame)
        .field("VideoShow", &AdCheo::VideoShow);
    // Goes into the global message table and not into the registry passed in, so the handler is
    // found by its name.
    engine::UiMessages::global().add<AdCheo>("ClickVideo", &AdCheo::ClickVideo);
    // The house-ad network's card and banner strip (game/services/house_ads/).
    registry.add<HouseAdCard>("HouseAdCard")
        .field("card", &HouseAdCard::card)
        .field("closeButton", &HouseAdCard::closeButton)
        .field("picture", &HouseAdCard::picture)
        .field("pictureSky", &HouseAdCard::pictureSky)
        .field("pictureBorder", &HouseAdCard::pictureBorder)
        .field("tag", &HouseAdCard::tag)
        .field("title", &HouseAdCard::title)
        .field("itemName", &HouseAdCard::itemName)
        .field("line", &HouseAdCard::line)
        .field("countdownPanel", &HouseAdCard::countdownPanel)
        .field("countdown", &HouseAdCard::countdown)
        .field("rewardNote", &HouseAdCard::rewardNote);
    // present() and write_texts() test the picture and both labels before use, so a template that
    // leaves one of them unset shows less instead of failing.
    registry.add<HouseBanner>("HouseBanner")
        .field("strip", &HouseBanner::strip)
        .field("picture", &HouseBanner::picture)
        .field("tag", &HouseBanner::tag)
        .field("line", &HouseBanner::line);
}

}  // namespace game
