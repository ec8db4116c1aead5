/*
 * Connects co_await with the scheduler: the helpers build a Wait describing what to wait for, and
 * suspending moves that description into the coroutine's promise, where Scheduler::ready() reads
 * it. Awaiting another sequence launches it as a child instead.
 */
#include "engine/sequence/sequence.hpp"

#include "engine/sequence/scheduler.hpp"

namespace engine {

void Wait::await_suspend(Sequence::Handle handle) {
    Sequence::promise_type& promise = handle.promise();
    // From here on the promise's copy must be used, since the awaitable's state has been moved
    // from.
    promise.wait = std::move(state);
    WaitState& wait = promise.wait;
    const Time& time = promise.scheduler->time();
    switch (wait.kind) {
        // The deadline counts from the moment of suspension, not from when the helper built the
        // Wait.
        case WaitState::Kind::GameSeconds: wait.until = time.time() + wait.seconds; break;
        case WaitState::Kind::RealSeconds: wait.until = time.real_time() + wait.seconds; break;
        default: break;
    }
    if (wait.kind == WaitState::Kind::FixedStep) {
        wait.after_tick = time.fixed_step_count();
        promise.scheduler->note_step_waiter();
    } else {
        wait.after_tick = time.frame_count();
    }
}

// Returning false continues the parent at once. The child runs to its first wait inside
// start_child(), so one without waits is already finished when running() is asked.
bool Sequence::ChildAwaiter::await_suspend(Handle parent) {
    promise_type& promise = parent.promise();
    promise.wait = WaitState{};
    promise.wait.kind = WaitState::Kind::Child;
    promise.wait.child = promise.scheduler->start_child(std::move(child), promise.id);
    // A child that finished at once lets the parent go on without suspending.
    return promise.scheduler->running(promise.wait.child);
}

Wait wait_seconds(double seconds) {
    Wait wait;
    wait.state.kind = WaitState::Kind::GameSeconds;
    wait.state.seconds = seconds;
    return wait;
}

Wait wait_real(double seconds) {
    Wait wait;
    wait.state.kind = WaitState::Kind::RealSeconds;
    wait.state.seconds = seconds;
    return wait;
}

Wait next_frame() {
    Wait wait;
    wait.state.kind = WaitState::Kind::Frame;
    return wait;
}

Wait next_fixed_step() {
    Wait wait;
    wait.state.kind = WaitState::Kind::FixedStep;
    return wait;
}

Wait wait_until(std::function<bool()> condition) {
    Wait wait;
    wait.state.kind = WaitState::Kind::Until;
    wait.state.condition = std::make_unique<std::function<bool()>>(std::move(condition));
    return wait;
}

}  // namespace engine
