/*
 * Turns events and user properties into JSON lines, appends each to a local file at once and, when
 * sending is possible, queues it for upload. log_event and set_user_property build a line and hand
 * it to add_line, which writes first and queues second, so the file does not depend on the
 * network. frame_end then moves the whole queue into one request and starts no other until that
 * one has been answered. The rotation and the last-byte check happen inside write_line, just
 * before the append.
 */
#include "game/services/analytics/json_lines_analytics.hpp"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/base/log.hpp"
#include "game/services/analytics_switch.hpp"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// "2027-01-03T04:05:06.789Z": UTC with milliseconds, so lines from two sessions sort by time.
std::string iso_time(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto since = time.time_since_epoch();
    const std::time_t seconds = duration_cast<std::chrono::seconds>(since).count();
    // Keeps the part below a second: 61234 ms after the epoch gives 00:01:01 and 234. Before the
    // epoch the remainder can be negative and is written as 000.
    const long long millis = duration_cast<milliseconds>(since).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis < 0 ? 0 : millis);
    return text;
}

// The visit keeps the parameter's own type, so text becomes a JSON string and numbers stay
// numbers.
Json value_of(const AnalyticsParameter& parameter) {
    return std::visit([](const auto& value) { return Json(value); }, parameter.value);
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(JsonLinesPlace place, engine::WebClient* client)
    : place_(std::move(place)), client_(client) {
    if (!place_.address.empty() && !engine::is_web_address(place_.address))
        engine::log::warn("analytics: '", place_.address, "' is not an http or https address; events stay in ",
                          file().string());
    else if (!place_.address.empty() && !client_)
        engine::log::info("analytics: no network here; events stay in ", file().string());
    // Settled once here. Lines enter the queue only when this is true, which is why frame_end can
    // use client_ without a null check.
    sends_ = client_ && engine::is_web_address(place_.address);
}

void JsonLinesAnalytics::log_event(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    if (!analytics_switch::on()) return;
    Json line = {{"t", iso_time(now())}, {"event", name}};
    Json params = Json::object();
    for (const AnalyticsParameter& parameter : parameters) params[parameter.name] = value_of(parameter);
    line["params"] = std::move(params);
    // Properties set earlier in this session travel with each later event; setting a name again
    // replaces its value.
    if (!user_properties_.empty()) line["user"] = user_properties_;
    add_line(line.dump());
}

void JsonLinesAnalytics::set_user_property(std::string_view name, std::string_view value) {
    if (!analytics_switch::on()) return;
    user_properties_[std::string(name)] = std::string(value);
    add_line(Json{{"t", iso_time(now())}, {"user_property", name}, {"value", value}}.dump());
}

void JsonLinesAnalytics::add_line(const std::string& line) {
    write_line(line);
    if (!sends_) return;
    if (waiting_.size() >= kMostWaitingLines) waiting_.erase(waiting_.begin());
    waiting_.push_back(line);
}

void JsonLinesAnalytics::write_line(const std::string& line) {
    const std::filesystem::path path = file();
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The 1 is the newline. With the default cap of 1048576 and a file of 1048500 bytes, a 75-byte
    // line lands exactly on the cap and stays, while a 76-byte line rotates the file first. A
    // missing file sets the error and skips this.
    if (!error && static_cast<long long>(size + line.size() + 1) > place_.file_bytes) {
        // The older file makes way: two files at most, each under the cap.
        std::filesystem::rename(path, place_.folder / kOlderFileName, error);
        if (error) std::filesystem::remove(path, error);
    }
    // A file cut short (the game killed mid-line, a damaged disk) gets its last line ended first,
    // so this session's lines each stand on their own.
    bool ends_mid_line = false;
    if (!error && size > 0 && !checked_end_) {
        std::ifstream in(path, std::ios::binary);
        in.seekg(-1, std::ios::end);
        ends_mid_line = in.get() != '\n';
    }
    checked_end_ = true;
    // Opened anew for each line, so no handle of ours is open on the file when a later call
    // renames it.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (ends_mid_line) out << '\n';
    out << line << '\n';
    // Buffered output may fail only when it is flushed, so the flush has to come before the stream
    // is tested.
    out.flush();
    if (!out && !told_write_failure_) {
        told_write_failure_ = true;
        engine::log::warn("analytics: cannot write ", path.string(), "; events go unrecorded");
    }
}

void JsonLinesAnalytics::frame_end() {
    if (sending_.valid()) {
        if (!engine::is_ready(sending_)) return;
        // get() leaves the future invalid, which is what frees the slot for the next batch below.
        const engine::WebAnswer answer = sending_.get();
        if (!answer.ok() && !told_send_failure_) {
            // Once per session: a machine off the network would otherwise log at every batch.
            told_send_failure_ = true;
            engine::log::warn("analytics: a batch could not be sent to ", place_.address, " (",
                              answer.problem.empty() ? "status " + std::to_string(answer.status) : answer.problem,
                              "); it is dropped, the file keeps it");
        }
    }
    if (waiting_.empty()) return;
    // Switched off while lines waited: they stay unsent.
    if (!analytics_switch::on()) {
        waiting_.clear();
        return;
    }
    engine::WebRequest request;
    request.address = place_.address;
    request.timeout = kSendTimeout;
    request.content_type = "application/x-ndjson";
    for (const std::string& line : waiting_) request.post_body += line + '\n';
    // Emptied as soon as the body is built: lines logged from now on form the next batch, and a
    // failed batch is not queued again.
    waiting_.clear();
    sending_ = client_->fetch(std::move(request));
}

}  // namespace game
