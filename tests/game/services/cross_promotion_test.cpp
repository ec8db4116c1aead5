// The cross-promotion panel: nothing shows unless the promotion is on, one video a day with a
// tap moving on, separate switches for each place, pictures fetched off the main thread, checked
// and cached under safe names inside the data folder.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/component_registry.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/shown.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/curl_web_client.hpp"
#include "engine/platform/folders.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/ui/ui_message_button.hpp"
#include "engine/ui/ui_picture.hpp"
#include "engine/video/promo_video.hpp"
#include "game/clock/local_clock.hpp"
#include "game/services/cross_promo/ad_cheo.hpp"
#include "game/services/cross_promo/cross_promotion_controller.hpp"
#include "game/services/cross_promo/promo_cache.hpp"
#include "game/services/register_services_components.hpp"
#include "tests/support/recording_shell.hpp"
#include "tests/support/http_server.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/picture_files.hpp"
#include "tests/support/temp_folder.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;
using tw_test_support::png_of;

// Drives CrossPromotionController and the AdCheo panel in a small world, with a recording video
// player and shell in place of real ones. Settings go in through SetUrl, pictures come from the
// cache folder or a download and are taken up on a later frame, and the panel then shows what is
// due. A tap runs from the frame's button through the panel to the player, the shell and the saved
// video index. Preferences, cached files and the clock outlive a world, so building another one
// plays the next session. Days count from 1 August 2021.
DateTime promo_day(int day, int hours = 12) { return make_date_time(2021, 8, 1, hours) + std::chrono::days(day); }

// Notes each address even when play answers false, so a test can tell a refused video from one
// never asked for. The finished callback is kept, not called: tests fire it by hand with the state
// they want.
class RecordingPlayer final : public engine::PromoVideoPlayer {
public:
    std::vector<std::string> played;
    int stops = 0;
    bool plays = true;  // false: as a frame that cannot even begin
    std::function<void(engine::VideoState)> finished;
    bool play(std::string url) override {
        played.push_back(url);
        return plays;
    }
    void stop() override { ++stops; }
    engine::VideoState state() const override { return engine::VideoState::Idle; }
    void set_on_finished(std::function<void(engine::VideoState)> call) override { finished = std::move(call); }
};

const std::string kIcon = "https://maker.example/promo/icon.png";
const std::string kBanner = "https://maker.example/promo/banner.jpg?v=3";
// One string holds the whole list, joined by "-", so no address in it may contain a hyphen. Video
// and store lists pair up by position: b.mp4 belongs to the store page ending in /b.
const std::string kVideos = "https://maker.example/v/a.mp4-https://maker.example/v/b.mp4-https://maker.example/v/c.mp4";
const std::string kStores = "https://store.example/a-https://store.example/b-https://store.example/c";

// Member order matters: folders is built from folder, so the temporary folder must be declared
// first. The world is declared after the store, clock, folders, shell and player it works with.
struct CrossPromotionPanel : ::testing::Test {
    engine::MemoryPreferenceStore store;
    engine::ComponentRegistry registry;
    SetLocalClock clock{promo_day(100), std::chrono::minutes(0)};
    tw_test_support::TempFolder folder{"promo"};
    engine::Folders folders{folder.path() / "data", folder.path() / "cache", folder.path() / "data"};
    tw_test_support::RecordingShell shell;
    RecordingPlayer player;
    std::unique_ptr<engine::World> world;
    CrossPromotionController* promo = nullptr;
    AdCheo* panel = nullptr;

    CrossPromotionPanel() {
        engine::install_preferences(&store);
        register_services_components(registry);  // the video frame's tap among them
        make_world();
    }
    ~CrossPromotionPanel() override {
        // The world goes first, while its components can still reach the preferences. Left to the
        // member destructors, it would outlive the store's installation.
        world.reset();
        engine::install_preferences(nullptr);
    }

    // Called again, this starts a new session: the old world and its components go, while the
    // store, cache files, clock, shell and player with their records stay. From then on panel
    // points into the old world until make_panel runs. The player is left out here, so that a test
    // can do without one.
    void make_world() {
        world = std::make_unique<engine::World>(1);
        world->install_instance<LocalClock>(clock);
        world->install_instance(folders);
        world->install_instance<engine::DesktopShell>(shell);
        promo = &world->create("CrossPromotionController").add_component<CrossPromotionController>();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) world->tick(1.0 / 60.0);
    }
    // The pictures as an earlier session left them in the cache.
    void cache_pictures() {
        fs::create_directories(folders.data / cross_promo::kCacheFolder);
        std::ofstream(cross_promo::cached_file(folders.data, kIcon), std::ios::binary) << png_of(4, 4, 0xff0000);
        std::ofstream(cross_promo::cached_file(folders.data, kBanner), std::ios::binary) << png_of(900, 150, 0x0080ff);
    }
    // The enable flag comes first here but last in SetUrl; the six switches between keep their
    // order. The call ends with a frame, so cached pictures are ready before make_panel is called.
    void set_url(int enable, int start_video, int end_video, int menu_icon, int end_icon, int menu_banner, int end_banner,
                 const std::string& stores = kStores) {
        promo->SetUrl(kIcon, kBanner, kVideos, stores, "", start_video, end_video, menu_icon, end_icon, menu_banner,
                      end_banner, enable);
        frames(1);  // the cached pictures are taken up
    }
    engine::GameObject& picture(const char* name, engine::Vec2 size) {
        engine::GameObject& object = world->create(name);
        object.add_component<engine::UiPicture>().set_size(size);
        // Starts hidden, so a picture counted as shown was switched on by the panel.
        object.set_active(false);
        return object;
    }
    // The panel, as the game scene wires it; it shows what is due on its first frame.
    void make_panel(bool with_player = true) {
        if (with_player) world->install_instance<engine::PromoVideoPlayer>(player);
        engine::GameObject& menu_icon = picture("MenuIcon", {128, 128});
        engine::GameObject& end_icon = picture("EndIcon", {128, 128});
        engine::GameObject& menu_banner = picture("MenuBanner", {640, 100});
        engine::GameObject& end_banner = picture("EndBanner", {290, 150});
        engine::GameObject& video = world->create("Video");
        video.add_component<engine::UiMessageButton>().set_operation("ClickVideo");
        video.set_active(false);
        engine::GameObject& holder = world->create("AdCheo");
        // Inactive while the references are filled in, so nothing that waits for activation can
        // run on a half-wired panel. The frame after activation is the one on which the start-up
        // pictures and video appear.
        holder.set_active(false);
        panel = &holder.add_component<AdCheo>();
        panel->_BtnIcon = &menu_icon;
        panel->_BtnIconEndGame = &end_icon;
        panel->_BtnBanner = &menu_banner;
        panel->_BtnBannerEndGame = &end_banner;
        panel->VideoShow = &video;
        holder.set_active(true);
        frames(1);
    }
    // The order is menu icon, end icon, menu banner, end banner, video; the expected lists in the
    // tests depend on it.
    std::vector<bool> shown() const {
        return {engine::shown(panel->_BtnIcon), engine::shown(panel->_BtnIconEndGame), engine::shown(panel->_BtnBanner),
                engine::shown(panel->_BtnBannerEndGame), engine::shown(panel->VideoShow)};
    }
};

TEST_F(CrossPromotionPanel, WithEnableNotOneNothingShowsWhateverTheSwitchesSay) {
    cache_pictures();
    for (int enable : {0, 2, -1, 1}) {
        SCOPED_TRACE(enable);
        make_world();
        // The player outlives the world, so its record has to be emptied for the count below to
        // belong to this pass alone.
        player.played.clear();
        set_url(enable, 1, 1, 1, 1, 1, 1);
        make_panel();
        const bool on = enable == 1;
        // Start: the menu's icon, banner and video.
        EXPECT_EQ(shown(), (std::vector<bool>{on, false, on, false, on}));
        // Moves from menu to end screen: the menu's icon and banner give way to the end screen's,
        // and the video is played a second time. With enable at 1 that makes two plays, one at the
        // start and one here; with 0, 2 or -1 there are none.
        panel->ShowVideoEndGame();
        EXPECT_EQ(shown(), (std::vector<bool>{false, on, false, on, on}));
        EXPECT_EQ(player.played.size(), on ? 2u : 0u);
    }
}

TEST_F(CrossPromotionPanel, ThreeVideosOneADayAndATapMovesOn) {
    // Every place is switched off, so the panel's first frame plays nothing and leaves the saved
    // index and day untouched. The calls below are then the first use.
    set_url(1, 0, 0, 0, 0, 0, 0);
    make_panel();
    // First use on day 100: a day has begun since the (absent) last check.
    EXPECT_EQ(promo->GetVideoURL(), "https://maker.example/v/b.mp4");
    EXPECT_EQ(store.get_int("indexVideoOnList"), 1);
    EXPECT_EQ(store.get_string("last_check_cross"), "100");
    panel->ShowVideo();
    EXPECT_EQ(player.played, std::vector<std::string>{"https://maker.example/v/b.mp4"});
    EXPECT_TRUE(engine::shown(panel->VideoShow));
    EXPECT_EQ(store.get_int("indexVideoOnList"), 1) << "the same day keeps its video";

    // The tap: the next video, the frame closes and the played one's store page opens.
    panel->VideoShow->get_component<engine::UiMessageButton>()->click();
    EXPECT_EQ(store.get_int("indexVideoOnList"), 2);
    EXPECT_FALSE(engine::shown(panel->VideoShow));
    EXPECT_EQ(player.stops, 1);
    // The page belongs to the video that was on screen, index 1, although the saved index has
    // already become 2.
    EXPECT_EQ(shell.opened, std::vector<std::string>{"https://store.example/b"});
    EXPECT_EQ(promo->GetVideoURL(), "https://maker.example/v/c.mp4");

    // Midnight is enough to begin day 101, only twelve hours after the last check. The index goes
    // from 2 to 3, which wraps to 0 in a list of three, and the store package follows it to the
    // first entry.
    clock.set(promo_day(101, 0), std::chrono::minutes(0));
    EXPECT_EQ(promo->GetVideoURL(), "https://maker.example/v/a.mp4");
    EXPECT_EQ(store.get_int("indexVideoOnList"), 0);
    EXPECT_EQ(promo->AndroidAppPackage, "https://store.example/a");
}

TEST_F(CrossPromotionPanel, TheDayFollowsTheLocalClock) {
    struct Case {
        DateTime local;
        int minutes_east;
        int day;
    };
    // The offset must not shift the date. Midnight of day 100 at 420 minutes east is still 17:00
    // of day 99 in UTC, yet the answer is 100. The last case lies one hour before day 0 and must
    // give -1; rounding towards zero would give 0.
    const Case cases[] = {{promo_day(0, 0), 0, 0},      {promo_day(99, 23), 420, 99}, {promo_day(100, 0), 420, 100},
                          {promo_day(100, 0), -300, 100}, {make_date_time(2021, 7, 31, 23), 0, -1}};
    for (const Case& c : cases) {
        clock.set(c.local, std::chrono::minutes(c.minutes_east));
        EXPECT_EQ(promo->day_number(), c.day) << c.minutes_east;
    }
}

TEST_F(CrossPromotionPanel, AStoreLinkOpensOnlyWhenItIsAWebAddress) {
    const char* links[] = {"com.maker.game", "javascript:alert(1)", "file:///etc/passwd", ""};
    for (const char* link : links) {
        SCOPED_TRACE(link);
        make_world();
        // Each link starts from an absent index: showing the video makes it 1 and the tap makes it
        // 2. If the index were kept, the next link would begin at 2 on the same day and the tap
        // would not end there.
        store.delete_all();
        // The same link stands in all three positions, so whichever index is current leads to it.
        // The empty link gives "--", a list of empty entries.
        set_url(1, 0, 0, 0, 0, 0, 0, std::string(link) + "-" + link + "-" + link);
        make_panel();
        panel->ShowVideo();
        panel->ClickVideo();
        EXPECT_TRUE(shell.opened.empty());
        EXPECT_EQ(store.get_int("indexVideoOnList"), 2) << "the tap still moves on";
    }
}

TEST_F(CrossPromotionPanel, TheMenuAndEndScreenIconsAreSeparateSwitches) {
    cache_pictures();
    // One switch on at a time, so a place wired to the other's switch fails in both passes. The
    // cached pictures serve both worlds.
    for (const auto& [menu, end] : {std::pair{1, 0}, std::pair{0, 1}}) {
        SCOPED_TRACE(menu);
        make_world();
        set_url(1, 0, 0, menu, end, 0, 0);
        EXPECT_EQ(promo->EnableIconOnMenu(), menu == 1);
        EXPECT_EQ(promo->EnableIconOnEndgame(), end == 1);
        make_panel();
        EXPECT_EQ(engine::shown(panel->_BtnIcon), menu == 1);
        panel->ShowVideoEndGame();
        EXPECT_EQ(engine::shown(panel->_BtnIconEndGame), end == 1);
        if (end == 1) {
            EXPECT_FALSE(engine::shown(panel->_BtnIcon)) << "the end screen takes the icon from the menu";
        }
    }
}

TEST_F(CrossPromotionPanel, IconsAreSquareAndBannersFitTheirPlace) {
    cache_pictures();
    set_url(1, 0, 0, 1, 1, 1, 1);
    make_panel();
    auto size = [](const engine::Ref<engine::GameObject>& object) {
        return object->get_component<engine::UiPicture>()->size();
    };
    EXPECT_EQ(size(panel->_BtnIcon), engine::Vec2(128, 128));
    EXPECT_EQ(size(panel->_BtnIconEndGame), engine::Vec2(128, 128));
    // The smaller ratio decides the scale, which keeps the banner's shape: 640/900 is about 0.711
    // and 100/150 about 0.667, so 900 × 150 becomes 600 × 100.
    EXPECT_EQ(size(panel->_BtnBanner), engine::Vec2(600, 100));  // 900 × 150 into 640 × 100
    // Here the width is the limit: 290/900 is about 0.322, so the height is 150 × 0.322, about
    // 48.33. The end screen has not been asked for yet, so its pictures are already sized by the
    // panel's first frame.
    EXPECT_NEAR(size(panel->_BtnBannerEndGame).x, 290, 1e-3);   // into 290 × 150
    EXPECT_NEAR(size(panel->_BtnBannerEndGame).y, 48.333f, 1e-2);
    EXPECT_EQ(panel->_BtnBanner->get_component<engine::UiPicture>()->texture(), CrossPromotionController::kBannerPicture);
}

TEST_F(CrossPromotionPanel, NoVideoListOrNoPlayerKeepsTheFrameHidden) {
    tw_test_support::LogCapture log;
    // Calls SetUrl directly because set_url always passes a video list. The start video is
    // switched on, so only the empty list can keep the frame hidden.
    promo->SetUrl("", "", "", "", "", 1, 1, 0, 0, 0, 0, 1);
    make_panel();
    EXPECT_FALSE(engine::shown(panel->VideoShow));
    make_world();
    set_url(1, 1, 0, 0, 0, 0, 0);
    make_panel(/*with_player=*/false);
    EXPECT_FALSE(engine::shown(panel->VideoShow));
    // One message from each half: the first for the missing list, the second for the missing
    // player.
    EXPECT_EQ(log.count("No Video"), 2) << log.text();
}

TEST_F(CrossPromotionPanel, AVideoThatCannotPlayTakesItsFrameAway) {
    set_url(1, 0, 0, 0, 0, 0, 0);
    make_panel();
    player.plays = false;
    panel->ShowVideo();
    EXPECT_FALSE(engine::shown(panel->VideoShow)) << "it could not even begin";
    player.plays = true;
    // A refused start must not stick: the same panel shows its frame again as soon as the player
    // accepts a video.
    panel->ShowVideo();
    EXPECT_TRUE(engine::shown(panel->VideoShow));
    // Calling an empty std::function would throw, so the test stops here if the panel never handed
    // over its callback.
    ASSERT_TRUE(player.finished);
    player.finished(engine::VideoState::Ended);
    EXPECT_TRUE(engine::shown(panel->VideoShow)) << "an ended video keeps its last picture";
    player.finished(engine::VideoState::Failed);
    EXPECT_FALSE(engine::shown(panel->VideoShow));
}

TEST(CrossPromotionCache, EveryAddressGetsItsOwnPlainNameInsideTheFolder) {
    const std::string long_name(3000, 'x');
    // The list mixes climbing paths, paths with no file name, percent-encoded dots, backslashes, a
    // fragment and non-ASCII bytes. The pic.png entries differ only in query or host and must
    // still get separate names.
    const std::vector<std::string> addresses = {
        "https://maker.example/../../x.png", "https://maker.example/a/b/", "https://maker.example/",
        "https://maker.example/pic.png?v=1", "https://maker.example/pic.png?v=2", "https://maker.example/pic.png",
        "https://other.example/pic.png", "https://maker.example/" + long_name + ".png", "https://maker.example/..",
        "https://maker.example/.", "https://maker.example/%2e%2e%2fx.png", "https://maker.example/a\\..\\..\\x.png",
        "https://maker.example/x.png#/../../y", "https://maker.example/\xd0\xbf.png",
    };
    const fs::path data = "/var/game data";
    std::set<std::string> names;
    for (const std::string& address : addresses) {
        const std::string name = cross_promo::cached_file_name(address);
        SCOPED_TRACE(address.substr(0, 80) + " -> " + name);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find_first_of("/\\"), std::string::npos);
        EXPECT_EQ(name.find(".."), std::string::npos);
        EXPECT_NE(name.front(), '.');
        // The bound is fixed whatever the address: kNameChars plus 17 more characters. The
        // 3000-letter name must therefore be cut.
        EXPECT_LE(name.size(), 16 + 1 + cross_promo::kNameChars);
        // The parent being exactly the cache folder shows that the name adds no level of its own
        // and climbs out of none.
        EXPECT_EQ(cross_promo::cached_file(data, address).parent_path(), data / cross_promo::kCacheFolder);
        EXPECT_EQ(cross_promo::cached_file_name(address), name) << "the same address finds its file again";
        names.insert(name);
    }
    EXPECT_EQ(names.size(), addresses.size());
    // Index 7 is the 3000-letter address, so this line depends on the order of the list above.
    EXPECT_NE(cross_promo::cached_file_name(addresses[7]).find(".png"), std::string::npos) << "a long name keeps its end";
}

// The pictures from a web server on this machine, through the libcurl client.
struct CrossPromotionDownloads : CrossPromotionPanel {
    tw_test_support::HttpServer server;
    engine::CurlWebClient web;

    // Belongs to the current world only; after make_world it must be called again. The
    // cached-picture tests do without a client.
    void SetUpWeb() { world->install_instance<engine::WebClient>(web); }
    // Frames until `done`, with a short real pause each (the server's slow answers take a few
    // hundred milliseconds); gives up after a few seconds.
    template <class Done>
    int frames_until(Done done) {
        int count = 0;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < give_up) {
            frames(1);
            ++count;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return count;
    }
    // Every file under the test's folder, as paths relative to it.
    std::set<std::string> files() const {
        // Folders are not listed, only regular files, so an empty cache folder does not count. A
        // partly written file left behind under any name would show up.
        std::set<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
            if (entry.is_regular_file()) found.insert(fs::relative(entry.path(), folder.path()).string());
        return found;
    }
};

TEST_F(CrossPromotionDownloads, AHangingPictureNeverHoldsTheFrameAndASlowOneArrives) {
    server.serve("/hang.png", {.body = png_of(4, 4, 0xff0000), .hold = true});
    // The banner is 300 ms late while the icon's answer is held until release, so one picture must
    // arrive without waiting for the other.
    server.serve("/slow.png", {.body = png_of(300, 50, 0x00ff00), .delay = std::chrono::milliseconds(300)});
    SetUpWeb();
    promo->SetUrl(server.address("/hang.png"), server.address("/slow.png"), "", "", "", 0, 0, 1, 1, 1, 1, 1);
    const std::int64_t before = world->time().frame_count();
    const int waited = frames_until([&] { return !promo->appBanner.empty(); });
    EXPECT_EQ(promo->appBanner, CrossPromotionController::kBannerPicture);
    EXPECT_EQ(promo->app_banner_size, engine::Vec2(300, 50));
    EXPECT_EQ(world->time().frame_count() - before, waited) << "every frame ran while the icon hung";
    // More than one frame passed before the banner came, so the wait was spread over frames and
    // not spent inside a single one.
    EXPECT_GT(waited, 1);
    EXPECT_TRUE(promo->appIcon.empty());
    frames(3);
    EXPECT_TRUE(promo->appIcon.empty());
    EXPECT_EQ(files(), (std::set<std::string>{"data/cross_promo/" + cross_promo::cached_file_name(server.address("/slow.png"))}));
    // Let the held answer go: the icon the panel would show at its next call has come.
    server.release();
    frames_until([&] { return !promo->appIcon.empty(); });
    EXPECT_EQ(promo->appIcon, CrossPromotionController::kIconPicture);
}

TEST_F(CrossPromotionDownloads, ErrorsAndPagesThatAreNotPicturesAreNotKept) {
    server.serve("/page.png", {.body = "<html>offline</html>", .content_type = "text/html"});
    // The body is a real PNG, so only the status of 500 can be the reason to refuse it.
    server.serve("/gone.png", {.status = 500, .body = png_of(4, 4, 0)});
    server.serve("/cut.png", {.close_without_answer = true});
    SetUpWeb();
    tw_test_support::LogCapture log;
    for (const char* target : {"/page.png", "/gone.png", "/cut.png", "/missing.png"}) {
        promo->SetUrl(server.address(target), "", "", "", "", 0, 0, 1, 0, 0, 0, 1);
        // The server counts a request before the client has dealt with the answer, so the log line
        // naming the target is awaited too. Moving on after the count alone could check appIcon
        // too early.
        frames_until([&] { return server.requests(target) == 1 && log.count(target) > 0; });
        frames(2);
        EXPECT_TRUE(promo->appIcon.empty()) << target;
    }
    // Only /page.png gets as far as the picture check. The other three fail earlier, by status or
    // by a broken connection.
    EXPECT_EQ(log.count("not a PNG or JPEG"), 1) << log.text();
    EXPECT_EQ(files(), std::set<std::string>{}) << "nothing written, not even a part";
}

TEST_F(CrossPromotionDownloads, HostileNamesStayInTheCacheOneFileEachAndCachedPicturesAreNotFetchedAgain) {
    std::string long_target(400, 'n');
    // Gives "/" followed by 400 letters and ".png", 405 characters in all, longer than common file
    // systems allow for one name.
    long_target.insert(0, 1, '/').append(".png");
    const std::vector<std::string> targets = {"/x.png", "/a/b/", "/pic.png?v=1", "/pic.png?v=2", long_target, "/q.jpg"};
    for (const std::string& target : targets)
        server.serve(target, {.body = target == "/q.jpg" ? tw_test_support::small_jpeg() : png_of(6, 6, 0x123456)});
    SetUpWeb();
    // "../../x.png" asks for /x.png: the client resolves the dots before it asks.
    std::vector<std::string> addresses = {server.address("/../../x.png")};
    // Starts at 1 because the dotted address above already stands for targets[0], "/x.png".
    for (std::size_t i = 1; i < targets.size(); ++i) addresses.push_back(server.address(targets[i]));
    for (const std::string& address : addresses) {
        promo->SetUrl(address, "", "", "", "", 0, 0, 1, 0, 0, 0, 1);
        // The wait works only because SetUrl empties appIcon; otherwise the previous address's
        // picture would end it at once.
        frames_until([&] { return !promo->appIcon.empty(); });
        EXPECT_EQ(promo->appIcon, CrossPromotionController::kIconPicture) << address;
    }
    std::set<std::string> expected;
    for (const std::string& address : addresses) expected.insert("data/cross_promo/" + cross_promo::cached_file_name(address));
    EXPECT_EQ(files(), expected);
    // Guards the comparison above: if two addresses shared a name, the set would shrink and the
    // file list could still match it.
    EXPECT_EQ(expected.size(), addresses.size());

    // The next session finds them all in the cache.
    make_world();
    // The client is installed again on purpose: a needless download would succeed, and the request
    // counts at the end would reveal it.
    SetUpWeb();
    for (const std::string& address : addresses) {
        promo->SetUrl(address, "", "", "", "", 0, 0, 1, 0, 0, 0, 1);
        EXPECT_TRUE(promo->appIcon.empty()) << "the last address's picture is not this one's";
        // A single frame is enough for a cached picture, where a download needed frames_until.
        frames(1);
        EXPECT_EQ(promo->appIcon, CrossPromotionController::kIconPicture) << address;
    }
    // The count covers both sessions, so 1 means fetched in the first and read from the cache in
    // the second. For "/x.png" it also shows that the dotted address reached the server in its
    // resolved form.
    for (const std::string& target : targets) EXPECT_EQ(server.requests(target), 1) << target;
}

}  // namespace
}  // namespace game
