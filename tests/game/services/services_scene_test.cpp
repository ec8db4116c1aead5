// The services' screens on the shipped game scene, drawn headless: the cross-promotion panel's
// widgets are where the scene says, the pictures come from the cache onto the main menu and the
// end screen, and a tap on the video frame reaches the panel; the settings panel's community
// buttons reach the links and the share, whose notice shows on the overlay.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>

#include "app/game_setup.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/shown.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/folders.hpp"
#include "engine/platform/screen_capture.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_message_button.hpp"
#include "engine/ui/ui_picture.hpp"
#include "engine/ui/widget.hpp"
#include "engine/video/promo_video.hpp"
#include "game/clock/local_clock.hpp"
#include "game/services/community/community_controller.hpp"
#include "game/services/community/rate_controller.hpp"
#include "game/services/cross_promo/ad_cheo.hpp"
#include "game/services/cross_promo/cross_promotion_controller.hpp"
#include "game/services/cross_promo/promo_cache.hpp"
#include "game/services/service_settings.hpp"
#include "tests/support/recording_shell.hpp"
#include "tests/support/picture_files.hpp"
#include "tests/support/temp_folder.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;
// These addresses are never fetched: `cached_file` turns each into a file path, and `SetUp` writes
// a picture there for the panel to find.
const std::string kIcon = "https://maker.example/icon.png";
const std::string kBanner = "https://maker.example/banner.png";

// Stands in for the overlay's frame, which would fetch the address.
class Player final : public engine::PromoVideoPlayer {
public:
    // Holds the address last played and is emptied by `stop`, so one string shows both that a
    // video started and that it ended.
    std::string playing;
    bool play(std::string url) override {
        playing = std::move(url);
        return true;
    }
    void stop() override { playing.clear(); }
    engine::VideoState state() const override { return engine::VideoState::Idle; }
    // The callback is dropped, so no end of playback is ever reported. The video frame can only go
    // away here through something the test does.
    void set_on_finished(std::function<void(engine::VideoState)>) override {}
};

// The world is handed several of these members, so they are declared before it and outlive it.
struct ShippedPanel : ::testing::Test {
    engine::MemoryPreferenceStore store;
    tw_test_support::TempFolder folder{"promo-scene"};
    // The first and third folders are the same path, while the cache is separate. The pictures are
    // planted under data, and the shared screenshot is expected under cache.
    engine::Folders folders{folder.path() / "data", folder.path() / "cache", folder.path() / "data"};
    // A fixed noon with a zero offset keeps whatever reads `LocalClock` independent of the
    // machine's date and time zone.
    SetLocalClock clock{make_date_time(2024, 5, 6, 12), std::chrono::minutes(0)};
    tw_test_support::RecordingShell shell;
    Player player;
    ServiceSettings settings;
    std::unique_ptr<engine::Display> display;
    std::unique_ptr<engine::World> world;

    // The order matters: preferences come before the world, and the folders, clock and shell go in
    // before the scene loads, so that components starting with the scene can already find them.
    void SetUp() override {
        engine::install_preferences(&store);
        engine::DisplayOptions options;
        // Headless drawing at a fixed 1280 by 720 keeps the pixel counts below comparable between
        // machines.
        options.headless = true;
        options.width = 1280;
        options.height = 720;
        display = engine::Display::open(options);
        ASSERT_TRUE(display);
        fs::create_directories(folders.data / cross_promo::kCacheFolder);
        // Each picture is one flat colour, so counting pixels of that exact colour measures how
        // much of it was drawn. The temporary stream closes at the end of the statement, so the
        // file is complete before anything reads it.
        std::ofstream(cross_promo::cached_file(folders.data, kIcon), std::ios::binary) << tw_test_support::png_of(64, 64, 0xff00ff);
        std::ofstream(cross_promo::cached_file(folders.data, kBanner), std::ios::binary)
            << tw_test_support::png_of(1200, 100, 0x00ffff);
        world = std::make_unique<engine::World>(5);
        app::install_game_systems(*world, store, app::GameSetup{engine::Resources::built_in_root(), true, display.get(), nullptr});
        world->install_instance(folders);
        world->install_instance<LocalClock>(clock);
        world->install_instance<engine::DesktopShell>(shell);
        ASSERT_TRUE(engine::Assets::of(*world).scenes().load_scene(app::kGameSceneIndex));
        ASSERT_NE(world->instance<engine::PromoVideoPlayer>(), nullptr) << "the overlay's frame answers for the video";
        world->install_instance<engine::PromoVideoPlayer>(player);
        world->tick(kFrame);
    }
    void TearDown() override {
        // The world goes first, while the preferences are still installed. Left to the member
        // destructors, it would outlive them, and components would be torn down with no store
        // behind them.
        world.reset();
        engine::install_preferences(nullptr);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) world->tick(kFrame);
    }
    // Frame pixels of `rgb` inside the widget at `path`, as last drawn.
    std::size_t pixels_of(const char* path, std::uint32_t rgb) {
        const engine::FrameImage frame = engine::read_frame(*display);
        const auto* widget = world->find(path)->get_component<engine::Widget>();
        const engine::Rect r = widget->layout().screen_rect;
        std::size_t count = 0;
        // The widget's rectangle is clamped to the frame, because it may reach past the window.
        // Edges at -10 and 70 count columns 0 to 69, and a widget wholly outside leaves the loops
        // empty and gives 0.
        for (int y = std::max(0, int(r.min.y)); y < std::min(frame.height, int(r.max.y)); ++y)
            for (int x = std::max(0, int(r.min.x)); x < std::min(frame.width, int(r.max.x)); ++x)
                count += frame.pixel(x, y) == rgb;
        return count;
    }
};

TEST_F(ShippedPanel, CachedPicturesShowOnTheMainMenuAndATapOnTheVideoOpensItsStore) {
    CrossPromotionController* promo = world->instance<CrossPromotionController>();
    AdCheo* panel = world->instance<AdCheo>();
    ASSERT_TRUE(promo && panel);
    // These references are set by the scene. Stopping here on a missing one keeps the later lines
    // from following a null pointer.
    for (const auto* part : {&panel->_BtnIcon, &panel->_BtnIconEndGame, &panel->_BtnBanner, &panel->_BtnBannerEndGame,
                             &panel->VideoShow})
        ASSERT_TRUE(part->get());
    // Nothing was configured when the panel started: all of it hidden.
    EXPECT_FALSE(engine::shown(panel->_BtnIcon));
    EXPECT_FALSE(engine::shown(panel->VideoShow));

    // The fourth argument is the store address that the tap must open later; the fifth, the iOS
    // list, is left empty. The seven ones switch on every placement.
    promo->SetUrl(kIcon, kBanner, "https://maker.example/v.mp4", "https://store.example/game", "", 1, 1, 1, 1, 1, 1, 1);
    frames(1);
    panel->ShowAllStart();  // the next call that shows them
    // `pixels_of` reads what was last drawn, so frames have to pass between showing the pictures
    // and counting them.
    frames(2);
    ASSERT_TRUE(world->find("MenuCanvas/MainMenu")->active_in_hierarchy());
    EXPECT_TRUE(engine::shown(panel->_BtnIcon));
    EXPECT_TRUE(engine::shown(panel->_BtnBanner));
    // The icon file has only 64 x 64 = 4096 pixels, so more than 10000 of its colour means that it
    // was drawn enlarged. The banner's limit of 20000 is well below its 120000 source pixels,
    // which leaves room for scaling down.
    EXPECT_GT(pixels_of("MenuCanvas/MainMenu/CrossPromoIcon", 0xff00ff), 100u * 100u);
    EXPECT_GT(pixels_of("MenuCanvas/MainMenu/CrossPromoBanner", 0x00ffff), 500u * 40u);
    EXPECT_EQ(player.playing, "https://maker.example/v.mp4");
    EXPECT_TRUE(engine::shown(panel->VideoShow));

    // The click is sent straight to the button, so pointer position and hit testing play no part.
    // Its effects are checked without a tick, so hiding, stopping and opening must all happen
    // within the call.
    panel->VideoShow->get_component<engine::UiMessageButton>()->click();
    EXPECT_FALSE(engine::shown(panel->VideoShow));
    EXPECT_TRUE(player.playing.empty());
    EXPECT_EQ(shell.opened, std::vector<std::string>{"https://store.example/game"});

    panel->ShowVideoEndGame();
    EXPECT_TRUE(engine::shown(panel->_BtnIconEndGame));
    EXPECT_TRUE(engine::shown(panel->_BtnBannerEndGame));
    // The end-of-game pictures take over from the menu's: the menu icon must be hidden once they
    // show.
    EXPECT_FALSE(engine::shown(panel->_BtnIcon));
}

TEST_F(ShippedPanel, TheSettingsPanelsCommunityButtonsReachTheLinksAndTheShare) {
    settings.store_page = "https://store.example/tumblewreck";
    settings.facebook_page = "https://facebook.example/tumblewreck";
    settings.instagram_page = "javascript:alert(1)";  // refused
    settings.developer_page = "https://store.example/maker";
    // The settings are filled in and installed before the community controllers are created, so
    // the controllers find these addresses from their first frame.
    world->install_instance(settings);
    // The community services, as they sit under the start-up services.
    engine::GameObject& services = world->create("CommunityServices");
    world->create("CommunityController", &services).add_component<CommunityController>();
    world->create("RateController", &services).add_component<RateController>();
    // The settings panel is opened, and a frame run, before its buttons are used.
    world->find("MenuCanvas/Settings")->set_active(true);
    frames(1);
    auto click = [&](const char* button) {
        world->find(std::string("MenuCanvas/Settings/Panel/Community/") + button)->get_component<engine::UiMessageButton>()->click();
        // Three frames follow each click, for work such as the screenshot and its notice that may
        // finish later than the click itself.
        frames(3);
    };
    for (const char* button : {"BtnFacebook", "BtnInstagram", "BtnMoreGames", "BtnRate"}) click(button);
    // Four clicks give three addresses, in click order. The exact comparison also shows that the
    // Instagram text never reached the shell.
    EXPECT_EQ(shell.opened, (std::vector<std::string>{"https://facebook.example/tumblewreck", "https://store.example/maker",
                                                      "https://store.example/tumblewreck"}));
    click("BtnShare");
    // The same path has to appear in three places: as a file on disk, inside the notice's text and
    // as the only text copied. The file name contains a space, which must come through unchanged.
    const fs::path shot = folders.cache / "shared img.png";
    EXPECT_TRUE(fs::is_regular_file(shot));
    EXPECT_TRUE(world->find("Overlay/ShareNotice/Panel")->active_in_hierarchy());
    const std::string notice = world->find("Overlay/ShareNotice/Panel/Text")->get_component<engine::UiLabel>()->text();
    EXPECT_NE(notice.find(shot.string()), std::string::npos) << notice;
    EXPECT_EQ(shell.copied, std::vector<std::string>{shot.string()});
}

}  // namespace
}  // namespace game
