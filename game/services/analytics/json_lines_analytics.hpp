#pragma once
// The desktop's analytics: every event and user property becomes one JSON line in
// "analytics.jsonl" in the data folder, which rotates to "analytics.1.jsonl" (one older file
// kept) once it would pass its size cap. With an http(s) address set, the lines are also POSTed
// there in batches through the world's web client, one request out at a time; a failed batch is
// dropped (the file keeps it) and logged once, and nothing ever waits for the network. Without an
// address nothing leaves the machine. With the player's analytics switch off nothing is written
// or sent at all.
//
// A world system (its frame_end sends the waiting batch) that the app also installs as the
// world's AnalyticsService.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/platform/web_client.hpp"
#include "game/services/analytics_service.hpp"

namespace game {

struct JsonLinesPlace {
    std::filesystem::path folder;   // the data folder
    long file_bytes = 1 << 20;      // the cap of "analytics.jsonl"
    std::string address;            // where batches are POSTed; empty: nowhere
};

class JsonLinesAnalytics final : public AnalyticsService, public engine::WorldSystem {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kOlderFileName = "analytics.1.jsonl";
    // Lines waiting while a batch is out; past this the oldest wait no longer (the file has them).
    static constexpr std::size_t kMostWaitingLines = 500;
    static constexpr std::chrono::milliseconds kSendTimeout{10000};

    // `client` may be null (no network); then nothing is sent even with an address.
    JsonLinesAnalytics(JsonLinesPlace place, engine::WebClient* client);

    void log_event(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void set_user_property(std::string_view name, std::string_view value) override;

    // Hears how the batch out went and sends the lines that waited meanwhile.
    void frame_end() override;

    // The time written in each line ("t"); the system clock unless a test sets another.
    std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };

    std::filesystem::path file() const { return place_.folder / kFileName; }
    std::size_t waiting_lines() const { return waiting_.size(); }
    bool sending() const { return sending_.valid(); }

private:
    void add_line(const std::string& line);
    void write_line(const std::string& line);

    JsonLinesPlace place_;
    engine::WebClient* client_;
    bool sends_ = false;
    std::map<std::string, std::string, std::less<>> user_properties_;
    std::vector<std::string> waiting_;
    std::future<engine::WebAnswer> sending_;
    bool told_send_failure_ = false;
    bool told_write_failure_ = false;
    bool checked_end_ = false;  // the file's last byte, read once a session
};

}  // namespace game
