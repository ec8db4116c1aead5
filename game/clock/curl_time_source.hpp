#pragma once
// The time source over the network: one GET to the address per question, on a worker thread
// (libcurl), answered through a future so no frame waits for it. A question that has no answer
// within `timeout` gives up with a problem. Destroying the source cancels the questions still
// out and waits for their threads to end, which curl's progress check makes quick.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/clock/time_source.hpp"

namespace game {

// A large, always-available server whose answers carry a Date header.
inline constexpr const char* kDefaultTimeSourceAddress = "https://www.google.com";

class CurlTimeSource final : public TimeSource {
public:
    explicit CurlTimeSource(std::string address, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    ~CurlTimeSource() override;
    CurlTimeSource(const CurlTimeSource&) = delete;
    CurlTimeSource& operator=(const CurlTimeSource&) = delete;

    std::future<TimeAnswer> ask() override;
    std::string address() const override { return address_; }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    std::string address_;
    std::chrono::milliseconds timeout_;
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
    std::vector<Worker> workers_;
};

}  // namespace game
