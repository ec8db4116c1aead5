#pragma once
// A multicast callback: any number of listeners, called in the order they were added.
//
// Listeners may add or remove listeners (themselves included) while being called: the ones
// added during a call wait for the next one, the ones removed are not called any more. A
// listener may even destroy the event's owner (a click that closes its panel at once): the
// listeners after it are then dropped.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;  // 0 is never handed out

    UiEvent() = default;
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;
    ~UiEvent() { state_->gone = true; }

    Id add(Listener listener) { return insert(std::move(listener), false); }
    // Called on the next invoke only, then removed.
    Id add_once(Listener listener) { return insert(std::move(listener), true); }
    // False when no listener had that id.
    bool remove(Id id) {
        return std::erase_if(state_->entries, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    void clear() { state_->entries.clear(); }
    std::size_t size() const { return state_->entries.size(); }
    bool empty() const { return state_->entries.empty(); }

    void invoke(Args... args) {
        std::shared_ptr<State> state = state_;  // outlives this event if a listener destroys it
        std::vector<Entry> calling = state->entries;
        std::erase_if(state->entries, [](const Entry& e) { return e.once; });
        for (Entry& entry : calling) {
            if (state->gone) return;
            if (!entry.once && !state->registered(entry.id)) continue;  // removed by an earlier listener
            entry.listener(args...);
        }
    }

private:
    struct Entry {
        Id id;
        Listener listener;
        bool once;
    };
    struct State {
        std::vector<Entry> entries;
        Id last_id = 0;
        bool gone = false;
        bool registered(Id id) const {
            return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        }
    };

    Id insert(Listener listener, bool once) {
        Id id = ++state_->last_id;
        state_->entries.push_back({id, std::move(listener), once});
        return id;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
