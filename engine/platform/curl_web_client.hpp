#pragma once
// The web client over libcurl: one worker thread per request. Destroying the client cancels the
// requests still out and waits for their threads, which curl's progress check makes quick.

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/web_client.hpp"

namespace engine {

class CurlWebClient final : public WebClient {
public:
    CurlWebClient();
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    std::future<WebAnswer> fetch(WebRequest request) override;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
    std::mutex mutex_;
    std::vector<Worker> workers_;
};

}  // namespace engine
