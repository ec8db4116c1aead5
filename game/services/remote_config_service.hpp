#pragma once
// The remote-configuration service as ServiceController sees it: fetch (always from the source,
// never from a cache age), hear once how the fetch ended, then activate the fetched values and
// read them by key. Reads see the activated values: the last good configuration, kept across
// launches, until a new fetch is activated. A phone port puts a vendor's service behind this; the
// desktop fetches a JSON document from a web address or a file (game/services/remote_config/).
// Installed by the app (world.install_instance<RemoteConfigService>).

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// How a fetch ended: the request came back (good or bad: see last_fetch_status) or broke down.
enum class FetchEnd { Completed, Faulted };

enum class LastFetchStatus { Success, Failure, Throttled, Pending };

// A value that cannot be read as the type asked for.
class RemoteConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    // Starts a fetch; a fetch already out goes on and this one joins it.
    virtual void fetch() = 0;
    // Polled once a frame: how the fetch ended, once, on the first poll after it did.
    virtual std::optional<FetchEnd> poll_fetch() = 0;
    virtual LastFetchStatus last_fetch_status() const = 0;
    // When a throttled fetch may be tried again (only meaningful when Throttled).
    virtual std::chrono::system_clock::time_point throttled_until() const = 0;
    // The fetched values become the ones reads see (and the copy kept for later launches).
    virtual void activate() = 0;
    // Whether reads see any configuration at all (fetched and activated now or at a launch before).
    virtual bool has_values() const = 0;
    // Absent keys read as "" and 0; a value of another type throws RemoteConfigError.
    virtual std::string get_string(std::string_view key) const = 0;
    virtual std::int64_t get_int(std::string_view key) const = 0;
};

}  // namespace game
