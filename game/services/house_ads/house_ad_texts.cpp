/*
 * Builds the texts of a house ad from entries in the game's text tables. The functions for titles,
 * lines, countdowns and notes choose a key and pass it to house_ad_text, which looks it up and
 * fills in the name or the seconds.
 */
#include "game/services/house_ads/house_ad_texts.hpp"

#include <cmath>

#include "game/i18n/game_language.hpp"

namespace game {

// `place` must be null or a non-empty marker: an empty one would match at every position and the
// loop would not end.
std::string house_ad_text(const char* key, const char* place, const std::string& value) {
    std::string text = GameLanguage::getText(key);
    if (text.empty()) text = key;
    if (!place) return text;
    const std::string marker = place;
    // The search goes on after the inserted value, so a value that contains the marker itself is
    // not replaced again.
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
    return text;
}

std::string house_ad_title(HouseAdKind kind) {
    switch (kind) {
        case HouseAdKind::Map: return house_ad_text("HouseAdMapTitle");
        case HouseAdKind::Stickman: return house_ad_text("HouseAdStickmanTitle");
        case HouseAdKind::Vehicle: return house_ad_text("HouseAdVehicleTitle");
    }
    // Reached only by a value outside the enum.
    return {};
}

std::string house_ad_item_name(const HouseAdItem& item) {
    if (item.name.empty()) return {};
    std::string text = GameLanguage::getText(item.name);
    return text.empty() ? item.name : text;
}

std::string house_ad_line(const HouseAdItem& item) {
    const char* key = item.kind == HouseAdKind::Map        ? "HouseAdMapLine"
                      : item.kind == HouseAdKind::Stickman ? "HouseAdStickmanLine"
                                                           : "HouseAdVehicleLine";
    return house_ad_text(key, "{name}", house_ad_item_name(item));
}

std::string house_ad_tag() { return house_ad_text("HouseAdTag"); }

// The small slack absorbs rounding: 3.0000000001 s gives 3, not 4. Zero and negative times give 0.
int house_ad_seconds_left(double seconds) { return seconds > 0 ? static_cast<int>(std::ceil(seconds - 1e-9)) : 0; }

std::string house_ad_countdown(bool rewarded, double seconds_left) {
    return house_ad_text(rewarded ? "HouseAdRewardIn" : "HouseAdCloseIn", "{n}",
                         std::to_string(house_ad_seconds_left(seconds_left)));
}

std::string house_ad_reward_note(bool earned) {
    return house_ad_text(earned ? "HouseAdRewardEarned" : "HouseAdNoRewardYet");
}

}  // namespace game
