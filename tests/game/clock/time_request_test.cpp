// The start-up check against a real web server on this machine, through the real libcurl source.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "clock_fixture.hpp"
#include "game/clock/curl_time_source.hpp"
#include "tests/support/http_server.hpp"

namespace game {
namespace {

using namespace std::chrono;
using testing::ClockFixture;
using tw_test_support::HttpServer;

// Counts the questions put to the source it wraps.
class CountingSource : public TimeSource {
public:
    explicit CountingSource(TimeSource& inner) : inner_(inner) {}
    std::future<TimeAnswer> ask() override {
        ++asks;
        return inner_.ask();
    }
    std::string address() const override { return inner_.address(); }
    int asks = 0;

private:
    TimeSource& inner_;
};

struct Online {
    CurlTimeSource curl;
    CountingSource source{curl};
    ClockFixture fixture{make_date_time(2026, 3, 4, 15, 0, 0), minutes{60}};
    MyTime* time = nullptr;

    explicit Online(const std::string& address, milliseconds timeout = seconds{5}) : curl(address, timeout) {
        fixture.world.install_instance<TimeSource>(source);
        time = &fixture.create_clock();
    }
    // Frames of 1/60 s until `done`, the worker thread given a moment between them; false when
    // the wall clock runs out first.
    bool frames_until(const std::function<bool()>& done) {
        const auto give_up = steady_clock::now() + seconds{10};
        while (!done()) {
            if (steady_clock::now() > give_up) return false;
            fixture.world.tick(1.0 / 60);
            std::this_thread::sleep_for(milliseconds{1});
        }
        return true;
    }
};

HttpServer::Answer answer(int status, const std::string& headers = "") {
    return {.status = status, .body = "ok", .content_type = "text/plain", .headers = headers};
}

constexpr const char* kDate = "Date: Wed, 04 Mar 2026 14:00:00 GMT\r\n";

// A server that answers every question at "/" so.
struct Server : HttpServer {
    explicit Server(HttpServer::Answer answer) { serve("/", std::move(answer)); }
};

HttpServer::Answer held(HttpServer::Answer answer) {
    answer.hold = true;
    return answer;
}

TEST(TimeRequest, ADateHeaderCompletesTheCheck) {
    struct Case {
        int status;
        const char* what;
    } cases[] = {{200, "a good answer"}, {500, "a failing server still tells the time"}};
    for (const Case& c : cases) {
        Server server(answer(c.status, kDate));
        Online online(server.address("/"));
        ASSERT_TRUE(online.frames_until([&] { return online.time->isCheckedTimeOnline; })) << c.what;
        EXPECT_TRUE(online.time->isFirstLoginNewDay) << c.what;
        EXPECT_TRUE(online.time->isFirstLoginNewWeek) << c.what;
        EXPECT_EQ(online.time->timeOnline, make_date_time(2026, 3, 4, 15, 0, 0)) << c.what;  // 14:00 GMT at +01:00
        EXPECT_EQ(online.source.asks, 1) << c.what;
    }
}

TEST(TimeRequest, AnswersWithoutAUsableDateAreAskedAgainAndTheFlagsStayDown) {
    struct Case {
        HttpServer::Answer answer;
        const char* what;
    } cases[] = {
        {answer(200), "no Date header"},
        {answer(200, "Date: tomorrow at noon\r\n"), "a Date that does not read"},
        {answer(200, "Date: 2026-03-04T14:00:00Z\r\n"), "another date format"},
        {{.close_without_answer = true}, "the connection closed without an answer"},
    };
    for (const Case& c : cases) {
        Server server(c.answer);
        Online online(server.address("/"));
        ASSERT_TRUE(online.frames_until([&] { return online.source.asks >= 3; })) << c.what;
        EXPECT_FALSE(online.time->isCheckedTimeOnline) << c.what;
        EXPECT_FALSE(online.time->isFirstLoginNewDay) << c.what;
        EXPECT_FALSE(online.fixture.store.has_key("FirstLoginDay")) << c.what;
        EXPECT_GE(server.requests("/"), 2) << c.what;
        // The second question waited a second of the game's real time, the third two more.
        EXPECT_GE(online.fixture.world.time().real_time(), 3.0) << c.what;
    }
}

TEST(TimeRequest, ARefusedConnectionIsAskedAgain) {
    Online online(HttpServer::refusing_address());
    ASSERT_TRUE(online.frames_until([&] { return online.source.asks >= 2; }));
    EXPECT_FALSE(online.time->isCheckedTimeOnline);
}

TEST(TimeRequest, AServerThatNeverAnswersTimesOutAndIsAskedAgain) {
    Server server(held(answer(200, kDate)));
    Online online(server.address("/"), milliseconds{200});
    ASSERT_TRUE(online.frames_until([&] { return online.source.asks >= 2; }));
    EXPECT_FALSE(online.time->isCheckedTimeOnline);
}

TEST(TimeRequest, FramesGoOnWhileTheAnswerIsHeldBack) {
    Server server(held(answer(200, kDate)));
    Online online(server.address("/"));
    ASSERT_TRUE(online.frames_until([&] { return server.requests("/") == 1; }));
    // The server holds its answer until the test lets it go, so a frame that waited for it would
    // never return (or return only after the request timed out, and then ask again).
    for (int frame = 0; frame < 120; ++frame) {
        online.fixture.world.tick(1.0 / 60);
        EXPECT_FALSE(online.time->isCheckedTimeOnline);
    }
    server.release();
    ASSERT_TRUE(online.frames_until([&] { return online.time->isCheckedTimeOnline; }));
    EXPECT_EQ(server.requests("/"), 1);
    EXPECT_EQ(online.source.asks, 1);
}

}  // namespace
}  // namespace game
