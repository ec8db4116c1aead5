#pragma once
// A web server on 127.0.0.1 for the time request tests: it answers each request the way it is
// told, on its own thread, and can hold an answer back until the test lets it go.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace game::testing {

class LocalHttpServer {
public:
    enum class Reply { Answer, Hold, Close };

    // `answer`: the whole HTTP answer sent back (status line, headers, blank line, body).
    LocalHttpServer(Reply reply, std::string answer) : reply_(reply), answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener_, 8);
        socklen_t size = sizeof(address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LocalHttpServer() {
        stopping_ = true;
        release();
        thread_.join();
        ::close(listener_);
    }

    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int requests() const { return requests_.load(); }
    // A held answer goes out now (and later ones are not held).
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        wake_.notify_all();
    }

    // An address where nothing listens: a server opened and closed again.
    static std::string refusing_address() {
        int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t size = sizeof(address);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(probe);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }

private:
    void serve() {
        while (!stopping_) {
            pollfd wait{listener_, POLLIN, 0};
            if (::poll(&wait, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            ++requests_;
            if (reply_ == Reply::Hold) {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return released_; });
            }
            if (reply_ != Reply::Close && !stopping_) ::send(client, answer_.data(), answer_.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    Reply reply_;
    std::string answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    std::thread thread_;
};

}  // namespace game::testing
