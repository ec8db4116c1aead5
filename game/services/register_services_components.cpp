#include "game/services/register_services_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "game/services/admob_controller.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/services/max_controller.hpp"
#include "game/services/service_controller.hpp"

namespace game {

void register_services_components(engine::ComponentRegistry& registry) {
    // cacheTimeIntersitialIdle is not a template field: Awake reads it from the saved value.
    registry.add<BridgeController>("BridgeController");
    registry.add<ServiceController>("ServiceController");
    registry.add<AdmobController>("AdmobController");
    registry.add<MaxController>("MaxController").field("isTestMediation", &MaxController::isTestMediation);
}

}  // namespace game
