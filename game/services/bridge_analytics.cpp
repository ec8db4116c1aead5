#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "game/services/analytics_service.hpp"
#include "game/services/bridge_controller.hpp"

namespace game {
namespace {

// A parameter carries one value; the others keep their "unset" defaults (empty text, -1). The
// text wins, then the whole number, then the real one; a parameter with none is left out.
std::optional<AnalyticsParameter> convert(const Parameter& parameter) {
    if (!parameter.string_value.empty()) return AnalyticsParameter{parameter.key, parameter.string_value};
    if (parameter.int_value != -1) return AnalyticsParameter{parameter.key, static_cast<std::int64_t>(parameter.int_value)};
    if (parameter.float_value != -1) return AnalyticsParameter{parameter.key, parameter.float_value};
    return std::nullopt;
}

std::string describe(const std::vector<Parameter>& parameters) {
    std::ostringstream out;
    for (const Parameter& parameter : parameters) {
        out << ' ' << parameter.key << '=';
        if (!parameter.string_value.empty())
            out << parameter.string_value;
        else if (parameter.int_value != -1)
            out << parameter.int_value;
        else
            out << parameter.float_value;
    }
    return out.str();
}

}  // namespace

void BridgeController::TrackingDataGame(const std::string& eventName) { TrackingDataGame(eventName, {}); }

void BridgeController::TrackingDataGame(const std::string& eventName, const std::vector<Parameter>& parameterTracking) {
    engine::log::debug("analytics: ", eventName, describe(parameterTracking));
    // Until the remote configuration has been read once this launch, events are dropped, not kept.
    if (!ischeckFirebase) return;
    AnalyticsService* service = world().instance<AnalyticsService>();
    if (!service) return;
    std::vector<AnalyticsParameter> converted;
    converted.reserve(parameterTracking.size());
    for (const Parameter& parameter : parameterTracking)
        if (auto value = convert(parameter)) converted.push_back(std::move(*value));
    service->log_event(eventName, converted);
}

void BridgeController::UserPropertyData(const std::string& properties, int value) {
    engine::log::debug("analytics: user property ", properties, " = ", value);
    if (!ischeckFirebase) return;
    if (AnalyticsService* service = world().instance<AnalyticsService>())
        service->set_user_property(properties, std::to_string(value));
}

}  // namespace game
