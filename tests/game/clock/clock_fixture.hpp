#pragma once
// A world with an in-memory save, a clock standing where the test sets it, and a MyTime.

#include <chrono>
#include <deque>
#include <future>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/clock/local_clock.hpp"
#include "game/clock/my_time.hpp"
#include "game/clock/time_source.hpp"

namespace game::testing {

// A time source the test answers by hand: each question waits until answer() is called.
class HandTimeSource : public TimeSource {
public:
    std::future<TimeAnswer> ask() override {
        asked_at.push_back(world ? world->time().real_time() : 0);
        pending.emplace_back();
        return pending.back().get_future();
    }
    std::string address() const override { return "test:"; }
    void answer(TimeAnswer answer) {
        pending.front().set_value(std::move(answer));
        pending.pop_front();
    }

    engine::World* world = nullptr;  // whose real time notes when each question came
    std::vector<double> asked_at;
    std::deque<std::promise<TimeAnswer>> pending;
};

struct ClockFixture {
    engine::MemoryPreferenceStore store;
    engine::World world;
    SetLocalClock clock;

    explicit ClockFixture(DateTime local = make_date_time(2026, 3, 4, 12, 0, 0),
                          std::chrono::minutes offset = std::chrono::minutes{0})
        : clock(local, offset) {
        engine::install_preferences(&store);
        world.install_instance<LocalClock>(clock);
    }
    ~ClockFixture() { engine::install_preferences(nullptr); }

    MyTime& create_clock() { return world.create("MyTime").add_component<MyTime>(); }

    void ticks(int count) {
        for (int i = 0; i < count; ++i) world.tick(1.0 / 60);
    }
};

}  // namespace game::testing
