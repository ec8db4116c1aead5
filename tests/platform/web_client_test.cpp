// The web client: answers, refusals, limits and cancellation, against a server on this machine.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/world.hpp"
#include "engine/platform/curl_web_client.hpp"
#include "engine/platform/desktop_shell.hpp"
#include "tests/support/http_server.hpp"
#include "tests/support/recording_shell.hpp"

namespace {

using namespace std::chrono_literals;
using tw_test_support::HttpServer;
using tw_test_support::RecordingShell;

// Blocks until the answer is in. The request is taken by value, so a test can pass a braced
// temporary or reuse a table entry, which is copied.
engine::WebAnswer fetch_now(engine::WebClient& client, engine::WebRequest request) {
    return client.fetch(std::move(request)).get();
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHost) {
    struct Case {
        const char* address;
        bool web;
    } cases[] = {
        {"http://example.com", true},      {"HTTPS://example.com/a?b=c", true}, {"https://127.0.0.1:8080/x", true},
        {"", false},                       {"http://", false},                  {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},     {"ftp://example.com", false},        {"javascript:alert(1)", false},
        {"http://exa mple.com", false},    {"http://example.com/\n", false},    {"example.com", false},
        {"market://details?id=x", false},  {" http://example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::is_web_address(c.address), c.web) << c.address;
}

TEST(WebClient, AnswersCarryStatusBodyAndType) {
    HttpServer server;
    // The query is part of the served path, so the client has to send "?v=2" along to get this
    // body.
    server.serve("/config.json?v=2", {.body = R"({"a":1})", .content_type = "application/json"});
    server.serve("/gone", {.status = 404, .body = "gone"});
    engine::CurlWebClient client;

    const engine::WebAnswer good = fetch_now(client, {.address = server.address("/config.json?v=2")});
    EXPECT_TRUE(good.ok()) << good.problem;
    EXPECT_EQ(good.body, R"({"a":1})");
    EXPECT_EQ(good.content_type, "application/json");

    const engine::WebAnswer missing = fetch_now(client, {.address = server.address("/gone")});
    // An error status is still an answer: answered() says the server replied, ok() that it replied
    // with success. The 404 is the first without the second.
    EXPECT_TRUE(missing.answered());
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.status, 404);
}

// Here no usable answer arrives, unlike a 404: answered() is false, the problem text says why and
// the body is empty. One client runs all the cases in turn, so a failed request must not spoil the
// next.
TEST(WebClient, RefusalsTimeoutsAndLongBodiesEndWithAProblem) {
    HttpServer server;
    server.serve("/hang", {.hold = true});
    // 5000 bytes against the case's limit of 4096: the request fails as a whole, and the part
    // already received is not handed out as a body.
    server.serve("/big", {.body = std::string(5000, 'x')});
    server.serve("/cut", {.close_without_answer = true});
    engine::CurlWebClient client;
    struct Case {
        engine::WebRequest request;
        const char* what;
    } cases[] = {
        {{.address = HttpServer::refusing_address()}, "refused"},
        {{.address = server.address("/hang"), .timeout = 200ms}, "timed out"},
        {{.address = server.address("/big"), .max_bytes = 4096}, "too long"},
        {{.address = server.address("/cut")}, "closed"},
        {{.address = "file:///etc/hostname"}, "not the web"},
    };
    for (Case& c : cases) {
        const engine::WebAnswer answer = fetch_now(client, c.request);
        EXPECT_FALSE(answer.answered()) << c.what;
        EXPECT_FALSE(answer.problem.empty()) << c.what;
        EXPECT_TRUE(answer.body.empty()) << c.what;
    }
}

TEST(WebClient, PostsItsBody) {
    HttpServer server;
    // 204 has no body and still counts as ok, so success is not tied to status 200.
    server.serve("/events", {.status = 204});
    engine::CurlWebClient client;
    const engine::WebAnswer answer =
        fetch_now(client, {.address = server.address("/events"), .post_body = R"({"event":"x"})"});
    EXPECT_TRUE(answer.ok()) << answer.problem;
    // An assert, because indexing an empty list on the next line would be undefined.
    ASSERT_EQ(server.posted().size(), 1u);
    EXPECT_EQ(server.posted()[0], R"({"event":"x"})");
}

TEST(WebClient, ClosingWithARequestOutDoesNotWaitForIt) {
    HttpServer server;
    server.serve("/hang", {.hold = true});
    // Declared outside the block so the future outlives the client; the client's destructor has to
    // settle it.
    std::future<engine::WebAnswer> answer;
    {
        engine::CurlWebClient client;
        answer = client.fetch({.address = server.address("/hang"), .timeout = 60s});
        // The server holds the request and the timeout is a minute away, so nothing but closing
        // the client can finish it.
        EXPECT_FALSE(engine::is_ready(answer));
    }  // cancels it; a minute-long wait here would time the test out
    // An assert, because get() on a future still pending would block.
    ASSERT_TRUE(engine::is_ready(answer));
    EXPECT_FALSE(answer.get().answered());
}

TEST(DesktopShell, OpensOnlyWebAddresses) {
    engine::World world(1);
    EXPECT_FALSE(engine::open_web_address(world, "https://example.com")) << "no shell: nothing opens";
    RecordingShell shell;
    world.install_instance<engine::DesktopShell>(shell);
    EXPECT_TRUE(engine::open_web_address(world, "https://example.com/store"));
    EXPECT_FALSE(engine::open_web_address(world, "file:///home"));
    EXPECT_FALSE(engine::open_web_address(world, "javascript:alert(1)"));
    EXPECT_FALSE(engine::open_web_address(world, ""));
    // The refused addresses were stopped before the shell: it recorded the one good address and
    // nothing else.
    EXPECT_EQ(shell.opened, std::vector<std::string>{"https://example.com/store"});
    // Copying has no web address rule: a plain path with a space in it goes through unchanged.
    EXPECT_TRUE(engine::copy_to_clipboard(world, "/tmp/shared img.png"));
    EXPECT_EQ(shell.copied, std::vector<std::string>{"/tmp/shared img.png"});
}

}  // namespace
