#pragma once
// Where the remote configuration hands the interstitial pacing: the mediation controller
// implements it and installs itself (world.install_instance<AdPacing>()). With none installed the
// values are saved under the keys it reads when it starts, so they are not lost.

namespace game {

class AdPacing {
public:
    virtual ~AdPacing() = default;
    // Seconds between paced interstitials ("TimeShowAdDefault") and whether the first one may skip
    // the interval ("OpenAdsOnAwake", 1); the interval restarts from now.
    virtual void SetAdsData(int _timeIntersitialDefault, int openAdsOnAwake) = 0;
};

// The saved keys behind SetAdsData.
inline constexpr const char* kTimeShowAdDefaultKey = "TimeShowAdDefault";
inline constexpr const char* kOpenAdsOnAwakeKey = "OpenAdsOnAwake";

}  // namespace game
