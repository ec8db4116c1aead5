// The desktop's analytics file and its sends: one JSON line per event, rotation at the cap with
// one older file kept, batches POSTed to a local server without the frame waiting, a failed
// send dropped and logged once, and the player's switch turning all of it off.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/curl_web_client.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/services/analytics/json_lines_analytics.hpp"
#include "game/services/analytics_switch.hpp"
#include "tests/support/http_server.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_folder.hpp"

namespace game {
namespace {

using tw_test_support::HttpServer;

// Runs JsonLinesAnalytics against a real temporary folder, a local HTTP server and an in-memory
// preference store, then reads back what reached the file and the server. A logged event becomes a
// line in the file and, when there is a web address, also waits in a queue. Calls to frame_end
// turn that queue into requests and notice their end, so a test must keep calling it for a send to
// get anywhere. The player's switch lives in the installed store and decides whether either path
// runs.
std::vector<std::string> lines_of(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The switch is reached through the globally installed preferences, so the store is installed
// before a test body runs and taken out in the destructor body, while the member still exists.
// Each test makes its analytics object as a local, so it is gone before the web client it points
// to.
struct AnalyticsFile : ::testing::Test {
    engine::MemoryPreferenceStore store;
    tw_test_support::TempFolder data{"analytics"};
    HttpServer server;
    engine::CurlWebClient web;

    AnalyticsFile() { engine::install_preferences(&store); }
    ~AnalyticsFile() override { engine::install_preferences(nullptr); }

    // The default cap is 1 << 20, or 1,048,576 bytes, far more than these tests write, so a file
    // rotates only where a test passes a small cap.
    JsonLinesAnalytics make(long cap = 1 << 20, std::string address = "") {
        JsonLinesAnalytics analytics({data.path(), cap, std::move(address)}, &web);
        // A fixed clock lets whole lines be compared as text. The last three digits, 123, are the
        // milliseconds, and show up as .123Z in the expected lines.
        analytics.now = [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(1767225600123)); };
        return analytics;
    }
    // Frames (frame_end) until the server has `count` requests, for three seconds at most.
    bool sent(JsonLinesAnalytics& analytics, std::size_t count) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // Both conditions matter: the server can have recorded a request before the client has
        // seen its answer. Returning then would leave a batch still out, and the next lines would
        // have to wait behind it.
        while (server.posted().size() < count || analytics.sending()) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            analytics.frame_end();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(AnalyticsFile, EachEventIsOneJsonLineWithTimeNameParametersAndUserProperties) {
    JsonLinesAnalytics analytics = make();
    analytics.log_event("app_open", {});
    analytics.set_user_property("level", "1");
    analytics.log_event("ad_impression", {{"ad_platform", std::string("AppLovin")}, {"value", 0.002}, {"count", std::int64_t{3}}});
    const std::vector<std::string> lines = lines_of(analytics.file());
    // Stops the test here on a wrong count, since the checks below index into the vector.
    ASSERT_EQ(lines.size(), 3u);
    // Compared as raw text, which also fixes the order of the keys and the absence of spaces. No
    // user property is set yet, so the line has no "user" member.
    EXPECT_EQ(lines[0], R"({"t":"2026-01-01T00:00:00.123Z","event":"app_open","params":{}})");
    EXPECT_EQ(lines[1], R"({"t":"2026-01-01T00:00:00.123Z","user_property":"level","value":"1"})");
    // Parsed rather than compared as text, so the check does not depend on how 0.002 is printed.
    // The count must stay an integer and not turn into 3.0.
    const nlohmann::json third = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(third["event"], "ad_impression");
    EXPECT_EQ(third["params"]["ad_platform"], "AppLovin");
    EXPECT_DOUBLE_EQ(third["params"]["value"].get<double>(), 0.002);
    EXPECT_TRUE(third["params"]["count"].is_number_integer());
    EXPECT_EQ(third["user"], (nlohmann::json{{"level", "1"}}));
}

// A file the last session left mid-line (killed while writing) keeps that piece on a line of its
// own, so this session's first event still reads.
TEST_F(AnalyticsFile, AFileCutShortGetsItsLastLineEndedFirst) {
    {
        // The inner block closes the stream, so the unfinished line is on disk before the
        // analytics object opens the same file.
        std::ofstream cut(data.path() / "analytics.jsonl", std::ios::binary);
        cut << R"({"t":"2026-01-01T00:00:00.000Z","event":"app_op)";
    }
    JsonLinesAnalytics analytics = make();
    analytics.log_event("app_open", {});
    analytics.log_event("ad_reward_show", {});
    const std::vector<std::string> lines = lines_of(analytics.file());
    // The broken piece, one ended line, and the two new events. lines[0] is not parsed below
    // because it is not valid JSON.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "app_open");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "ad_reward_show");
}

// Past the cap the file moves aside as the one older file; the next rotation replaces it.
TEST_F(AnalyticsFile, TheFileRotatesAtItsCapKeepingOneOlderFile) {
    // A line here takes about 70 bytes with its newline, so five fit (about 355 bytes) and a sixth
    // would pass 400. Forty events therefore force several rotations.
    const long cap = 400;
    JsonLinesAnalytics analytics = make(cap);
    std::vector<std::string> all;
    for (int i = 0; i < 40; ++i) {
        analytics.log_event("session_play_" + std::to_string(i), {});
        const auto file = std::filesystem::file_size(analytics.file());
        // Checked after each event, so the file has to move aside before the line that would pass
        // the cap is written, not after it.
        ASSERT_LE(static_cast<long>(file), cap) << "after event " << i;
    }
    const auto older = data / JsonLinesAnalytics::kOlderFileName;
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(static_cast<long>(std::filesystem::file_size(older)), cap);
    EXPECT_EQ(data.names(), (std::vector<std::string>{"analytics.1.jsonl", "analytics.jsonl"}));
    // The two files hold the newest events, in order, ending with the last one.
    std::vector<std::string> kept = lines_of(older);
    // The older file was read first, so appending the current one gives the lines in the order
    // they were written. If ten are kept, the loop below expects session_play_30 to
    // session_play_39.
    for (const std::string& line : lines_of(analytics.file())) kept.push_back(line);
    ASSERT_GT(kept.size(), 4u);
    ASSERT_LT(kept.size(), 40u) << "only one older file is kept";
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(nlohmann::json::parse(kept[i])["event"], "session_play_" + std::to_string(40 - kept.size() + i));
}

TEST_F(AnalyticsFile, WithTheSwitchOffNothingIsWrittenOrSent) {
    JsonLinesAnalytics analytics = make(1 << 20, server.address("/events"));
    // Switched off after the object was made, so the switch has to be read as events come in and
    // not just once at construction.
    analytics_switch::set(false);
    EXPECT_FLOAT_EQ(store.get_float(analytics_switch::kKey), -1);
    analytics.log_event("app_open", {});
    analytics.log_event("ad_impression", {{"ad_platform", std::string("AppLovin")}});
    analytics.set_user_property("level", "1");
    for (int i = 0; i < 5; ++i) analytics.frame_end();
    EXPECT_FALSE(std::filesystem::exists(analytics.file()));
    EXPECT_TRUE(server.targets().empty());

    analytics_switch::set(true);
    EXPECT_FLOAT_EQ(store.get_float(analytics_switch::kKey), 1);
    analytics.log_event("ad_impression", {});
    // One line only: what was logged while the switch was off is not written later, and neither is
    // the user property set in that time.
    EXPECT_EQ(lines_of(analytics.file()).size(), 1u);
}

// Lines waiting to be sent when the player switches off stay unsent.
TEST_F(AnalyticsFile, SwitchingOffDropsTheLinesWaitingToBeSent) {
    JsonLinesAnalytics analytics = make(1 << 20, server.address("/events"));
    // Logged while the switch is still on, so this line is already waiting when the switch goes
    // off. The frames that follow must empty the queue without opening a request.
    analytics.log_event("ad_inter_show", {});
    analytics_switch::set(false);
    for (int i = 0; i < 5; ++i) analytics.frame_end();
    EXPECT_TRUE(server.targets().empty());
    EXPECT_EQ(analytics.waiting_lines(), 0u);
}

TEST_F(AnalyticsFile, TheSwitchReadsOnOnlyWhenSavedExactlyOneOrNeverSaved) {
    struct Case {
        bool saved;
        float value;
        bool on;
    };
    // A saved 0 reads as off while a missing key reads as on, so the two must be told apart. In
    // the first case the value is not used, as nothing is saved.
    for (const Case& c : {Case{false, 0, true}, Case{true, 1, true}, Case{true, -1, false}, Case{true, 0.5f, false},
                          Case{true, 0, false}}) {
        store.delete_all();
        if (c.saved) store.set_float(analytics_switch::kKey, c.value);
        EXPECT_EQ(analytics_switch::on(), c.on) << c.saved << " " << c.value;
    }
}

TEST_F(AnalyticsFile, BatchesArePostedAsTheFilesLines) {
    server.serve("/events", {.status = 204});
    JsonLinesAnalytics analytics = make(1 << 20, server.address("/events"));
    analytics.log_event("app_open", {});
    analytics.log_event("ad_inter_load", {});
    // No frame ran between the first two events, so they leave together as one batch. Waiting for
    // its end here puts the third event in a batch of its own.
    ASSERT_TRUE(sent(analytics, 1));
    analytics.log_event("ad_inter_show", {});
    ASSERT_TRUE(sent(analytics, 2));
    const std::vector<std::string> posted = server.posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(server.targets(), (std::vector<std::string>{"/events", "/events"}));
    const std::vector<std::string> lines = lines_of(analytics.file());
    // Each line in the body keeps its newline, the last one too.
    EXPECT_EQ(posted[0], lines[0] + "\n" + lines[1] + "\n");
    EXPECT_EQ(posted[1], lines[2] + "\n");
}

// One request out at a time: while the server holds it, frames go on and new lines wait for the
// next batch.
TEST_F(AnalyticsFile, LinesWaitWhileABatchIsOut) {
    server.serve("/events", {.hold = true});
    JsonLinesAnalytics analytics = make(1 << 20, server.address("/events"));
    analytics.log_event("first", {});
    // One frame is enough to hand the first line to a request, which the server then keeps
    // unanswered until release().
    analytics.frame_end();
    EXPECT_TRUE(analytics.sending());
    for (int i = 0; i < 3; ++i) analytics.log_event("later_" + std::to_string(i), {});
    for (int i = 0; i < 30; ++i) analytics.frame_end();
    EXPECT_EQ(analytics.waiting_lines(), 3u);
    server.release();
    // The count is of all requests since the start: the held one and the batch of the three later
    // lines.
    ASSERT_TRUE(sent(analytics, 2));
    const std::vector<std::string> posted = server.posted();
    EXPECT_EQ(std::count(posted[1].begin(), posted[1].end(), '\n'), 3);
    EXPECT_EQ(lines_of(analytics.file()).size(), 4u);
}

TEST_F(AnalyticsFile, AFailedSendIsDroppedAndLoggedOnce) {
    tw_test_support::LogCapture log;
    // Two ways to fail: nothing accepts the connection, or the server is reached at a path it was
    // never told to serve.
    for (const std::string& address : {HttpServer::refusing_address("/events"), server.address("/missing")}) {
        SCOPED_TRACE(address);
        // Cleared for each address, as a new analytics object logs its own first failure and the
        // count below is for one object.
        engine::log::clear_captured();
        JsonLinesAnalytics analytics = make(1 << 20, address);
        for (int batch = 0; batch < 3; ++batch) {
            analytics.log_event("ad_reward_show", {});
            analytics.frame_end();
            // sent() cannot be used here: a refused connection never reaches the server, so its
            // request count would not grow. Only sending() tells that the batch has ended.
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (analytics.sending() && std::chrono::steady_clock::now() < give_up) {
                analytics.frame_end();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        EXPECT_EQ(log.count("could not be sent"), 1);
        EXPECT_EQ(analytics.waiting_lines(), 0u) << "failed batches are not kept for later";
    }
}

TEST_F(AnalyticsFile, WithoutAWebAddressNothingLeavesTheMachine) {
    // A file scheme and a host without a scheme count as no web address. The lines must not be
    // queued either, or they would pile up with nothing to send them.
    for (const std::string& address : {std::string(), std::string("file:///tmp/events"), std::string("127.0.0.1/events")}) {
        JsonLinesAnalytics analytics({data.path(), 1 << 20, address}, &web);
        analytics.log_event("app_open", {});
        analytics.frame_end();
        EXPECT_FALSE(analytics.sending()) << address;
        EXPECT_EQ(analytics.waiting_lines(), 0u) << address;
    }
    EXPECT_TRUE(server.targets().empty());
}

}  // namespace
}  // namespace game
