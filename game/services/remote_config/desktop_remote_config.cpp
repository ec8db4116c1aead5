/*
 * Fetches a JSON object of settings from a web address or a local file and answers typed lookups
 * by key. fetch() starts the work, poll_fetch() hands out its end once, and activate() makes the
 * fetched document the one the getters read. Until then they go on answering from the previous
 * document. activate() also keeps a copy on disk, which the constructor loads at the next start,
 * so values exist before any fetch.
 */
#include "game/services/remote_config/desktop_remote_config.hpp"

#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/log.hpp"

namespace game {
namespace {

using Json = nlohmann::json;

// Parsing is told not to throw; broken text, an array or a bare number all come back as a null
// value, so callers need only test is_object().
Json parse_object(const std::string& text) {
    Json root = Json::parse(text, nullptr, false);
    return root.is_object() ? root : Json();
}

// The whole file when it exists and is no longer than `most` bytes.
std::optional<std::string> read_file(const std::filesystem::path& path, std::size_t most, std::string& why) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        why = "cannot read " + path.string() + " (" + error.message() + ")";
        return std::nullopt;
    }
    // Tested before reading, so an oversized file is never loaded into memory.
    if (size > most) {
        why = path.string() + " is longer than " + std::to_string(most) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened ends here: the stream has failed without reaching its end.
    if (!in && !in.eof()) {
        why = "cannot read " + path.string();
        return std::nullopt;
    }
    return text;
}

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig(std::string source, std::filesystem::path cache_folder, engine::WebClient* client)
    : source_(std::move(source)), cache_folder_(std::move(cache_folder)), client_(client) {
    std::string why;
    std::error_code missing;
    // No kept copy is normal on a first run, so this leaves without a warning.
    if (!std::filesystem::exists(cache_file(), missing)) return;
    if (auto text = read_file(cache_file(), kMostBytes, why)) {
        if (parse_object(*text).is_object())
            active_ = std::move(*text);
        else
            engine::log::warn("remote config: the kept copy ", cache_file().string(), " is not a JSON object; ignored");
    } else {
        engine::log::warn("remote config: ", why);
    }
}

// Failures found inside fetch() are left in ended_, so the caller learns of them through
// poll_fetch() just as it does for a web answer.
void DesktopRemoteConfig::fail_now(const std::string& why) {
    engine::log::warn("remote config: ", why);
    status_ = LastFetchStatus::Failure;
    ended_ = FetchEnd::Faulted;
}

void DesktopRemoteConfig::fetch() {
    if (answer_.valid() || ended_) return;  // one fetch at a time; this one joins it
    status_ = LastFetchStatus::Pending;
    if (source_.empty()) return fail_now("no configuration address or file is set");
    if (engine::is_web_address(source_)) {
        if (!client_) return fail_now("no network here to fetch " + source_);
        engine::WebRequest request;
        request.address = source_;
        request.timeout = timeout;
        request.max_bytes = kMostBytes;
        answer_ = client_->fetch(std::move(request));
        return;
    }
    // Anything with a scheme that is not http(s) is refused, never opened as a file.
    if (source_.find("://") != std::string::npos) return fail_now("only http and https addresses are fetched: " + source_);
    std::string why;
    std::optional<std::string> text = read_file(source_, kMostBytes, why);
    if (!text) return fail_now(why);
    // A file is read on the spot, yet its result also waits for the next poll.
    ended_ = take_document(std::move(*text), source_);
}

FetchEnd DesktopRemoteConfig::take_document(std::string text, const std::string& from) {
    // A rejected document leaves fetched_ untouched, so an earlier one not yet activated survives.
    if (!parse_object(text).is_object()) {
        engine::log::warn("remote config: ", from, " is not a JSON object");
        status_ = LastFetchStatus::Failure;
        return FetchEnd::Faulted;
    }
    fetched_ = std::move(text);
    status_ = LastFetchStatus::Success;
    return FetchEnd::Completed;
}

std::optional<FetchEnd> DesktopRemoteConfig::poll_fetch() {
    // Taking the value out reports the end once and lets fetch() start again.
    if (ended_) return std::exchange(ended_, std::nullopt);
    if (!engine::is_ready(answer_)) return std::nullopt;
    engine::WebAnswer answer = answer_.get();
    if (!answer.problem.empty()) {
        fail_now(source_ + ": " + answer.problem);
        return std::exchange(ended_, std::nullopt);
    }
    // 429 is HTTP's Too Many Requests. It is tested before the general check below, which would
    // record it as a plain failure without a time to wait for.
    if (answer.status == 429) {
        status_ = LastFetchStatus::Throttled;
        throttled_until_ = std::chrono::system_clock::now() + kThrottlePause;
        return FetchEnd::Faulted;
    }
    if (!answer.ok()) {
        engine::log::warn("remote config: ", source_, " answered ", answer.status);
        status_ = LastFetchStatus::Failure;
        return FetchEnd::Faulted;
    }
    return take_document(std::move(answer.body), source_);
}

void DesktopRemoteConfig::activate() {
    if (fetched_.empty()) return;
    // Emptying fetched_ makes a second call do nothing. The values switch before the disk is
    // touched, so a failed write costs only the kept copy.
    active_ = std::exchange(fetched_, std::string());
    std::error_code error;
    std::filesystem::create_directories(cache_folder_, error);
    const std::filesystem::path kept = cache_file();
    const std::filesystem::path fresh = kept.string() + ".new";
    {
        // The inner block closes the stream, writing out what is buffered, before the file is
        // renamed.
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << active_;
        if (!out) {
            engine::log::warn("remote config: cannot keep a copy in ", kept.string());
            return;
        }
    }
    // Written aside first: a half-written copy never replaces a good one.
    std::filesystem::rename(fresh, kept, error);
    if (error) engine::log::warn("remote config: cannot keep a copy in ", kept.string(), " (", error.message(), ")");
}

// A missing key, a null and a missing document all give an empty text; a value of another type
// throws. The document is parsed anew on each call, so avoid calling this in a tight loop.
std::string DesktopRemoteConfig::get_string(std::string_view key) const {
    const Json root = parse_object(active_);
    if (!root.is_object()) return {};
    const auto found = root.find(key);
    if (found == root.end() || found->is_null()) return {};
    if (!found->is_string()) throw RemoteConfigError("\"" + std::string(key) + "\" is not a text");
    return found->get<std::string>();
}

std::int64_t DesktopRemoteConfig::get_int(std::string_view key) const {
    const Json root = parse_object(active_);
    if (!root.is_object()) return 0;
    const auto found = root.find(key);
    if (found == root.end() || found->is_null()) return 0;
    if (found->is_number_integer()) {
        // Integers above 9223372036854775807 are stored unsigned and would turn negative in the
        // conversion, so they are refused.
        if (found->is_number_unsigned() && found->get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max())
            throw RemoteConfigError("\"" + std::string(key) + "\" is too large");
        return found->get<std::int64_t>();
    }
    // Configuration services hand every value over as text; a text holding a whole number reads too.
    if (found->is_string()) {
        const std::string text = found->get<std::string>();
        std::size_t used = 0;
        try {
            const long long value = std::stoll(text, &used);
            // The whole text must be used: "15" gives 15, while "15s" stops after two of three
            // characters and falls through to the error below. Texts that std::stoll rejects or
            // finds out of range end there too.
            if (used == text.size()) return value;
        } catch (const std::exception&) {
        }
    }
    throw RemoteConfigError("\"" + std::string(key) + "\" is not a whole number");
}

}  // namespace game
