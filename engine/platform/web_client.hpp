#pragma once
// Web requests off the main thread. The game asks and goes on; each request runs on a worker
// thread (libcurl) and answers through a future that the asker polls once a frame, so no frame
// ever waits on the network. Only http and https addresses are fetched, redirects included.
//
// The app installs one client in a windowed game (world.install_instance<engine::WebClient>);
// code that finds none behaves as on a machine with no network.

#include <chrono>
#include <cstddef>
#include <future>
#include <string>
#include <string_view>

namespace engine {

struct WebAnswer {
    int status = 0;            // the HTTP status of the last answer; 0 when none came
    std::string body{};          // the whole body (up to the request's limit)
    std::string content_type{};  // as the server named it; may be empty
    std::string problem{};       // why no whole answer came (refused, timed out, too long, ...); empty when one did

    // A whole answer with a 2xx status.
    bool ok() const { return problem.empty() && status >= 200 && status < 300; }
    // Any answer came back, good or bad (a refusal is an answer too, of a kind: see `problem`).
    bool answered() const { return problem.empty(); }
};

struct WebRequest {
    std::string address{};
    std::chrono::milliseconds timeout{10000};  // the whole request, connecting included
    std::size_t max_bytes = 16u << 20;         // a longer body ends the request with a problem
    // Empty: GET. Otherwise POSTed with `content_type`.
    std::string post_body{};
    std::string content_type = "application/json";
};

class WebClient {
public:
    virtual ~WebClient() = default;
    // Starts the request; the future is ready when it ends and never holds an exception.
    virtual std::future<WebAnswer> fetch(WebRequest request) = 0;
};

// An address the game may fetch or open: "http://" or "https://" (any case), a host, and no
// spaces or control characters anywhere.
bool is_web_address(std::string_view address);

// Whether a future from fetch() has its answer now.
template <class T>
bool is_ready(const std::future<T>& answer) {
    return answer.valid() && answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace engine
