#pragma once
// One picture of the cross-promotion panel (the icon or the banner): the cached copy in the data
// folder when there is a good one, else fetched with the world's web client off the main thread
// and polled once a frame. Only a body that is a whole PNG or JPEG is kept; anything else is
// refused, logged, and not written.

#include <filesystem>
#include <future>
#include <string>

#include "engine/base/math.hpp"
#include "engine/platform/web_client.hpp"

namespace engine {
class World;
}

namespace game::cross_promo {

class PromoPictureFetch {
public:
    enum class State { None, Fetching, Ready, Failed };

    // Starts over for `address`, dropping a fetch still out. Ready at once from the cache; with
    // no web client, no data folder or an address that is not http(s), Failed (logged).
    void start(const engine::World& world, const std::string& address);
    // Once a frame: true on the call that finds the picture ready (from a fetch or the cache).
    bool poll();

    State state() const { return state_; }
    // The cached file, once Ready.
    const std::filesystem::path& file() const { return file_; }
    // Its size in pixels, once Ready.
    engine::Vec2 size() const { return size_; }

private:
    void finish(const engine::WebAnswer& answer);

    std::string address_;
    std::filesystem::path file_;
    std::future<engine::WebAnswer> answer_;
    engine::Vec2 size_{};
    State state_ = State::None;
    bool announced_ = false;
};

}  // namespace game::cross_promo
