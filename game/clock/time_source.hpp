#pragma once
// Where the clock asks the time of day: a web server's answer, of which only the Date header is
// used. Asking never blocks; the answer comes later through the future, which the clock polls
// once per frame. The app installs the source in the world (World::instance<TimeSource>());
// a world without one never asks, so tests and simulated runs stay off the network.

#include <future>
#include <optional>
#include <string>

namespace game {

struct TimeAnswer {
    std::optional<std::string> date;  // the Date header as sent; none when the answer had none
    std::string problem;              // why there was no answer (empty when there was one)
};

class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual std::future<TimeAnswer> ask() = 0;
    virtual std::string address() const = 0;
};

}  // namespace game
