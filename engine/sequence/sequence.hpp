#pragma once
// Timed sequences: work that waits, written as C++20 coroutines owned by a component.
//
//   engine::Sequence Countdown() {
//       co_await engine::wait_seconds(0.75);   // game time
//       co_await engine::next_frame();
//   }
//   auto handle = start_sequence(Countdown());
//
// A sequence runs at once up to its first wait. The scheduler resumes it once per frame (after
// Update) or once per physics step (after the step), as its wait asks. Stopping it, destroying
// or deactivating its owner ends it; an exception inside it ends that sequence with a logged
// error and nothing else.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Scheduler;
class Sequence;

using SequenceId = std::uint64_t;

// What a suspended sequence waits for.
struct WaitState {
    enum class Kind { Nothing, GameSeconds, RealSeconds, Frame, FixedStep, Until, Child };
    Kind kind = Kind::Nothing;
    double seconds = 0;             // duration asked for (GameSeconds, RealSeconds)
    double until = 0;               // absolute clock value that ends the wait
    std::int64_t after_tick = 0;    // frame or step count at suspension; resume strictly later
    std::unique_ptr<std::function<bool()>> condition;  // boxed: most waits move no function
    SequenceId child = 0;
};

class Sequence {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        Scheduler* scheduler = nullptr;
        SequenceId id = 0;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine to whoever will run it (the scheduler).
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // `co_await other_sequence()` runs the other sequence under the same owner and resumes
    // once it has finished.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct Sequence::ChildAwaiter {
    Sequence child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Sequence::ChildAwaiter Sequence::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// The awaitable every wait helper returns.
struct Wait {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle);
    void await_resume() const noexcept {}
};

// Seconds of game time: longer at a small time scale, forever at scale 0.
Wait wait_seconds(double seconds);
// Seconds of real time, whatever the time scale.
Wait wait_real(double seconds);
// Until the next frame (after its Update).
Wait next_frame();
// Until after the next physics step.
Wait next_fixed_step();
// Until the condition holds, tested once per frame after Update.
Wait wait_until(std::function<bool()> condition);

}  // namespace engine
