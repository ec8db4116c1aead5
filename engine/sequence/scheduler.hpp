#pragma once
// Runs the timed sequences and delayed calls of every component of one world.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/time/time.hpp"

namespace engine {

// The owner side of a sequence or timer: who it belongs to, for stop-on-destroy and logging.
struct SequenceOwner {
    const void* key = nullptr;              // stop_owned_by() matches on this
    std::shared_ptr<LifeToken> life;        // the sequence ends once this reads dead
    std::string label;                      // "Countdown on 'GamePlay'" in error lines
};

class SequenceHandle;

class Scheduler : public Object {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler() override;

    // Starts the sequence: it runs at once up to its first wait.
    SequenceHandle start(Sequence sequence, SequenceOwner owner);
    void stop(SequenceId id);
    bool running(SequenceId id) const;
    // Ends every sequence of this owner (its timers are left alone).
    void stop_owned_by(const void* owner_key);
    std::size_t running_count() const;

    // A delayed call: `call` runs once after `delay` seconds of game time, then every
    // `repeat_every` seconds if that is above 0. Ends with its owner's life.
    void add_timer(SequenceOwner owner, double delay, double repeat_every, std::function<void()> call,
                   std::string key);
    // Cancels this owner's timers with that key, or all of its timers when the key is empty.
    void cancel_timers(const void* owner_key, const std::string& key);
    bool has_timer(const void* owner_key, const std::string& key) const;

    // Resume points of the main loop.
    void after_fixed_step();
    void after_update();

    const Time& time() const { return time_; }
    // A sequence began waiting for a physics step (the step pass is skipped while none does).
    void note_step_waiter() { ++step_waiters_; }

private:
    struct Record {
        SequenceId id = 0;
        Sequence::Handle coroutine;
        SequenceOwner owner;
        SequenceId parent = 0;  // a sequence awaiting this one
        bool has_children = false;
        bool finished = false;
        bool resuming = false;
    };
    struct Timer {
        SequenceOwner owner;
        double fire_at = 0;
        double repeat_every = 0;
        std::function<void()> call;
        std::string key;
        bool cancelled = false;
    };

    friend struct Sequence::ChildAwaiter;
    SequenceId start_child(Sequence child, SequenceId parent);
    SequenceId launch(Sequence sequence, SequenceOwner owner, SequenceId parent);

    Record* find(SequenceId id);
    const Record* find(SequenceId id) const;
    void resume(Record& record);
    void finish(Record& record);
    bool ready(const Record& record, bool fixed_pass) const;
    void run_timers();
    void compact();

    const Time& time_;
    std::vector<std::unique_ptr<Record>> records_;
    std::vector<Timer> timers_;
    std::unordered_map<const void*, int> running_per_owner_;  // lets stop_owned_by skip owners with none
    SequenceId next_id_ = 1;
    int step_waiters_ = 0;
    int finished_since_compact_ = 0;
};

// Stops one sequence. Safe to keep after the sequence or the scheduler is gone.
class SequenceHandle {
public:
    SequenceHandle() = default;
    SequenceHandle(Scheduler& scheduler, SequenceId id) : scheduler_(scheduler), id_(id) {}
    void stop();
    bool running() const;
    explicit operator bool() const { return running(); }

private:
    Ref<Scheduler> scheduler_;
    SequenceId id_ = 0;
};

}  // namespace engine
