// The video widget: clips made on the spot, played from a file and from a local web server,
// drawn headless and read back pixel by pixel.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "engine/video/promo_video.hpp"
#include "test_clip.hpp"
#include "tests/support/http_server.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_folder.hpp"
#include "video_scene.hpp"

namespace {

using engine::VideoState;
using namespace video_test;
using namespace std::chrono_literals;

// Brought to the 0xRRGGBB form that pixel() and centre() return. Tests compare it exactly, while
// the clip's colours need near(), because no lossy encoding touches an empty pixel.
const std::uint32_t kEmpty = render_test::rgb(render_test::kEmpty);

// 1.6 s at 10 frames a second: four red, five green, seven blue.
Clip three_colours() { return solid_runs({{kRed, 4}, {kGreen, 5}, {kBlue, 7}}); }

// Each test gets its own folder and a freshly written clip. A VideoScene is a local of the test
// body, so it is destroyed before TearDown waits for the worker count to reach zero; a scene kept
// as a fixture member would still be alive at that point.
class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string error = write_clip(clip_file, three_colours());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // clip that was not written.
        ASSERT_EQ(error, "");
    }
    // Every worker of the test has ended before the next test counts them.
    void TearDown() override { EXPECT_TRUE(workers_end_within(3s)); }

    // The centre's colours, in the order they appeared, until the video ends or fails.
    std::vector<std::uint32_t> colours_until_done(VideoScene& scene) {
        // Holds changes, not frames: four red frames in a row leave one entry. The first frame is
        // recorded whatever it shows, so an empty frame drawn before the first picture would add
        // an entry and upset the expected count.
        std::vector<std::uint32_t> seen;
        // The result is dropped on purpose: when 600 frames pass without an end, the colours so
        // far are returned, and the caller's own checks of colours and state report it. The colour
        // is taken before the state is looked at, so the frame in which the video ends still
        // counts.
        scene.step_until([&](const engine::FrameImage& frame) {
            const std::uint32_t now = scene.centre(frame);
            if (seen.empty() || !near(seen.back(), now)) seen.push_back(now);
            return scene.video->state() == VideoState::Ended || scene.video->state() == VideoState::Failed;
        });
        return seen;
    }

    // The size check is fatal because the loop indexes both lists by the size of the first. It
    // leaves only this helper, so the calling test goes on to its state and error checks, which
    // help to explain a wrong count.
    static void expect_colours(const std::vector<std::uint32_t>& seen, std::vector<std::uint32_t> wanted) {
        ASSERT_EQ(seen.size(), wanted.size()) << "colours seen at the centre";
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_TRUE(near(seen[i], wanted[i])) << std::hex << "colour " << i << ": 0x" << seen[i] << ", wanted 0x" << wanted[i];
    }

    // Must stay declared before clip_file, whose initialiser uses it.
    tw_test_support::TempFolder folder{"video"};
    std::filesystem::path clip_file = folder / "clip.mp4";
};

// The clip's 16 frames at 10 a second put the last one, index 15, at 15 / 10 = 1.5 s, which is the
// lower bound checked on the clock. With the time scale at 0, only real_time() can carry playback
// forward.
TEST_F(VideoPlayerTest, AFilePlaysItsColoursInOrderOnTheRealClockAndHoldsItsLastFrame) {
    VideoScene scene;
    scene.world->time().set_time_scale(0);  // a frozen game does not freeze the video
    scene.video->set_file(clip_file);
    ASSERT_TRUE(scene.video->play());
    EXPECT_EQ(scene.video->state(), VideoState::Opening);

    expect_colours(colours_until_done(scene), {kRed, kGreen, kBlue});
    EXPECT_EQ(scene.video->state(), VideoState::Ended) << scene.video->error();
    // Comparing the whole list checks both how the video finished and that the callback came
    // exactly once; the size check after the extra frames shows that holding the last picture does
    // not call it again.
    EXPECT_EQ(scene.finishes, std::vector<VideoState>{VideoState::Ended});
    // The last frame is due 1.5 s after the first: never earlier on the world's real clock.
    EXPECT_GE(scene.world->time().real_time(), 1.5);
    EXPECT_EQ(scene.video->video_size(), (engine::Vec2{64, 36}));

    // Steps past the end, where a player that cleared its picture or started over would no longer
    // show blue.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(near(scene.centre(scene.step()), kBlue)) << "frame " << i << " after the end";
    EXPECT_EQ(scene.finishes.size(), 1u);
}

TEST_F(VideoPlayerTest, ThePictureKeepsItsShapeBetweenBarsAndStaysInItsRectangle) {
    VideoScene scene;
    scene.video->set_size({128, 128});  // a 16:9 picture 72 pixels high, 28-pixel bars above and below
    scene.video->set_bar_color({1, 1, 1, 1});
    scene.video->set_file(clip_file);
    scene.video->play();
    // Stops at the first picture. The frame drawn next is still red: red lasts 4 / 10 = 0.4 s, or
    // 24 frames of 1/60 s.
    ASSERT_TRUE(scene.step_until([&](const engine::FrameImage&) { return scene.video->showing(); }));
    const engine::FrameImage frame = scene.frame();
    const engine::Rect r = scene.video->layout().screen_rect;
    // 128 pixels of width at 16:9 give 128 * 9 / 16 = 72 of height, and (128 - 72) / 2 = 28 is
    // left on each side. The three boxes tile the widget's rectangle without overlap.
    const engine::Rect picture{{r.min.x, r.min.y + 28}, {r.max.x, r.max.y - 28}};
    const engine::Rect top_bar{r.min, {r.max.x, r.min.y + 28}};
    const engine::Rect bottom_bar{{r.min.x, r.max.y - 28}, r.max};
    // In pixels: 128 * 72 = 9216 for the picture and 128 * 28 = 3584 for each bar, together the
    // 16384 of the whole rectangle.
    const auto area = [](const engine::Rect& box) { return static_cast<std::size_t>(box.width() * box.height()); };

    // The picture needs the tolerance because it was encoded; the bars are plain drawn colour and
    // must match exactly.
    EXPECT_EQ(render_test::count_colour(frame, picture, kRed, kTolerance), area(picture));
    EXPECT_EQ(render_test::count_colour(frame, top_bar, 0xFFFFFF), area(top_bar));
    EXPECT_EQ(render_test::count_colour(frame, bottom_bar, 0xFFFFFF), area(bottom_bar));
    // Counts over the whole frame, so a pixel drawn outside the rectangle makes the total too
    // large and a gap inside makes it too small.
    EXPECT_EQ(render_test::count_not(frame, render_test::whole_frame(frame), kEmpty), area(r)) << "drawn outside";
}

TEST_F(VideoPlayerTest, ThePictureIsDrawnInItsPlaceInTheCanvasOrder) {
    VideoScene scene;  // 128 x 72 round (160, 90): no bars
    // Covers x 60 to 260 and y 40 to 140, more than the video's 96 to 224 and 54 to 126. It is
    // added after the video, so its depth of -1, not the order of creation, has to put it behind.
    auto& under = scene.add<engine::UiSprite>("Under", {160, 90}, {200, 100});
    under.set_color({1, 1, 1, 1});
    under.set_depth(-1);
    // Covers x 102 to 122 and y 80 to 100, wholly inside the picture, so the pixel at (112, 90)
    // tells which of the two is drawn last.
    auto& over = scene.add<engine::UiSprite>("Over", {112, 90}, {20, 20});
    over.set_color({0, 1, 0, 1});
    over.set_depth(1);
    scene.video->set_file(clip_file);
    scene.video->play();
    ASSERT_TRUE(scene.step_until([&](const engine::FrameImage&) { return scene.video->showing(); }));
    const engine::FrameImage frame = scene.frame();
    EXPECT_TRUE(near(frame.pixel(160, 90), kRed)) << "the picture covers what is under it";
    EXPECT_EQ(frame.pixel(112, 90), kGreen) << "what is over it covers the picture";
    // Row 135 lies below the picture's bottom edge at 126 but above the lower sprite's at 140.
    EXPECT_EQ(frame.pixel(160, 135), 0xFFFFFFu) << "what is under it shows round it";
    EXPECT_GE(scene.drawer->last_frame().sprites, 3u);
}

TEST_F(VideoPlayerTest, StopHidesThePictureAndPlayStartsOverFromTheFirstFrame) {
    VideoScene scene;
    scene.video->set_file(clip_file);
    scene.video->play();
    // Waiting for green takes playback past the red frames. If play() later resumed instead of
    // starting over, red would be missing from the colours seen.
    ASSERT_TRUE(scene.step_until([&](const engine::FrameImage& f) { return near(scene.centre(f), kGreen); }));

    scene.video->stop();
    EXPECT_EQ(scene.video->state(), VideoState::Idle);
    EXPECT_FALSE(scene.video->raycast_target()) << "a hidden video takes no clicks";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(scene.centre(scene.step()), kEmpty);
    EXPECT_TRUE(scene.finishes.empty()) << "stopping is not finishing";

    scene.video->play();
    expect_colours(colours_until_done(scene), {kRed, kGreen, kBlue});
    EXPECT_EQ(scene.finishes, std::vector<VideoState>{VideoState::Ended});
}

TEST_F(VideoPlayerTest, DeactivatingTheFrameStopsTheVideo) {
    VideoScene scene;
    scene.video->set_file(clip_file);
    scene.video->play();
    ASSERT_TRUE(scene.step_until([&](const engine::FrameImage&) { return scene.video->showing(); }));
    // The state is checked with no frame in between, so deactivation itself has to stop the video.
    // Activating it again must not resume playback: the next frame is still empty.
    scene.video->game_object().set_active(false);
    EXPECT_EQ(scene.video->state(), VideoState::Idle);
    scene.video->game_object().set_active(true);
    EXPECT_EQ(scene.centre(scene.step()), kEmpty);
}

TEST_F(VideoPlayerTest, AVideoFromAWebServerPlaysToItsEnd) {
    // Declared before the scene, so it is destroyed after it and outlives the player that reads
    // from it.
    tw_test_support::HttpServer server;
    server.serve("/promo.mp4", {.body = read_bytes(clip_file), .content_type = "video/mp4"});
    VideoScene scene;
    scene.video->set_url(server.address("/promo.mp4"));
    ASSERT_TRUE(scene.video->play());
    expect_colours(colours_until_done(scene), {kRed, kGreen, kBlue});
    EXPECT_EQ(scene.video->state(), VideoState::Ended) << scene.video->error();
}

TEST_F(VideoPlayerTest, AVideoThatCannotBePlayedIsLoggedAndDrawsNothing) {
    tw_test_support::HttpServer server;
    server.serve("/page.mp4", {.body = "<html><body>We moved!</body></html>", .content_type = "text/html"});
    server.serve("/cut.mp4", {.body = read_bytes(clip_file).substr(0, 200), .content_type = "video/mp4"});
    server.serve("/gone.mp4", {.close_without_answer = true});
    const std::filesystem::path text_file = folder / "notes.mp4";
    { std::ofstream(text_file) << "these are not pictures"; }
    // `file` picks set_file() or set_url(). Where `play_starts` is false the refusal comes from
    // play() at once; the other sources open first and fail later. Both routes must end alike:
    // Failed, one callback, one log line and an error text.
    struct Case {
        const char* name;
        std::string source;
        bool file = false;
        bool play_starts = true;  // false: play() itself refuses
    };
    const Case cases[] = {
        {"a 404", server.address("/missing.mp4")},
        {"a web page", server.address("/page.mp4")},
        {"the first bytes of a video", server.address("/cut.mp4")},
        {"a connection closed unanswered", server.address("/gone.mp4")},
        {"nobody listening", tw_test_support::HttpServer::refusing_address("/promo.mp4")},
        {"a missing file", (folder / "none.mp4").string(), true},
        {"a file that is not a video", text_file.string(), true},
        {"no address", "", false, false},
        {"a file address", "file://" + clip_file.string(), false, false},
        {"another scheme", "ftp://127.0.0.1/promo.mp4", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture and a new scene for each case, so that the counts of exactly one are not
        // mixed with those of earlier cases.
        tw_test_support::LogCapture log;
        VideoScene scene;
        if (c.file) scene.video->set_file(c.source);
        else scene.video->set_url(c.source);
        EXPECT_EQ(scene.video->play(), c.play_starts);
        // The predicate also checks each frame on the way to the failure, so a picture that
        // flashed up briefly would be caught.
        EXPECT_TRUE(scene.step_until([&](const engine::FrameImage& frame) {
            EXPECT_EQ(scene.centre(frame), kEmpty);
            return scene.video->state() == VideoState::Failed;
        }, 300));
        EXPECT_EQ(scene.finishes, std::vector<VideoState>{VideoState::Failed});
        EXPECT_FALSE(scene.video->error().empty());
        EXPECT_EQ(log.count("cannot be played"), 1) << log.text();
        EXPECT_EQ(scene.centre(scene.step()), kEmpty);
    }
}

TEST_F(VideoPlayerTest, AServerThatNeverAnswersBlocksNeitherTheFramesNorStopNorDestruction) {
    tw_test_support::HttpServer server;
    server.serve("/held.mp4", {.body = read_bytes(clip_file), .hold = true});
    // The server outlives both passes and its request count keeps growing, so the expected count
    // is 1 in the first pass and 2 in the second.
    int asked = 0;
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "stopped");
        VideoScene scene;
        scene.video->set_url(server.address("/held.mp4"));
        scene.video->play();
        ++asked;
        // Makes sure the request has reached the server, so the frames below run while the worker
        // is really waiting for an answer.
        ASSERT_TRUE(within(2s, [&] { return server.requests("/held.mp4") == asked; }));
        // Calls frame() rather than step(), which sleeps up to 200 ms a frame while the video is
        // opening: 30 frames could take 6 s.
        for (int i = 0; i < 30; ++i) scene.frame();  // half a second of the game's frames
        EXPECT_EQ(scene.video->state(), VideoState::Opening);
        EXPECT_EQ(engine::VideoStream::live_workers(), 1);
        if (destroy) {
            // From here scene.video refers to a destroyed widget, so the checks after the branch
            // use only the recorded finishes and the process-wide worker count.
            scene.world->destroy(scene.video->game_object());
            scene.frame();
        } else {
            scene.video->stop();
        }
        // The worker gives up on its own while the server still holds the answer.
        EXPECT_TRUE(workers_end_within(2s));
        EXPECT_TRUE(scene.finishes.empty());
    }
    EXPECT_EQ(server.requests("/held.mp4"), 2);
}

TEST_F(VideoPlayerTest, ASourceSilentPastItsLimitFails) {
    tw_test_support::HttpServer server;
    server.serve("/held.mp4", {.body = read_bytes(clip_file), .hold = true});
    // The whole header, then nothing: the demuxer waits for the first picture's bytes.
    const std::string bytes = read_bytes(clip_file);
    // Two pieces with 20 s between them, a hundred times the 0.2 s limit set below, so the second
    // half cannot arrive in time to hide the stall.
    server.serve("/stalls.mp4", {.body = bytes, .piece_bytes = bytes.size() / 2, .piece_pause = 20s});
    for (const char* target : {"/held.mp4", "/stalls.mp4"}) {
        SCOPED_TRACE(target);
        tw_test_support::LogCapture log;
        VideoScene scene;
        scene.video->set_stall_seconds(0.2);
        scene.video->set_url(server.address(target));
        scene.video->play();
        // The limit runs in real time, while frames alone pass faster than the world's clock
        // suggests. Sleeping 5 ms in each of 400 steps allows at least 2 s, ten times the limit.
        const bool failed = scene.step_until([&](const engine::FrameImage&) {
            std::this_thread::sleep_for(5ms);
            return scene.video->state() == VideoState::Failed;
        }, 400);
        EXPECT_TRUE(failed) << to_string(scene.video->state());
        // The wording tells a stall from other failures, such as a refused connection or
        // unreadable data.
        EXPECT_NE(scene.video->error().find("nothing came"), std::string::npos) << scene.video->error();
        EXPECT_EQ(log.count("cannot be played"), 1);
    }
}

TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses) {
    struct Case {
        const char* address;
        bool web;
    };
    // The scheme counts in either case, an empty host is refused, and so is a space or line break
    // anywhere. The address with "http:" in its middle shows that the scheme must stand at the
    // start.
    const Case cases[] = {
        {"http://example.com/promo.mp4", true},
        {"HTTPS://cdn.example.com/a/b.mp4?x=1", true},
        {"https://127.0.0.1:8080/v", true},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"/tmp/promo.mp4", false},
        {"concat:http://a/b|file:/c", false},
        {"https://example.com/a b.mp4", false},
        {"https://example.com/a\nb", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::is_web_address(c.address), c.web) << c.address;
}

TEST(PromoVideo, TheFrameAnswersForTheWorldEvenWhileHidden) {
    tw_test_support::HttpServer server;
    VideoScene scene;
    // The scene already holds a VideoPlayer, yet nothing answers for the world: that takes the
    // PromoVideo component added below.
    EXPECT_EQ(scene.world->instance<engine::PromoVideoPlayer>(), nullptr);
    engine::GameObject& panel = scene.world->create("Panel", scene.root);
    engine::GameObject& frame = scene.world->create("VideoShow", &panel);
    auto& shown = frame.add_component<engine::VideoPlayer>();
    // Hidden before PromoVideo is added, so the component has to find its player among inactive
    // children.
    frame.set_active(false);
    panel.add_component<engine::PromoVideo>();
    engine::PromoVideoPlayer* promo = scene.world->instance<engine::PromoVideoPlayer>();
    ASSERT_NE(promo, nullptr);

    EXPECT_FALSE(promo->play("not an address"));
    // True means only that opening began; the missing page could be noticed later. No frame is
    // drawn before stop(), so the Opening state comes from play() itself.
    EXPECT_TRUE(promo->play(server.address("/missing.mp4")));
    EXPECT_EQ(promo->state(), VideoState::Opening);
    EXPECT_EQ(scene.video->state(), VideoState::Idle) << "another player on the canvas is not the panel's";
    EXPECT_EQ(shown.url(), server.address("/missing.mp4"));
    promo->stop();
    EXPECT_EQ(shown.state(), VideoState::Idle);
    // This test has no fixture whose TearDown would wait for the workers, so it waits here.
    EXPECT_TRUE(workers_end_within(2s));

    scene.world->destroy(panel);
    scene.frame();
    EXPECT_EQ(scene.world->instance<engine::PromoVideoPlayer>(), nullptr);
}

}  // namespace
