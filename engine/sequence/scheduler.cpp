/*
 * Drives coroutines from two points of the main loop: after_fixed_step resumes those waiting for a
 * physics step, and after_update fires due timers and then resumes the rest. launch runs a new
 * sequence straight to its first wait. Every ending goes through finish, which also ends awaited
 * children and wakes an awaiting parent, except at destruction. Finished records stay in records_
 * until compact runs at the end of a pass, so indices hold while a pass is looping.
 */
#include "engine/sequence/scheduler.hpp"

#include <algorithm>

#include "engine/base/log.hpp"

namespace engine {
namespace {

// Clock comparisons forgive the rounding of many 1/60 s additions.
constexpr double kClockTolerance = 1e-9;

std::string describe(const std::exception_ptr& error) {
    try {
        // Rethrowing is how the exception behind an exception_ptr can be read.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

}  // namespace

Scheduler::~Scheduler() {
    // Frames are destroyed directly rather than through finish, so no parent is resumed during
    // teardown.
    for (auto& record : records_)
        if (record->coroutine) record->coroutine.destroy();
}

SequenceHandle Scheduler::start(Sequence sequence, SequenceOwner owner) {
    SequenceId id = launch(std::move(sequence), std::move(owner), 0);
    return id ? SequenceHandle(*this, id) : SequenceHandle();
}

SequenceId Scheduler::launch(Sequence sequence, SequenceOwner owner, SequenceId parent) {
    if (!sequence) return 0;
    auto record = std::make_unique<Record>();
    // Ids count up and are not handed out again, so an old handle cannot reach a newer sequence; 0
    // means none.
    record->id = next_id_++;
    record->coroutine = sequence.release();
    record->coroutine.promise().scheduler = this;
    record->coroutine.promise().id = record->id;
    record->owner = std::move(owner);
    record->parent = parent;
    // Counted before the first resume, since a sequence that ends at once is already uncounted by
    // finish inside that call.
    ++running_per_owner_[record->owner.key];
    Record& launched = *record;  // records are heap-held: the reference survives the push
    records_.push_back(std::move(record));
    resume(launched);
    return launched.id;
}

SequenceId Scheduler::start_child(Sequence child, SequenceId parent) {
    Record* parent_record = find(parent);
    if (parent_record) parent_record->has_children = true;
    // The child takes its parent's owner, so stop_owned_by and the owner's death reach both.
    return launch(std::move(child), parent_record ? parent_record->owner : SequenceOwner{}, parent);
}

Scheduler::Record* Scheduler::find(SequenceId id) {
    for (auto& record : records_)
        if (record->id == id && !record->finished) return record.get();
    return nullptr;
}

const Scheduler::Record* Scheduler::find(SequenceId id) const {
    for (const auto& record : records_)
        if (record->id == id && !record->finished) return record.get();
    return nullptr;
}

void Scheduler::stop(SequenceId id) {
    if (Record* record = find(id)) finish(*record);
}

bool Scheduler::running(SequenceId id) const { return find(id) != nullptr; }

void Scheduler::stop_owned_by(const void* owner_key) {
    auto owned = running_per_owner_.find(owner_key);
    if (owned == running_per_owner_.end()) return;
    for (auto& record : records_)
        if (!record->finished && record->owner.key == owner_key) finish(*record);
}

std::size_t Scheduler::running_count() const {
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->finished; }));
}

void Scheduler::resume(Record& record) {
    if (record.finished) return;
    // A dead owner ends the sequence without running any more of its code.
    if (record.owner.life && !record.owner.life->alive) {
        finish(record);
        return;
    }
    // While this is set, finish only marks the record: destroying a coroutine frame that is still
    // executing would be undefined behaviour. The finish calls below then complete the job.
    record.resuming = true;
    record.coroutine.resume();
    record.resuming = false;
    Sequence::promise_type& promise = record.coroutine.promise();
    if (promise.error) {
        log::error("sequence ", record.owner.label, " failed: ", describe(promise.error));
        finish(record);
    } else if (record.finished || record.coroutine.done()) {
        finish(record);
    }
}

void Scheduler::finish(Record& record) {
    // finish can run twice for one record, first from inside its own coroutine and again after
    // resume returns; the counters must change only the first time.
    if (!record.finished) {
        auto owned = running_per_owner_.find(record.owner.key);
        if (owned != running_per_owner_.end() && --owned->second <= 0) running_per_owner_.erase(owned);
    }
    if (!record.finished) ++finished_since_compact_;
    record.finished = true;
    if (record.resuming) return;  // the frame is destroyed once the running resume returns
    if (record.coroutine) {
        record.coroutine.destroy();
        record.coroutine = {};
    }
    // This record is already marked finished, so a child ending here does not find it as a parent
    // and cannot resume it.
    if (record.has_children)  // a child ends with the sequence that awaits it
        for (auto& other : records_)
            if (!other->finished && other->parent == record.id) finish(*other);
    if (Record* parent = record.parent ? find(record.parent) : nullptr) {
        const WaitState& wait = parent->coroutine.promise().wait;
        // The parent continues at once, not on the next frame, but only if it is suspended on this
        // very child. A child that ends while its parent is still running leaves the parent alone.
        if (!parent->resuming && wait.kind == WaitState::Kind::Child && wait.child == record.id) resume(*parent);
    }
}

bool Scheduler::ready(const Record& record, bool fixed_pass) const {
    const WaitState& wait = record.coroutine.promise().wait;
    using Kind = WaitState::Kind;
    // The count must have moved past after_tick: with after_tick 7, a count of 7 keeps waiting and
    // 8 is ready.
    if (fixed_pass) return wait.kind == Kind::FixedStep && time_.fixed_step_count() > wait.after_tick;
    // Child waits are never polled; finish resumes the parent.
    if (wait.kind == Kind::FixedStep || wait.kind == Kind::Child) return false;
    // Even a wait whose time has already come needs a later frame, so a loop of zero-second waits
    // runs once per frame.
    if (time_.frame_count() <= wait.after_tick) return false;
    switch (wait.kind) {
        case Kind::GameSeconds: return time_.time() + kClockTolerance >= wait.until;
        case Kind::RealSeconds: return time_.real_time() + kClockTolerance >= wait.until;
        // A missing or empty condition counts as met.
        case Kind::Until: return !wait.condition || !*wait.condition || (*wait.condition)();
        default: return true;
    }
}

void Scheduler::after_fixed_step() {
    if (step_waiters_ == 0) return;
    step_waiters_ = 0;  // sequences that wait again count themselves anew
    // Sequences started during the pass lie beyond this count and have already run to their first
    // wait.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& record = *records_[i];
        if (record.finished) continue;
        if (ready(record, true))
            resume(record);
        else if (record.coroutine.promise().wait.kind == WaitState::Kind::FixedStep)
            ++step_waiters_;
    }
    compact();
}

void Scheduler::after_update() {
    // Timers go first, so sequences they start are included in the count below.
    run_timers();
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& record = *records_[i];
        if (record.finished) continue;
        if (record.owner.life && !record.owner.life->alive) {
            finish(record);
            continue;
        }
        bool go = false;
        // The wait condition is outside code and may throw; that ends this sequence and lets the
        // others go on.
        try {
            go = ready(record, false);
        } catch (const std::exception& e) {
            log::error("sequence ", record.owner.label, " failed in its wait condition: ", e.what());
            finish(record);
            continue;
        }
        if (go) resume(*records_[i]);
    }
    compact();
}

void Scheduler::compact() {
    if (finished_since_compact_ == 0) return;
    finished_since_compact_ = 0;
    std::erase_if(records_, [](const auto& r) { return r->finished && !r->resuming; });
}

void Scheduler::add_timer(SequenceOwner owner, double delay, double repeat_every, std::function<void()> call,
                          std::string key) {
    // A negative delay counts as zero; the call still waits for the next run_timers pass to reach
    // it.
    timers_.push_back(Timer{std::move(owner), time_.time() + std::max(0.0, delay), repeat_every, std::move(call),
                            std::move(key)});
}

void Scheduler::cancel_timers(const void* owner_key, const std::string& key) {
    // Only marked here, because a timer's own call may cancel while run_timers is looping by
    // index.
    for (Timer& timer : timers_)
        if (timer.owner.key == owner_key && (key.empty() || timer.key == key)) timer.cancelled = true;
}

bool Scheduler::has_timer(const void* owner_key, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return !t.cancelled && t.owner.key == owner_key && (key.empty() || t.key == key) &&
               (!t.owner.life || t.owner.life->alive);
    });
}

void Scheduler::run_timers() {
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& timer = timers_[i];
        if (timer.cancelled || (timer.owner.life && !timer.owner.life->alive)) {
            timer.cancelled = true;
            continue;
        }
        if (time_.time() + kClockTolerance < timer.fire_at) continue;
        // Rescheduled from the due time, not the current one, so lateness does not add up. At most
        // one call is made per pass: due at 2.0, repeating every 1.0, with the time at 4.5, it
        // fires on three successive passes (2.0, 3.0, 4.0) if the time stays below 5.0.
        if (timer.repeat_every > 0)
            timer.fire_at += timer.repeat_every;
        else
            timer.cancelled = true;
        std::function<void()> call = timer.call;  // the call may add timers and move the vector
        try {
            call();
        } catch (const std::exception& e) {
            // Indexed again because `timer` may dangle once the call has grown the vector.
            log::error("delayed call ", timers_[i].owner.label, " failed: ", e.what());
        }
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

void SequenceHandle::stop() {
    if (Scheduler* scheduler = scheduler_.get()) scheduler->stop(id_);
}

bool SequenceHandle::running() const {
    Scheduler* scheduler = scheduler_.get();
    return scheduler && scheduler->running(id_);
}

}  // namespace engine
