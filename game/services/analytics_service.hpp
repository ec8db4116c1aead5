#pragma once
// The analytics service as the game sees it: named events with typed parameters, and user
// properties. A phone port puts a vendor's service behind it; the desktop writes JSON lines to
// a file in the data folder and, when an address is set, sends them there
// (game/services/analytics/). Installed by the app (world.install_instance<AnalyticsService>).

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void log_event(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void set_user_property(std::string_view name, std::string_view value) = 0;
};

}  // namespace game
