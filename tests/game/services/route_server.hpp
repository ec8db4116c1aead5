/*
 * Runs a small HTTP/1.1 server on a thread of its own, started by the constructor and joined by
 * the destructor. The thread takes one connection at a time: it reads the request, records it,
 * looks up the answer by exact path and then sends it or just closes. While one connection is
 * paused or held, later ones wait in the listen queue. The test's thread and the server's share
 * the routes, the recorded requests and the release flag under one mutex.
 */
#pragma once
// A web server on 127.0.0.1 for the services' tests: each path answers as the test set it (a
// status and a body, after a pause, held until released, or a closed connection), and every
// request is written down with its method, path and body.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace game::testing {

class RouteServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        std::chrono::milliseconds pause{0};  // before answering
        bool hold = false;                   // no answer until release()
        bool close = false;                  // the connection closes with no answer
    };
    struct Request {
        std::string method, path, body;
    };

    RouteServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one at bind; getsockname below
        // reads back which.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener_, 16);
        socklen_t size = sizeof(address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~RouteServer() {
        // Set before release(), so a held connection wakes up, sees the flag and closes
        // unanswered. Without the release, join() would wait forever on a held route. The listener
        // is closed only after the join, as the thread polls it until then.
        stopping_ = true;
        release();
        thread_.join();
        ::close(listener_);
    }

    void route(const std::string& path, Route route) {
        std::lock_guard lock(mutex_);
        // Replaces an earlier answer for the same path; a request already looked up keeps its own
        // copy.
        routes_[path] = std::move(route);
    }
    std::string address(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    void release() {
        std::lock_guard lock(mutex_);
        // Stays true from here on, so later requests to a route with hold set are answered without
        // waiting.
        released_ = true;
        wake_.notify_all();
    }

    // An address where nothing listens: a port opened and closed again.
    static std::string refusing_address() {
        int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t size = sizeof(address);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(probe);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/config.json";
    }

private:
    static std::string read_request(int client, Request& request) {
        std::string text;
        char buffer[4096];
        std::size_t header_end;
        while ((header_end = text.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            // The peer closed or failed before the headers ended: the request keeps its empty
            // fields, yet serve() still records it.
            if (got <= 0) return text;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        const std::string head = text.substr(0, header_end);
        const std::size_t space = head.find(' ');
        request.method = head.substr(0, space);
        // For "GET /config.json HTTP/1.1" the spaces are at 3 and 16, so 16 - 3 - 1 = 12
        // characters are taken from index 4.
        request.path = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
        std::size_t length = 0;
        for (const char* name : {"Content-Length: ", "content-length: "})
            if (const std::size_t at = head.find(name); at != std::string::npos)
                length = std::strtoul(head.c_str() + at + std::char_traits<char>::length(name), nullptr, 10);
        // Skips the 4 bytes of the blank line; part of the body may have come along with the
        // headers, and the loop reads the rest.
        request.body = text.substr(header_end + 4);
        while (request.body.size() < length) {
            const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            request.body.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

    void serve() {
        while (!stopping_) {
            pollfd wait{listener_, POLLIN, 0};
            // Waits at most 20 ms, so an idle thread soon sees stopping_.
            if (::poll(&wait, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            Request request;
            read_request(client, request);
            Route route{404, "no such page"};
            {
                std::lock_guard lock(mutex_);
                // Recorded before the answer goes out, so a client that has its answer finds its
                // request in requests().
                requests_.push_back(request);
                if (auto found = routes_.find(request.path); found != routes_.end()) route = found->second;
            }
            // Slept without the mutex, so the test can still call route(), requests() and
            // release() meanwhile.
            if (route.pause.count() > 0) std::this_thread::sleep_for(route.pause);
            if (route.hold) {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return released_; });
            }
            if (!route.close && !stopping_) {
                const std::string answer = "HTTP/1.1 " + std::to_string(route.status) + " Answer\r\nContent-Type: application/json\r\n"
                                           "Content-Length: " + std::to_string(route.body.size()) +
                                           "\r\nConnection: close\r\n\r\n" + route.body;
                ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
            ::close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    // Atomic because the thread reads it without the mutex.
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    std::map<std::string, Route> routes_;
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace game::testing
