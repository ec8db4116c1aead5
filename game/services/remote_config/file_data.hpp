#pragma once
// FileData: the ad pacing and cross-promotion settings inside the remote configuration's
// "mobile_ads_android" text, a JSON object. Every member is optional; an absent member, one of
// the wrong type and one out of its range each read as the default below (the last two with a
// log line naming the member), so one bad member never costs the others.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

struct FileData {
    // Intervals past an hour are typos (a value in milliseconds, say), not a pacing choice; a
    // negative one means nothing. 0 for the paced interstitial is allowed: no interval at all.
    static constexpr int kLongestInterval = 3600;
    // The idle interstitial's shortest wait: below it the player cannot read a panel in peace.
    static constexpr int kShortestIdle = 10;
    // Texts longer than this (addresses joined by "-") are not addresses lists but garbage.
    static constexpr std::size_t kLongestText = 8192;

    int LevelAllowADS = 0;
    // Absent intervals keep the ad layer's own defaults rather than 0, which would mean an
    // interstitial at every chance and an idle one every frame.
    int timeIntersitialDefault = 40;  // 0..kLongestInterval
    int timeIntersitialIdle = 45;     // kShortestIdle..kLongestInterval
    int firstTime = 0;
    int enableCrossPromotion = 0;
    std::string iconUrl;
    std::string bannerUrl;
    std::string videoUrl;  // addresses joined by "-"
    int menuShowIcon = 0;
    int endgameShowIcon = 0;
    int settingShowBanner = 0;
    int endgameShowBanner = 0;
    int startShowVideo = 0;
    int endgameShowVideo = 0;
    std::string androidApp;  // store links joined by "-"
    std::string iosApp;

    // A text that is not a JSON object gives all the defaults (logged).
    static FileData parse(std::string_view text);
};

}  // namespace game
