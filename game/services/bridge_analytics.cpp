#include "game/services/bridge_controller.hpp"

#include <utility>

#include "engine/base/log.hpp"

namespace game {

void BridgeController::UserPropertyData(const std::string& properties, int value) {
    engine::log::info("analytics: user property ", properties, " = ", value, " (no analytics service; dropped)");
}

void BridgeController::TrackingDataGame(const std::string& eventName) { TrackingDataGame(eventName, {}); }

void BridgeController::TrackingDataGame(const std::string& eventName, const std::vector<Parameter>& parameterTracking) {
    engine::log::debug("analytics: ", eventName, " with ", parameterTracking.size(), " parameters (no analytics service; dropped)");
}

}  // namespace game
