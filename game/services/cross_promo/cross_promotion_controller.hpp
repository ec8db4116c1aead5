#pragma once
// CrossPromotionController: the house ads for the maker's other apps. The remote configuration
// hands it what to promote and where (SetUrl); it keeps the six on/off switches in the save,
// fetches the icon and banner pictures into the data folder's cache, and picks the video of the
// day. One lives for the whole session (kept across scene loads; a second one destroys its
// object); the remote configuration reaches it as the world's CrossPromotion. AdCheo shows what
// it holds.

#include <string>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"
#include "game/services/cross_promo/promo_picture_fetch.hpp"
#include "game/services/cross_promotion_settings.hpp"

namespace game {

class CrossPromotionController : public engine::Component, public CrossPromotion {
public:
    static inline engine::CurrentInstance<CrossPromotionController> instance;

    // The names the renderer knows the downloaded pictures by.
    static constexpr const char* kIconPicture = "cross promotion icon";
    static constexpr const char* kBannerPicture = "cross promotion banner";

    std::string iconURL, bannerURL;
    // Parallel lists: entry i of the store links belongs to video i.
    std::vector<std::string> videoURLList, AndroidAppPackageList, IOSAppIdList;
    std::string videoURL, AndroidAppPackage, IOSAppID;
    // The downloaded pictures (their picture names); empty until downloaded.
    std::string appIcon, appBanner;
    engine::Vec2 app_icon_size{}, app_banner_size{};  // pixels
    bool EnableCrossPromotion = false;

    // The saved switches, 1 on (absent: off).
    bool EnableVideoOnStart() const;
    bool EnableVideoOnEndgame() const;
    bool EnableIconOnMenu() const;
    bool EnableIconOnEndgame() const;
    bool EnableBannerOnSetting() const;
    bool EnableBannerOnEndGame() const;

    // From the remote configuration. The lists are texts joined by "-"; the switches and
    // `enable` are on when 1. The pictures start downloading (or come from the cache).
    void SetUrl(const std::string& icon, const std::string& banner, const std::string& videoList,
                const std::string& androidList, const std::string& iosList, int startVideo, int endVideo, int menuIcon,
                int endIcon, int settingBanner, int endgameBanner, int enable) override;

    // The video to play, empty when none; the first call of a new day moves to the next video.
    std::string GetVideoURL();
    // The next video, wrapping after the last.
    void SetIndexVideoOnList();

    // Whole days since 1 August 2021 on the local clock (the world's LocalClock, else the system's).
    int day_number() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void picture_arrived(const cross_promo::PromoPictureFetch& fetch, const char* name, std::string& picture,
                         engine::Vec2& size);

    cross_promo::PromoPictureFetch icon_fetch_, banner_fetch_;
};

}  // namespace game
