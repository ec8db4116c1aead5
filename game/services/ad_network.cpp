/*
 * Maps each ad format to its reporting name through a switch with no default, so a value outside
 * the enumerators ends at "UNKNOWN".
 */
#include "game/services/ad_network.hpp"

namespace game {

std::string_view ad_format_name(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "BANNER";
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::RewardedInterstitial: return "REWARDED_INTER";
        case AdFormat::AppOpen: return "APPOPEN";
    }
    return "UNKNOWN";
}

}  // namespace game
