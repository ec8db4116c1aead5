#include "game/services/register_services_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_picture.hpp"
#include "game/services/admob_controller.hpp"
#include "game/services/bridge_controller.hpp"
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
    registry.add<MaxController>("MaxController").field("isTestMediation", &MaxController::isTestMediation);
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
    registry.add<HouseBanner>("HouseBanner")
        .field("strip", &HouseBanner::strip)
        .field("picture", &HouseBanner::picture)
        .field("tag", &HouseBanner::tag)
        .field("line", &HouseBanner::line);
}

}  // namespace game
