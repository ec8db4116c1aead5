#pragma once
// Where the remote configuration hands the cross-promotion settings: the house ads for the
// maker's other apps (icon, banner, videos and their store links, and where each shows). The
// cross-promotion controller implements it and installs itself
// (world.install_instance<CrossPromotion>()); with none installed the settings are dropped.

#include <string>

namespace game {

class CrossPromotion {
public:
    virtual ~CrossPromotion() = default;
    // Picture addresses; the video addresses and the store links joined by "-" (entry i of the
    // links belongs to video i); iosList is unused on this platform. Each flag is on when 1, as
    // the configuration sends it; `enable` 1 turns cross-promotion on.
    virtual void SetUrl(const std::string& icon, const std::string& banner, const std::string& videoList,
                        const std::string& androidList, const std::string& iosList, int startVideo, int endVideo,
                        int menuIcon, int endIcon, int settingBanner, int endgameBanner, int enable) = 0;
};

}  // namespace game
