// Rating, links and sharing through the facade: callbacks run at once whatever the services do,
// the game's own rate flag stops the review flow, only http(s) links reach the browser, and a
// share saves the screen over the last screenshot and says where it is.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/folders.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/i18n/game_language.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/services/community/community_controller.hpp"
#include "game/services/community/rate_controller.hpp"
#include "game/services/community/share_notice.hpp"
#include "game/services/service_settings.hpp"
#include "tests/support/recording_shell.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_folder.hpp"

namespace game {
namespace {

using tw_test_support::RecordingShell;

// Sends rating, link and share requests through the facade to the community services, with a
// recording shell in place of the browser and the clipboard. Callbacks run inside the request
// itself, while the review flow and the screenshot need frames afterwards, so tests check the
// callback first and then tick. Settings, saved flags and folders must be filled in before the
// scene is built. Tests that loop over cases replace the whole world for each one, so that nothing
// carries over.
struct Community : ::testing::Test {
    engine::MemoryPreferenceStore store;
    ServiceSettings settings;
    RecordingShell shell;
    // Behind a pointer so that a test can swap in a fresh world for each case, and a fixture can
    // end it before the things it uses.
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>(1);
    BridgeController* facade = nullptr;
    CommunityController* links = nullptr;

    Community() { engine::install_preferences(&store); }
    ~Community() override {
        // The world goes while preferences are still installed, so its components do not outlive
        // the store they use.
        world.reset();
        engine::install_preferences(nullptr);
    }

    // The services as the game scene has them; the settings are read when the links wake.
    void build(bool with_shell = true) {
        world->install_instance(settings);
        // Left out, the world has no desktop to open a page with, and a rating ends in the logged
        // "NoBrowser".
        if (with_shell) world->install_instance<engine::DesktopShell>(shell);
        facade = &world->create("BridgeController").add_component<BridgeController>();
        engine::GameObject& services = world->create("ServiceController");
        links = &world->create("CommunityController", &services).add_component<CommunityController>();
        world->create("RateController", &services).add_component<RateController>();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) world->tick(1.0 / 60.0);
    }
};

TEST_F(Community, RatingRunsTheRewardAtOnceEvenWithNoBrowser) {
    tw_test_support::LogCapture log;
    build(/*with_shell=*/false);
    int rewarded = 0;
    facade->RateGame([&] { ++rewarded; });
    EXPECT_EQ(rewarded, 1) << "before any frame: the callback never waits for the review";
    // The review goes on over the next frames and fails for want of a browser; it must not run the
    // reward a second time.
    frames(5);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(log.count("NoBrowser"), 1) << log.text();
    facade->RateGame(nullptr);  // no callback: skipped
    frames(5);
    EXPECT_EQ(rewarded, 1);
}

TEST_F(Community, TheGamesOwnRateFlagStopsTheReviewFlow) {
    struct Case {
        const char* what;
        bool saved_float;  // write the game's flag
        float game_flag;
        bool saved_int;  // an integer 1 under the same key, as another reader might write it
        bool opens;
    };
    const Case cases[] = {
        {"never rated", false, 0, false, true},
        {"the game's flag says rated", true, 1, false, false},
        {"the game's flag says not rated", true, -1, false, true},
        // The store reads an integer 1 as the float 1: rated all the same.
        {"an integer 1 under the key", false, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Destroys the previous case's world. facade and links point into it until build() sets
        // them again, so nothing may use them in between.
        world = std::make_unique<engine::World>(1);
        // The store outlives the worlds, so a flag written by the previous case has to be wiped by
        // hand.
        store.delete_all();
        shell.opened.clear();
        if (c.saved_float) store.set_float("Rate", c.game_flag);
        if (c.saved_int) store.set_int("Rate", 1);
        build();
        int rewarded = 0;
        facade->RateGame([&] { ++rewarded; });
        frames(4);
        EXPECT_EQ(rewarded, 1);
        // Compares the whole list: the store page is opened exactly once or nothing is. The reward
        // runs in either case.
        EXPECT_EQ(shell.opened, c.opens ? std::vector<std::string>{settings.store_page} : std::vector<std::string>{});
    }
}

TEST_F(Community, OnlyWebAddressesReachTheBrowser) {
    // Apart from other schemes and the empty text, the list holds two https addresses that must
    // still fail: one with no host between its slashes and one with a space in its path.
    const char* refused[] = {"javascript:alert(1)", "file:///etc/passwd", "", "ftp://maker.example/", "https:///no-host",
                             "https://maker.example/a page", "mailto:someone@maker.example"};
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        world = std::make_unique<engine::World>(1);
        shell.opened.clear();
        // One bad address goes into every link, so each of the four requests below is tried with
        // it.
        settings.facebook_page = settings.instagram_page = settings.developer_page = settings.store_page = address;
        build();
        int callbacks = 0;
        facade->ShowFacebook([&] { ++callbacks; });
        facade->ShowInstagram([&] { ++callbacks; });
        links->MoreGame();
        facade->RateGame(nullptr);
        frames(4);
        // Facebook and Instagram still call back although their links were refused; the other two
        // requests were given no callback.
        EXPECT_EQ(callbacks, 2);
        // front() is evaluated only when the check fails, which means the list has an entry to
        // show.
        EXPECT_TRUE(shell.opened.empty()) << shell.opened.front();
    }
    // store_page still holds the last refused address, which does not matter here because no
    // rating is requested.
    world = std::make_unique<engine::World>(1);
    settings.facebook_page = "https://www.facebook.com/maker.example";
    // The scheme is matched without regard to case, and the address reaches the browser as
    // written, capitals included.
    settings.instagram_page = "HTTP://www.instagram.com/maker.example";
    settings.developer_page = "https://store.example/developer?id=maker";
    build();
    facade->ShowFacebook(nullptr);
    facade->ShowInstagram(nullptr);
    links->MoreGame();
    EXPECT_EQ(shell.opened, (std::vector<std::string>{settings.facebook_page, settings.instagram_page, settings.developer_page}));
}

TEST_F(Community, ASharedCallbackRunsAtOnceWithoutAnyCommunityService) {
    // Sets up the facade without build(), so there is no links or rating controller in the world
    // to answer.
    world->install_instance(settings);
    facade = &world->create("BridgeController").add_component<BridgeController>();
    int shared = 0;
    facade->ShareGame([&] { ++shared; });
    facade->ShowFacebook([&] { ++shared; });
    EXPECT_EQ(shared, 2);
    frames(3);
}

// A headless frame to capture, the folders in the world and the overlay's notice.
struct Sharing : Community {
    std::unique_ptr<engine::Display> display;
    tw_test_support::TempFolder folder{"share"};
    engine::Folders folders;
    engine::Resources resources{engine::Resources::built_in_root()};
    ShareNotice* notice = nullptr;
    engine::UiLabel* notice_text = nullptr;
    // The drawing pass reads this through the fixture on each frame, so changing it changes the
    // next picture that is captured.
    engine::Color backdrop{0.2f, 0.4f, 0.6f, 1};

    void SetUp() override {
        engine::DisplayOptions options;
        options.headless = true;
        options.width = 64;
        options.height = 48;
        display = engine::Display::open(options);
        ASSERT_TRUE(display);
        // Gives the language texts a source, which the notice's wording needs; TearDown takes it
        // away again before resources is destroyed.
        GameLanguage::use_resources(&resources);
        folders.data = folder.path() / "data";
        folders.cache = folder.path() / "cache";
        // The cache folder alone is created. The data folder is left missing, so a test can tell
        // whether a share wrote there.
        std::filesystem::create_directories(folders.cache);
    }
    // Members of this struct are destroyed before the base's world. Without the reset here the
    // world would be left holding a display, folders and resources that are already gone.
    void TearDown() override {
        world.reset();  // before the display it draws on
        GameLanguage::use_resources(nullptr);
    }

    void build_scene() {
        auto& render = world->add_system<engine::RenderSystem>(*world, *display, engine::RenderSettings{});
        // Fills the whole frame with the backdrop colour, so the headless picture has content that
        // a test can change.
        render.add_ui_pass([this](engine::Canvas& canvas, engine::Vec2 frame) {
            canvas.rect({0, 0, frame.x, frame.y}, backdrop);
        });
        world->install_instance(folders);
        build();
        engine::GameObject& overlay = world->create("ShareNotice");
        engine::GameObject& panel = world->create("Panel", &overlay);
        notice_text = &world->create("Text", &panel).add_component<engine::UiLabel>();
        // Hidden before the notice component is added, so a panel seen later was opened by a
        // share.
        panel.set_active(false);
        notice = &overlay.add_component<ShareNotice>();
        notice->panel = &panel;
        notice->label = notice_text;
        // Draws a first frame, so there is a picture before anything is shared.
        frames(1);
    }
    std::string file_text(const std::filesystem::path& path) {
        // Binary mode keeps the bytes as they are on disk; text mode could alter them on some
        // platforms and spoil the comparison of two pictures.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool notice_shown() const { return notice->panel->active_self(); }
};

TEST_F(Sharing, ASecondShareOverwritesTheScreenshotAndSaysWhereItIs) {
    build_scene();
    const std::filesystem::path shot = folders.cache / "shared img.png";
    {
        // The inner scope closes the file before the share, so the old text is really on disk and
        // there is something to overwrite.
        std::ofstream stale(shot, std::ios::binary);
        stale << "an older screenshot";
    }
    int rewarded = 0;
    facade->ShareGame([&] { ++rewarded; });
    EXPECT_EQ(rewarded, 1);
    // The reward has run already, but the capture, the file and the notice take frames, so the
    // file is read after three of them.
    frames(3);
    const std::string first = file_text(shot);
    // A PNG begins with an eight-byte signature whose second to fourth bytes spell "PNG". Being
    // longer than that also keeps the substr below within range.
    ASSERT_GT(first.size(), 8u);
    EXPECT_EQ(first.substr(1, 3), "PNG");
    EXPECT_TRUE(notice_shown());
    EXPECT_NE(notice_text->text().find(shot.string()), std::string::npos) << notice_text->text();
    EXPECT_NE(notice_text->text().find("Screenshot saved"), std::string::npos) << notice_text->text();
    EXPECT_NE(notice_text->text().find("clipboard"), std::string::npos) << notice_text->text();
    EXPECT_EQ(shell.copied, std::vector<std::string>{shot.string()});

    backdrop = {0.9f, 0.1f, 0.1f, 1};
    // Draws the new colour before the second share, so the two files must differ if the picture is
    // taken afresh.
    frames(1);
    facade->ShareGame(nullptr);
    frames(3);
    const std::string second = file_text(shot);
    EXPECT_EQ(second.substr(1, 3), "PNG");
    EXPECT_NE(second, first) << "the second share is of the frame drawn since";
    // One folder and nothing beside it: sharing twice created no data folder and left no stray
    // file next to the cache.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"cache"}));
    EXPECT_EQ(shell.copied.size(), 2u);
    // The notice goes by itself, in real time.
    for (int i = 0; i < static_cast<int>(ShareNotice::kShowSeconds * 60) + 10; ++i) world->tick(1.0 / 60.0);
    // The loop above runs kShowSeconds at 60 frames a second plus 10 spare frames, so the end of
    // the notice is passed even if rounding delays it slightly.
    EXPECT_FALSE(notice_shown());
}

TEST_F(Sharing, AScreenshotThatCannotBeWrittenIsLoggedAndTheNoticeSaysSo) {
    // The cache "folder" is a file: nothing can be written under it.
    {
        std::ofstream blocker(folder.path() / "blocked");
        blocker << "x";
    }
    // Changed before the scene is built, so the share sees the blocked path from the start.
    folders.cache = folder.path() / "blocked";
    tw_test_support::LogCapture log;
    build_scene();
    facade->ShareGame(nullptr);
    frames(3);
    EXPECT_TRUE(notice_shown());
    EXPECT_NE(notice_text->text().find("Screenshot not saved"), std::string::npos) << notice_text->text();
    // No path is copied for a file that does not exist, although the notice is still shown.
    EXPECT_TRUE(shell.copied.empty());
    // At least one, since the wording may be logged by more than one step of the same failure.
    EXPECT_GE(log.count("could not be saved"), 1) << log.text();
}

}  // namespace
}  // namespace game
