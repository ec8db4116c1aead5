#pragma once
// The desktop's remote configuration: a JSON document such as
//   {"mobile_ads_android": "{\"timeIntersitialDefault\": 60, ...}", "showads_aoa_android": 1}
// fetched from an http(s) address through the world's web client (off the main thread, with a
// timeout) or read from a local file, as the services' settings or --remote-config say. The last
// good document is kept in the cache folder and is what reads see until a new fetch is
// activated, so a launch without network still has last time's configuration. No source, no
// network or a refused connection end the fetch at once; nothing waits for the network.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "engine/platform/web_client.hpp"
#include "game/services/remote_config_service.hpp"

namespace game {

class DesktopRemoteConfig final : public RemoteConfigService {
public:
    static constexpr const char* kCacheFileName = "remote_config.json";
    // Under the loading screen's 8 s, so a silent server never holds the game scene back.
    static constexpr std::chrono::milliseconds kFetchTimeout{5000};
    static constexpr std::size_t kMostBytes = 256u << 10;
    // A server that answers 429 is asked again no sooner than this (its Retry-After is not read).
    static constexpr std::chrono::seconds kThrottlePause{60};

    // `source`: an http(s) address or a file; empty: none. `cache_folder`: where the last good
    // document is kept. `client` may be null (no network): addresses then fail at once.
    DesktopRemoteConfig(std::string source, std::filesystem::path cache_folder, engine::WebClient* client);

    void fetch() override;
    std::optional<FetchEnd> poll_fetch() override;
    LastFetchStatus last_fetch_status() const override { return status_; }
    std::chrono::system_clock::time_point throttled_until() const override { return throttled_until_; }
    void activate() override;
    bool has_values() const override { return !active_.empty(); }
    std::string get_string(std::string_view key) const override;
    std::int64_t get_int(std::string_view key) const override;

    // How long a web fetch may take, connecting included.
    std::chrono::milliseconds timeout = kFetchTimeout;

    const std::string& source() const { return source_; }
    std::filesystem::path cache_file() const { return cache_folder_ / kCacheFileName; }

private:
    // Ends the fetch now with a breakdown, told on the next poll.
    void fail_now(const std::string& why);
    // A document fetched whole: kept for activate() when it is a JSON object.
    FetchEnd take_document(std::string text, const std::string& from);

    std::string source_;
    std::filesystem::path cache_folder_;
    engine::WebClient* client_;
    std::future<engine::WebAnswer> answer_;
    std::optional<FetchEnd> ended_;
    LastFetchStatus status_ = LastFetchStatus::Pending;
    std::chrono::system_clock::time_point throttled_until_{};
    std::string fetched_;  // the document waiting for activate()
    std::string active_;   // the document reads see; empty: none
};

}  // namespace game
