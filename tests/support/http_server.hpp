#pragma once
// A web server on 127.0.0.1 for tests: each request target ("/config.json?x=1") gets the answer
// the test gave it, on a thread of its own per connection. An answer can be slow (a delay
// before it goes out), dribbled (its body sent in pieces with pauses), held (sent only when
// the test lets it go, or never: the server drops it when it stops), or the connection closed
// without an answer. Unknown targets get a 404.
//
//   tw_test_support::HttpServer server;
//   server.serve("/config.json", {.body = R"({"showads_aoa_android": 1})"});
//   server.serve("/slow.png", {.body = png, .delay = std::chrono::milliseconds(300)});
//   client.fetch({server.address("/config.json")});

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tw_test_support {

class HttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body{};
        std::string content_type = "application/octet-stream";
        std::string headers{};                    // more header lines, each ending in "\r\n"
        std::chrono::milliseconds delay{0};       // before anything goes out
        std::size_t piece_bytes = 0;              // >0: the body goes out in pieces this long...
        std::chrono::milliseconds piece_pause{0};  // ...with this pause between them
        bool hold = false;                        // nothing goes out until release()
        bool close_without_answer = false;
    };

    HttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener_, 16);
        socklen_t size = sizeof(address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { accept_loop(); });
    }
    ~HttpServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            wake_.notify_all();
        }
        acceptor_.join();
        std::vector<std::thread> connections;
        {
            std::lock_guard lock(mutex_);
            connections.swap(connections_);
        }
        for (std::thread& connection : connections) connection.join();
        ::close(listener_);
    }
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // `target` is matched whole, query string included.
    void serve(const std::string& target, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[target] = std::move(answer);
    }
    std::string address(const std::string& target = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + target;
    }
    // Held answers go out now, and later ones are not held.
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        wake_.notify_all();
    }
    // The request targets in the order they came.
    std::vector<std::string> targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    int requests(const std::string& target) const {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (const std::string& seen : targets_) count += seen == target;
        return count;
    }
    // The bodies of POSTed requests, in order.
    std::vector<std::string> posted() const {
        std::lock_guard lock(mutex_);
        return posted_;
    }

    // An address where nothing listens: a port opened and closed again.
    static std::string refusing_address(const std::string& target = "/") {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t size = sizeof(address);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(probe);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + target;
    }

private:
    void accept_loop() {
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
            }
            pollfd wait{listener_, POLLIN, 0};
            if (::poll(&wait, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, client] { answer(client); });
        }
    }

    // Reads the head and, for a POST, the body its Content-Length names.
    static bool read_request(int client, std::string& head, std::string& body) {
        std::string data;
        char buffer[4096];
        std::size_t end = std::string::npos;
        while ((end = data.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0) return false;
            data.append(buffer, static_cast<std::size_t>(got));
        }
        head = data.substr(0, end);
        body = data.substr(end + 4);
        std::size_t length = 0;
        for (std::size_t at = 0; (at = head.find("\r\n", at)) != std::string::npos;) {
            at += 2;
            std::string line = head.substr(at, head.find("\r\n", at) - at);
            for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (line.rfind("content-length:", 0) == 0) length = std::stoul(line.substr(15));
        }
        while (body.size() < length) {
            const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            body.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }

    // Waits `time` unless the server stops first; false when it stopped.
    bool pause(std::chrono::milliseconds time) {
        std::unique_lock lock(mutex_);
        return !wake_.wait_for(lock, time, [this] { return stopping_; });
    }

    void answer(int client) {
        std::string head, body;
        if (!read_request(client, head, body)) {
            ::close(client);
            return;
        }
        const std::size_t first_space = head.find(' ');
        const std::size_t second_space = head.find(' ', first_space + 1);
        const std::string method = head.substr(0, first_space);
        const std::string target = head.substr(first_space + 1, second_space - first_space - 1);
        Answer answer{.status = 404, .body = "not here", .content_type = "text/plain"};
        {
            std::lock_guard lock(mutex_);
            targets_.push_back(target);
            if (method == "POST") posted_.push_back(body);
            if (auto found = answers_.find(target); found != answers_.end()) answer = found->second;
        }
        if (answer.hold) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return released_ || stopping_; });
            if (stopping_) {
                lock.unlock();
                ::close(client);
                return;
            }
        }
        if (answer.close_without_answer || (answer.delay.count() > 0 && !pause(answer.delay))) {
            ::close(client);
            return;
        }
        const std::string status_head = "HTTP/1.1 " + std::to_string(answer.status) + " " +
                                        (answer.status < 400 ? "OK" : "Error") + "\r\nContent-Type: " + answer.content_type +
                                        "\r\n" + answer.headers + "Content-Length: " + std::to_string(answer.body.size()) +
                                        "\r\nConnection: close\r\n\r\n";
        ::send(client, status_head.data(), status_head.size(), MSG_NOSIGNAL);
        const std::size_t piece = answer.piece_bytes ? answer.piece_bytes : answer.body.size();
        for (std::size_t at = 0; at < answer.body.size(); at += piece) {
            if (at > 0 && !pause(answer.piece_pause)) break;
            ::send(client, answer.body.data() + at, std::min(piece, answer.body.size() - at), MSG_NOSIGNAL);
        }
        ::close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool released_ = false;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> targets_;
    std::vector<std::string> posted_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace tw_test_support
