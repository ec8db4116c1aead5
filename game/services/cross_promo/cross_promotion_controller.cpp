/*
 * Stores the remote settings for the house ads, gets their two pictures and chooses which video
 * plays today. SetUrl is the entry point: it saves the six switches, fills the lists and starts
 * both fetches; Update then polls the fetches and publishes a picture's name once it has been
 * loaded. The switches, the video index and the day of the last change live in the preferences and
 * survive a restart. The addresses, the lists and EnableCrossPromotion are held in memory, so they
 * stay empty or off in a new launch until SetUrl is called.
 */
#include "game/services/cross_promo/cross_promotion_controller.hpp"

#include <charconv>
#include <chrono>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/render/render_system.hpp"
#include "game/clock/local_clock.hpp"

namespace game {
namespace {

// These strings are the keys in the player's save, so changing one makes the value already stored
// read as absent.
constexpr const char* kEnableVideoOnStart = "EnableVideoOnStart";
constexpr const char* kEnableVideoOnEndgame = "EnableVideoOnEndgame";
constexpr const char* kEnableIconOnMenu = "EnableIconOnMenu";
constexpr const char* kEnableIconOnEndgame = "EnableIconOnEndgame";
constexpr const char* kEnableBannerOnSetting = "EnableBannerOnSetting";
constexpr const char* kEnableBannerOnEndGame = "EnableBannerOnEndGame";
constexpr const char* kIndexVideoOnList = "indexVideoOnList";
constexpr const char* kLastCheckCross = "last_check_cross";

bool saved_switch(const char* key) { return engine::preferences().get_int(key, 0) == 1; }

// Appends to the list and leaves earlier entries in place. Empty pieces are kept so that parallel
// lists stay in step: "a--c" gives "a", "" and "c". A dash is always a separator, so an entry
// cannot contain one.
void split_into(const std::string& joined, std::vector<std::string>& list) {
    if (joined.empty()) return;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = joined.find('-', start);
        list.push_back(joined.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) return;
        start = dash + 1;
    }
}

// The saved day of the last video change; absent or not a number reads as 0.
int last_check_day() {
    const std::string text = engine::preferences().get_string(kLastCheckCross, "0");
    int day = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), day);
    return problem == std::errc{} && end == text.data() + text.size() ? day : 0;
}

}  // namespace

bool CrossPromotionController::EnableVideoOnStart() const { return saved_switch(kEnableVideoOnStart); }
bool CrossPromotionController::EnableVideoOnEndgame() const { return saved_switch(kEnableVideoOnEndgame); }
bool CrossPromotionController::EnableIconOnMenu() const { return saved_switch(kEnableIconOnMenu); }
bool CrossPromotionController::EnableIconOnEndgame() const { return saved_switch(kEnableIconOnEndgame); }
bool CrossPromotionController::EnableBannerOnSetting() const { return saved_switch(kEnableBannerOnSetting); }
bool CrossPromotionController::EnableBannerOnEndGame() const { return saved_switch(kEnableBannerOnEndGame); }

void CrossPromotionController::Awake() {
    // Checked before installing, so that a duplicate does not take the first one's place in the
    // world.
    CrossPromotionController* first = world().instance<CrossPromotionController>();
    if (first && first != this) {
        world().destroy(game_object());  // the scene was loaded again; the first one stays
        return;
    }
    world().install_instance(*this);
    // Registered a second time under the interface, the type by which the remote configuration
    // finds it.
    world().install_instance<CrossPromotion>(*this);
    game_object().keep_across_loads();
}

void CrossPromotionController::OnDestroy() {
    world().uninstall_instance(*this);
    world().uninstall_instance<CrossPromotion>(*this);
}

void CrossPromotionController::SetUrl(const std::string& icon, const std::string& banner, const std::string& videoList,
                                      const std::string& androidList, const std::string& /*iosList*/, int startVideo,
                                      int endVideo, int menuIcon, int endIcon, int settingBanner, int endgameBanner,
                                      int enable) {
    engine::PreferenceStore& store = engine::preferences();
    store.set_int(kEnableVideoOnStart, startVideo);
    store.set_int(kEnableVideoOnEndgame, endVideo);
    store.set_int(kEnableIconOnMenu, menuIcon);
    store.set_int(kEnableIconOnEndgame, endIcon);
    store.set_int(kEnableBannerOnSetting, settingBanner);
    store.set_int(kEnableBannerOnEndGame, endgameBanner);
    // Not saved, unlike the six switches.
    EnableCrossPromotion = enable == 1;
    // A picture of another address is not the one now promoted.
    if (icon != iconURL) appIcon.clear();
    if (banner != bannerURL) appBanner.clear();
    iconURL = icon;
    bannerURL = banner;
    // The desktop promotes through the store links of the Android list; the iOS one is not used.
    split_into(videoList, videoURLList);
    split_into(androidList, AndroidAppPackageList);
    // Even a cached picture that is ready at once gets its name set later, when Update polls the
    // fetch.
    icon_fetch_.start(world(), iconURL);
    banner_fetch_.start(world(), bannerURL);
}

void CrossPromotionController::Update() {
    if (icon_fetch_.poll()) picture_arrived(icon_fetch_, kIconPicture, appIcon, app_icon_size);
    if (banner_fetch_.poll()) picture_arrived(banner_fetch_, kBannerPicture, appBanner, app_banner_size);
}

void CrossPromotionController::picture_arrived(const cross_promo::PromoPictureFetch& fetch, const char* name,
                                               std::string& picture, engine::Vec2& size) {
    // Without drawing (a headless run) the picture is known by name all the same.
    engine::RenderSystem* render = world().system<engine::RenderSystem>();
    // A picture that fails to load leaves the name and size as they were. Its fetch has already
    // announced itself, so there is no second try until SetUrl starts it again.
    if (render && !render->load_picture(name, fetch.file())) return;
    picture = name;
    size = fetch.size();
}

int CrossPromotionController::day_number() const {
    const LocalClock* set = world().instance<LocalClock>();
    const LocalClock& clock = set ? *set : SystemLocalClock::shared();
    using namespace std::chrono;
    // Cutting the time down to whole days first makes the number change at local midnight: any
    // hour of 2 August 2021 gives 1.
    const local_days today = floor<days>(clock.now_local());
    return static_cast<int>((today - local_days{year{2021} / August / 1}).count());
}

// With three videos and a saved index of 2, the first call of a new day wraps to 0, and later
// calls that day return the same video. On a fresh save both values read as 0, so the first call
// already moves on to index 1. A clock set back changes nothing, because the saved day is then not
// before today.
std::string CrossPromotionController::GetVideoURL() {
    if (videoURLList.empty()) return videoURL;
    engine::PreferenceStore& store = engine::preferences();
    const int count = static_cast<int>(videoURLList.size());
    int index = store.get_int(kIndexVideoOnList, 0);
    if (index < 0 || index >= count) index = 0;  // the list is shorter than when it was saved
    const int today = day_number();
    if (last_check_day() < today) {
        store.set_string(kLastCheckCross, std::to_string(today));
        index = index + 1 >= count ? 0 : index + 1;  // one new video a day
    }
    store.set_int(kIndexVideoOnList, index);
    const auto at = static_cast<std::size_t>(index);
    videoURL = videoURLList[at];
    // A link list shorter than the video list gives an empty link, so the previous video's link is
    // not paired with this one.
    if (!AndroidAppPackageList.empty()) AndroidAppPackage = at < AndroidAppPackageList.size() ? AndroidAppPackageList[at] : "";
    if (!IOSAppIdList.empty()) IOSAppID = at < IOSAppIdList.size() ? IOSAppIdList[at] : "";
    return videoURL;
}

// Moves only the saved index; videoURL and the links change at the next GetVideoURL. The saved day
// is left alone, so a first call on a new day still advances once more. An empty list saves 0.
void CrossPromotionController::SetIndexVideoOnList() {
    engine::PreferenceStore& store = engine::preferences();
    const int next = store.get_int(kIndexVideoOnList, 0) + 1;
    store.set_int(kIndexVideoOnList, next >= static_cast<int>(videoURLList.size()) ? 0 : next);
}

}  // namespace game
